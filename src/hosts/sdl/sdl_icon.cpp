#include "hosts/sdl/sdl_internal.h"
#include "window_icon.h"

namespace sdlhost {

void setWindowIcon(SDL_Window* window) {
    // SDL copies the pixels into the window's icon, so the surface only lends them for the call.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(kWindowIconArgb), kWindowIconSize,
                                                           kWindowIconSize, 32, kWindowIconSize * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    // A window without its icon still plays.
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace sdlhost
