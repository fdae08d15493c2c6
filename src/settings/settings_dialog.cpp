// Stub until its owner lands the real code.
#include "settings/settings_dialog.h"
void runSettingsDialog(Display&, GameSettings&, int16_t, int16_t, int16_t, int16_t) {}
void drawSettingsValues(Display&, GameSettings&, int16_t, int16_t) {}
void stepRepeatDelay() {}
