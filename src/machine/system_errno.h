#pragma once
// The error numbers that only this system's C library has, with the faults they stand for.
#include <span>

#include "machine/file_fault.h"

struct ErrnoFault {
    int number;
    FileFault fault;
};

// Linux: a used-up disk quota. Windows' library has none of its own (its quota failure comes as a
// system error, which the machine's Windows files name themselves).
std::span<const ErrnoFault> systemErrnoFaults();
