// The local wall clock as Windows keeps it.
#include <windows.h>

#include "hosts/common/wall_clock.h"

namespace wallclock {

double secondsSinceMidnight() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1e3;
}

host::WallTime localWallTime() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The bias is minutes west of UTC, with the daylight or standard part in force now.
    TIME_ZONE_INFORMATION zone{};
    const DWORD kind = GetTimeZoneInformation(&zone);
    LONG bias = zone.Bias;
    if (kind == TIME_ZONE_ID_DAYLIGHT) bias += zone.DaylightBias;
    if (kind == TIME_ZONE_ID_STANDARD) bias += zone.StandardBias;
    return host::WallTime{now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond, static_cast<int>(-bias)};
}

}  // namespace wallclock
