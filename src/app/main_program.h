#pragma once
// The whole program: start-up, introduction, game screen, game loop and exit.
#include <string>

#include "platform/host.h"

// Runs the game on the files of the current directory and the settings file, its window opening
// in the given mode; returns the exit status (0, or 1 after a failure).
int runMainProgram(const std::string& settingsFile = "wuppika.set",
                   host::WindowMode window = host::WindowMode::Fullscreen);
