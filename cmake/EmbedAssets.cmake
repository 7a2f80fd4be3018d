# Script mode: writes OUT, a C++ source holding each of FILES (paths relative to DIST) as bytes.
include(${CMAKE_CURRENT_LIST_DIR}/CharArray.cmake)
set(body "")
set(table "")
set(index 0)
foreach(file IN LISTS FILES)
  velmora_char_array(${DIST}/${file} bytes size)
  string(APPEND body "constexpr char asset${index}[] = {${bytes}};\n")
  string(APPEND table "    {\"/${file}\", std::string_view(asset${index}, ${size})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from the UI bundle; do not edit.
#include \"shell-common/embedded_assets.h\"

namespace velmora {
namespace {
${body}
constexpr EmbeddedAsset assets[] = {
${table}};
}  // namespace

std::span<const EmbeddedAsset> embeddedAssets() { return assets; }
}  // namespace velmora
")
file(RENAME ${OUT}.tmp ${OUT})
