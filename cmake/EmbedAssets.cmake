# Script mode: writes OUT, a C++ source holding each of FILES (paths relative to DIST) as bytes.
set(body "")
set(table "")
set(index 0)
foreach(file IN LISTS FILES)
  file(READ ${DIST}/${file} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
  string(APPEND body "constexpr char asset${index}[] = {${bytes}'\\0'};\n")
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
