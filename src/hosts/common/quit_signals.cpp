#include "hosts/common/quit_signals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t quitArrived = 0;
volatile std::sig_atomic_t endStatus = -1;  // -1: note the signal, otherwise end with this status

void onQuitSignal(int) {
    if (endStatus >= 0) _exit(endStatus);
    quitArrived = 1;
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
    // A closed terminal (SIGHUP) ends the game as SIGTERM and closing the window do, settings saved.
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) catchSignal(sig, onQuitSignal);
    catchSignal(SIGPIPE, SIG_IGN);
}

bool arrived() { return quitArrived != 0; }

void endProcessOnSignal(int status) {
    endStatus = status;
    if (quitArrived) _exit(status);
}

void reset() {
    endStatus = -1;
    quitArrived = 0;
}

}  // namespace quitsignals
