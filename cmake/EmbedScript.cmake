# Script mode: writes OUT, a C++ source whose function NAME (in HEADER) answers the text of IN.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
file(WRITE ${OUT}.tmp "// Generated from ${IN}; do not edit.
#include \"${HEADER}\"

namespace velmora {

std::string_view ${NAME}() {
  static constexpr char text[] = {${bytes}'\\0'};
  return std::string_view(text, ${size});
}

}  // namespace velmora
")
file(RENAME ${OUT}.tmp ${OUT})
