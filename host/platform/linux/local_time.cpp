// The local time from the C library's time zone rules.
#include "platform/local_time.h"

#include <time.h>

namespace velmora {

LocalTime localTimeNow() {
  const time_t now = ::time(nullptr);
  struct tm local {};
  ::localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

}  // namespace velmora
