# Script mode: writes OUT, a C++ source whose function NAME (in HEADER) answers the text of IN.
include(${CMAKE_CURRENT_LIST_DIR}/CharArray.cmake)
velmora_char_array(${IN} bytes size)
file(WRITE ${OUT}.tmp "// Generated from ${IN}; do not edit.
#include \"${HEADER}\"

namespace velmora {

std::string_view ${NAME}() {
  static constexpr char text[] = {${bytes}};
  return std::string_view(text, ${size});
}

}  // namespace velmora
")
file(RENAME ${OUT}.tmp ${OUT})
