// The WebView2 SDK names MinGW-w64's <eventtoken.h> as Windows spells it; the cross build's file system is
// case-sensitive.
#pragma once

#include <eventtoken.h>
