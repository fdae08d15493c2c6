/*
 * Lists the quota error; static storage keeps the returned span valid.
 */
#include "machine/system_errno.h"

#include <cerrno>

std::span<const ErrnoFault> systemErrnoFaults() {
    static constexpr ErrnoFault kFaults[] = {{EDQUOT, FileFault::DiskFull}};
    return kFaults;
}
