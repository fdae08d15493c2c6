// The end of the game when the X server goes away under it (a closed session, a crashed server).
// Xlib then ends the process from inside whichever call noticed it, and the clean-up at exit would
// talk to the dead connection again: with a full-screen window SDL waits there for an answer that
// never comes, spinning a core for ever. So the game ends at once, as the loss leaves no screen to
// put anything on; what must not be lost (the settings dialog's change) is written first.
#include "hosts/sdl/sdl_internal.h"

#include <SDL.h>

#include <cstring>

#include "machine/last_words.h"

#ifdef WUPPIKA_HAVE_X11
#include <X11/Xlib.h>
#include <unistd.h>
#endif

namespace {

#ifdef WUPPIKA_HAVE_X11
int endOnLostDisplay(::Display*) {
    sayLastWords();
    static constexpr char kMessage[] = "wuppika: Verbindung zum Bildschirm verloren\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
    _exit(1);
}
#endif

}  // namespace

namespace sdlhost {

void endWhenDisplayLost() {
#ifdef WUPPIKA_HAVE_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(endOnLostDisplay);
#endif
}

}  // namespace sdlhost
