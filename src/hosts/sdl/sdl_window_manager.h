#pragma once
// Whether a window manager answers on the screen the host shows its window on. Kept apart from
// sdl_internal.h, whose Display is the game's surface, not the X server's.

namespace sdlhost {

// True unless the screen is known to run without a window manager (then full screen is a
// borderless window at the screen's size). Call after the video subsystem has started.
bool windowManagerRuns();

}  // namespace sdlhost
