/*
 * Gives an empty span, so a loop over it does nothing.
 */
#include "machine/system_errno.h"

std::span<const ErrnoFault> systemErrnoFaults() { return {}; }
