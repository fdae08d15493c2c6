// How the sound ends with the game on Windows: the process's end stops the other threads while
// the system's libraries are already being let go of, and the sound driver's own thread may then
// run on into what they freed (under wine it crashed the game). The device is closed first, which
// ends that thread in order.
#include "hosts/sdl/sdl_internal.h"

namespace sdlhost {

bool audioClosedAtTheEnd() { return true; }

}  // namespace sdlhost
