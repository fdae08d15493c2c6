// Stub until its owner lands the real code.
#include "platform/speaker.h"
void tone(int16_t, float) {}
void playMusic(std::string_view) {}
int64_t speakerBusyUntil() { return 0; }
void resetSpeaker() {}
