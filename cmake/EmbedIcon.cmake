# Script mode: writes OUT, a C++ source holding the application icon as one PNG per size in SIZES,
# read from DIR/velmora-<size>.png.
set(body "")
set(table "")
foreach(size IN LISTS SIZES)
  file(READ ${DIR}/velmora-${size}.png hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR length "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "constexpr unsigned char png${size}[] = {${bytes}};\n")
  string(APPEND table "    {${size}, {png${size}, ${length}}},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Generated from host/resources/velmora.svg; do not edit.
#include \"shell/app_icon.h\"

namespace velmora {
namespace {
${body}
constexpr AppIconBitmap bitmaps[] = {
${table}};
}  // namespace

std::span<const AppIconBitmap> appIconBitmaps() { return bitmaps; }
}  // namespace velmora
")
file(RENAME ${OUT}.tmp ${OUT})
