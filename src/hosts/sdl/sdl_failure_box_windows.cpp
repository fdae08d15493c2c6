// The failure box on Windows: SDL shows it in the game's own process, which takes it along when
// it ends. A program started from its icon has no terminal, so a failure before any window is
// shown in a box too.
#include "hosts/sdl/sdl_internal.h"

namespace sdlhost {

bool failureBoxWithoutWindow() { return true; }

void prepareFailureBox() {}

}  // namespace sdlhost
