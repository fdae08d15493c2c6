#pragma once
// What the host asks of the X server for its window itself. SDL's own update waits for the
// server's answer after every put, a round trip for each present; a small change (the pointer's
// move, a typed digit) is sent as it is and never waited for. The window's background is black,
// so the server itself clears the bars wherever the window is mapped or exposed. A closing window
// is only unmapped, without SDL's waits.
#include <SDL.h>

namespace sdlhost {

// Takes the window's connection and visual and gives it a black background, where SDL runs on
// X11; call before the window is shown, so that its first mapping is already cleared.
void takeXWindow(SDL_Window* window);
// Lets go of them (the window closes).
void forgetXWindow();
// Unmaps the window without waiting for anyone; false where SDL does not run on X11.
bool withdrawXWindow();
// True when the server clears the window to black where it is exposed.
bool serverClearsWindow();
// Puts the rectangles of SDL's window surface (painted in the window's own format) on the window
// and sends them without waiting; false when they are too large for that or the window is not on
// X11, and SDL's update has to do it.
bool putUnanswered(const SDL_Surface* pixels, const SDL_Rect* rects, int count);

}  // namespace sdlhost
