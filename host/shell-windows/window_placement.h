// Where the main window opens.
#pragma once

#include <windows.h>

namespace velmora::windows {

// The window's first size and place: 1360 × 840 at 96 dpi, scaled to `dpi`, no larger than the work area
// (a 144 dpi screen may be smaller than the scaled size), centred in it.
RECT initialWindowRect(UINT dpi, const RECT& workArea);

// The smallest size the window may take: 960 × 600 at 96 dpi, scaled to `dpi`.
SIZE minimumWindowSize(UINT dpi);

}  // namespace velmora::windows
