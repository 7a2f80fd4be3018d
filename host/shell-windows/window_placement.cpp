// Where the main window opens.
#include "shell-windows/window_placement.h"

#include <algorithm>

namespace velmora::windows {
namespace {

// Scales sizes given at 96 dpi to the screen's, for a first rectangle kept within the work area
// and a least size that ignores that area.
constexpr int kWidth = 1360;
constexpr int kHeight = 840;
constexpr int kMinWidth = 960;
constexpr int kMinHeight = 600;

}  // namespace

RECT initialWindowRect(UINT dpi, const RECT& workArea) {
  const int areaWidth = workArea.right - workArea.left;
  const int areaHeight = workArea.bottom - workArea.top;
  // At 144 dpi, 1360 × 840 becomes 2040 × 1260; a 1920 × 1040 area cuts each side separately, to
  // 1920 × 1040.
  const int width = std::min(MulDiv(kWidth, dpi, USER_DEFAULT_SCREEN_DPI), areaWidth);
  const int height = std::min(MulDiv(kHeight, dpi, USER_DEFAULT_SCREEN_DPI), areaHeight);
  const int left = workArea.left + (areaWidth - width) / 2;
  const int top = workArea.top + (areaHeight - height) / 2;
  return {left, top, left + width, top + height};
}

SIZE minimumWindowSize(UINT dpi) {
  return {MulDiv(kMinWidth, dpi, USER_DEFAULT_SCREEN_DPI), MulDiv(kMinHeight, dpi, USER_DEFAULT_SCREEN_DPI)};
}

}  // namespace velmora::windows
