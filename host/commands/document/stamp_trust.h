// When a file's stamp may stand for its content, as racy-stamp schemes decide it.
#pragma once

#include <cstdint>

#include "platform/file_system.h"

namespace velmora {

// Whether `stamp`, read at `nowNs` (nanoseconds since 1970), may stand for the file's content from then on. A
// write within the stamp's resolution of the one it records leaves the stamp as it was, so a stamp that recent
// proves nothing and the content decides until the stamp has aged. Most file systems keep times to the clock's
// tick (a few milliseconds); those that keep whole seconds (FAT and exFAT through FUSE, FAT keeping only even
// ones) show it in times that fall on a second, and such a time is trusted only once two seconds old.
bool stampCanStandForContent(const fs::FileStamp& stamp, std::int64_t nowNs);

// The system's clock as file times count it: nanoseconds since 1970.
std::int64_t wallClockNs();

}  // namespace velmora
