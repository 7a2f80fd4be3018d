# For the script-mode embedders: the bytes of FILE as the items of a C++ char array, ending in '\0', in the
# variable named by ITEMS, and their number (the '\0' not counted) in the one named by SIZE.
function(velmora_char_array file items size)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR byte_count "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  set(${items} "${bytes}'\\0'" PARENT_SCOPE)
  set(${size} ${byte_count} PARENT_SCOPE)
endfunction()
