// A Windows program started from its icon has no standard streams: the library leaves stdin, stdout
// and stderr without a file (-2), so that what they would say is lost. Those the program lacks go
// to the console of the program that started it, if that has one (started from a command prompt,
// the game writes its messages there), else to the null device, as the streams of a program
// started with them closed do on Linux. Failures are shown in a box besides (the SDL host).
#include <windows.h>
#include <io.h>

#include <cstdio>

#include "machine/standard_streams.h"

namespace {

// True when a file of the system stands behind the stream.
bool given(std::FILE* stream) {
    const int fd = ::_fileno(stream);
    const intptr_t handle = fd < 0 ? -1 : ::_get_osfhandle(fd);
    return handle != -1 && handle != -2 && handle != 0;
}

}  // namespace

void openClosedStandardStreams() {
    const bool out = given(stdout);
    const bool err = given(stderr);
    if (!(out && err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!out) std::freopen("CONOUT$", "w", stdout);
        if (!err) std::freopen("CONOUT$", "w", stderr);
    }
    if (!given(stdin)) std::freopen("NUL", "r", stdin);
    if (!given(stdout)) std::freopen("NUL", "w", stdout);
    if (!given(stderr)) std::freopen("NUL", "w", stderr);
}
