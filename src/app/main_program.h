#pragma once
// The whole program: start-up, introduction, game screen, game loop and exit.

// Runs the game in the current directory; returns the exit status (0, or 1 after a failure).
int runMainProgram();
