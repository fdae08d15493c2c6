// Windows' counterparts of the quit signals: Ctrl+C and Ctrl+Break in the console the game was
// started from, the closing of that console, the user logging off and the system shutting down.
// Windows runs the handler on a thread of its own.
#include <windows.h>

#include <atomic>
#include <cstdlib>

#include "hosts/common/quit_signals.h"

namespace {

std::atomic<bool> quitArrived = false;
std::atomic<int> endStatus = -1;  // -1: note the event, otherwise end with this status

BOOL WINAPI onConsoleEvent(DWORD event) {
    if (endStatus >= 0) std::_Exit(endStatus);
    quitArrived = true;
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            return TRUE;
        default:
            // Windows ends the process as soon as the handler returns from these: the handler waits
            // while the game closes as it does on a window close, settings saved, and the process
            // ends from the game's side (Windows gives it five seconds).
            Sleep(INFINITE);
            return TRUE;
    }
}

}  // namespace

namespace quitsignals {

void install() { SetConsoleCtrlHandler(onConsoleEvent, TRUE); }

bool arrived() { return quitArrived; }

// A console event comes on a thread of its own while the game thread sleeps a bounded time.
int wakeDescriptor() { return -1; }

void endProcessOnSignal(int status) {
    endStatus = status;
    if (quitArrived) std::_Exit(status);
}

void reset() {
    endStatus = -1;
    quitArrived = false;
}

}  // namespace quitsignals
