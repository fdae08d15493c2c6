// Stub until its owner lands the real code.
#include "exercise/answer_entry.h"
std::string enterNumber(Display&, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t) { return "0"; }
