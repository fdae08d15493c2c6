// A Windows program started from its icon has no standard streams. Those it lacks go to the console
// of the program that started it, if that has one (started from a command prompt, the game writes
// its messages there), else to the null device, so that no file opened later takes their numbers.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <initializer_list>

#include "machine/standard_streams.h"

namespace {

// True when a system handle stands behind the descriptor (the library marks a missing one -2).
bool given(int fd) {
    const intptr_t handle = ::_get_osfhandle(fd);
    return handle != -1 && handle != -2 && handle != 0;
}

// The device opened as the descriptor, which its stream (stdin, stdout, stderr) writes to.
void openAs(int fd, const wchar_t* device, int flags) {
    const int opened = ::_wopen(device, flags);
    if (opened < 0) return;
    if (opened != fd) {
        ::_dup2(opened, fd);
        ::_close(opened);
    }
}

}  // namespace

void openClosedStandardStreams() {
    const bool out = given(1);
    const bool err = given(2);
    if (!(out && err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!out) openAs(1, L"CONOUT$", _O_WRONLY);
        if (!err) openAs(2, L"CONOUT$", _O_WRONLY);
    }
    if (!given(0)) openAs(0, L"NUL", _O_RDONLY);
    for (const int fd : {1, 2})
        if (!given(fd)) openAs(fd, L"NUL", _O_WRONLY);
}
