// How the sound ends with the game on Linux: the process's end stops every thread at once, so the
// audio device is left open, which spares the wait a close makes.
#include "hosts/sdl/sdl_internal.h"

namespace sdlhost {

bool audioClosedAtTheEnd() { return false; }

}  // namespace sdlhost
