#pragma once
// The start from the command line: options, the places of the files, then the game.

// Answers --help and --version, refuses what it does not know (status 2), finds the data folder
// and the settings file, and runs the game there; returns the exit status.
int runFromCommandLine(int argc, char* argv[]);
