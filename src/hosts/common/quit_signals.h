#pragma once
// SIGTERM, SIGINT and SIGHUP all ask the game to quit, whatever it is doing; both hosts use this.

namespace quitsignals {

// Catches the three quit signals; a write to a closed terminal or pipe then fails instead of killing.
void install();
// True once a quit signal has arrived.
bool arrived();
// A descriptor that becomes readable once a quit signal has arrived, whichever thread took it, so a
// sleep that polls it ends at once; -1 when there is none.
int wakeDescriptor();
// From now on a quit signal ends the process at once with this status: for a modal box, which
// keeps the game from looking.
void endProcessOnSignal(int status);
// Back to the start: nothing arrived, signals only noted.
void reset();

}  // namespace quitsignals
