#pragma once
// Writing to an open file alike on every system: the handle is a file descriptor on POSIX systems
// and a HANDLE on Windows, and a failure is an errno value on both.
#include <cstdint>
#include <string_view>

// Writes all the bytes, again where the system took only a part; 0 or the errno.
int writeWhole(intptr_t handle, std::string_view bytes);
// The errno value of the system's last failure (on Windows, its last error as the nearest errno).
int lastFileError();
