// Xlib reads the locale's compose table (thousands of lines for UTF-8 locales) at every start,
// about a third of the time to the first picture, and keeps the compiled table only in a folder
// it is given. The game gives it one in the user's cache, unless the user named one; for root
// Xlib keeps none.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "machine/host_logic.h"
#include "platform/sdl/sdl_internal.h"

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

namespace sdlhost {

void cacheComposeTable() {
    if (std::getenv("XCOMPOSECACHE") || ::geteuid() == 0) return;
    const std::string folder = hostlogic::composeCacheFolder(environment("XDG_CACHE_HOME"), environment("HOME"));
    if (folder.empty()) return;
    // Xlib takes the folder only when no one else may write to it.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return;
    ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

}  // namespace sdlhost
