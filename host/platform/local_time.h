// The local time, to the minute, as the user's clock shows it.
#pragma once

#include <compare>

namespace velmora {

// A moment as the user's clock shows it, to the minute.
struct LocalTime {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  auto operator<=>(const LocalTime&) const = default;
};

// Now, in the user's time zone.
LocalTime localTimeNow();

}  // namespace velmora
