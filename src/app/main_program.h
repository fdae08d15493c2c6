#pragma once
// The whole program: start-up, introduction, game screen, game loop and exit.
#include <string>

// Runs the game on the files of the current directory and the settings file; returns the exit
// status (0, or 1 after a failure).
int runMainProgram(const std::string& settingsFile = "wuppika.set");
