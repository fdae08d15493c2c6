// The local wall clock through the C library's reentrant conversion.
#include "hosts/common/wall_clock.h"

#include <time.h>

namespace wallclock {

double secondsSinceMidnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

host::WallTime localWallTime() {
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    // A leap second shows as 60; the record's stamps keep to 59.
    return host::WallTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(local.tm_gmtoff / 60)};
}

}  // namespace wallclock
