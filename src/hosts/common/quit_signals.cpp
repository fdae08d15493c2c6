#include "hosts/common/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t quitArrived = 0;
volatile std::sig_atomic_t endStatus = -1;  // -1: note the signal, otherwise end with this status
// The pipe a signal writes to: a thread asleep in poll may not be the one the signal interrupts.
int wakePipe[2] = {-1, -1};

void onQuitSignal(int) {
    if (endStatus >= 0) _exit(endStatus);
    quitArrived = 1;
    if (wakePipe[1] >= 0) {
        const int saved = errno;
        const char byte = 1;
        // A full pipe is already readable; the byte is only a wake.
        [[maybe_unused]] const ssize_t written = write(wakePipe[1], &byte, 1);
        errno = saved;
    }
}

// No SA_RESTART: a signal should cut a sleep short rather than be noticed only when it ends.
void catchSignal(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(sig, &action, nullptr);
}

}  // namespace

namespace quitsignals {

void install() {
    if (wakePipe[0] < 0 && pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
    // A closed terminal (SIGHUP) ends the game as SIGTERM and closing the window do, settings saved.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) catchSignal(sig, onQuitSignal);
    catchSignal(SIGPIPE, SIG_IGN);
}

bool arrived() { return quitArrived != 0; }

int wakeDescriptor() { return wakePipe[0]; }

void endProcessOnSignal(int status) {
    endStatus = status;
    if (quitArrived) _exit(status);
}

void reset() {
    endStatus = -1;
    quitArrived = 0;
    char bytes[64];
    while (wakePipe[0] >= 0 && read(wakePipe[0], bytes, sizeof bytes) > 0) {
    }
}

}  // namespace quitsignals
