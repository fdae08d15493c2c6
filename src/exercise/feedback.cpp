// Stub until its owner lands the real code.
#include "exercise/feedback.h"
void drawFeedbackBox(Display&, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void showPraise(Display&, int16_t, int16_t, int16_t, int16_t, int16_t) {}
void showTryAgain(Display&, int16_t, int16_t, int16_t, int16_t, int16_t) {}
