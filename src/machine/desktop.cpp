#include "machine/desktop.h"

#include <fcntl.h>
#include <spawn.h>

#include <string>

#include "machine/environment.h"

extern char** environ;

bool showOnDesktop(const std::filesystem::path& file) {
    if (environmentValue("DISPLAY").empty() && environmentValue("WAYLAND_DISPLAY").empty()) return false;
    std::string program = "xdg-open";
    std::string name = file.string();
    char* const argv[] = {program.data(), name.data(), nullptr};
    // The browser it starts may outlive the game: it holds none of the game's output open (a
    // caller reading that would wait for the browser) and is no part of the terminal's session.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0;
}
