// Stub until its owner lands the real code.
#include "app/control_buttons.h"
void serveControlButtons(Display&, MouseState&, ButtonRequest&, GameSettings&) {}
