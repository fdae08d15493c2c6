// The local wall clock as Windows keeps it.
#include <windows.h>

#include "hosts/common/wall_clock.h"

namespace wallclock {

double secondsSinceMidnight() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return now.wHour * 3600.0 + now.wMinute * 60.0 + now.wSecond + now.wMilliseconds / 1e3;
}

}  // namespace wallclock
