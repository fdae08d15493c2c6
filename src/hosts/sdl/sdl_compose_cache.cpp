// Xlib reads the locale's compose table (thousands of lines for UTF-8 locales) at every start,
// about a third of the time to the first picture, and keeps the compiled table only in a folder
// it is given. The game gives it one in the user's cache, unless the user named one; for root
// Xlib keeps none. Without Xlib there is nothing to cache.
#include "hosts/sdl/sdl_internal.h"

#ifdef WUPPIKA_HAVE_X11
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "hosts/common/host_logic.h"
#include "machine/user_folders.h"
#endif

namespace sdlhost {

void cacheComposeTable() {
#ifdef WUPPIKA_HAVE_X11
    if (std::getenv("XCOMPOSECACHE") || ::geteuid() == 0) return;
    const std::string folder = hostlogic::composeCacheFolder(environmentValue("XDG_CACHE_HOME"), environmentValue("HOME"));
    // Xlib takes the folder only when no one else may write to it.
    if (folder.empty() || makeUserFolders(folder)) return;
    ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
#endif
}

}  // namespace sdlhost
