// The failure box on Linux: SDL shows it from a child process of its own (X11), which must not
// stay on the screen when a quit signal ends the game at once.
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

#include "hosts/sdl/sdl_internal.h"

namespace {

// The game's process, as the box's child sees its parent; set before the child is forked.
pid_t gameProcess = 0;

// In a child the game forks: it ends when the game does, however the game ends. If the game has
// ended already, the child ends now.
void endWithTheGame() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != gameProcess) ::_exit(1);
}

}  // namespace

namespace sdlhost {

bool failureBoxWithoutWindow() { return false; }

void prepareFailureBox() {
    gameProcess = ::getpid();
    ::pthread_atfork(nullptr, nullptr, endWithTheGame);
}

}  // namespace sdlhost
