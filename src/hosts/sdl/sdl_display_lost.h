#pragma once
// What the host does when its display connection breaks. Kept apart from sdl_internal.h, whose
// Display is the game's surface, not the X server's.

namespace sdlhost {

// From now on a broken X connection ends the process at once with status 1 and a line on stderr.
// Call after the video subsystem has started.
void endWhenDisplayLost();

}  // namespace sdlhost
