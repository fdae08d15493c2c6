// Stub until its owner lands the real code.
#include "ui/info_screens.h"
#include "input/input.h"
void showIntroScreen(Display&) { waitForKeyOrClick(); }
void showAuthorScreen(Display&, int16_t, int16_t, int16_t, int16_t) { waitForKeyOrClick(); }
