// The local time from the system's clock and time zone.
#include "platform/local_time.h"

#include <windows.h>

namespace velmora {

LocalTime localTimeNow() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute};
}

}  // namespace velmora
