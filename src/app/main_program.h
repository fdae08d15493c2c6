#pragma once
// The whole program: start-up, introduction, game screen, game loop and exit.
#include <string>

// Runs the game on the files of the current directory and the settings file, with every exercise
// added to the learning record (none when its name is empty); returns the exit status (0, or 1
// after a failure).
int runMainProgram(const std::string& settingsFile = "wuppika.set", const std::string& recordFile = "");
