#pragma once
// The keyboard buffer, as small as a PC's: a key typed into a full buffer is lost.
#include <string>
#include <string_view>

constexpr int kKeyboardBufferKeys = 15;

// "" when no key waits; one character (Enter 13, Esc 27, Backspace 8); or code 0 and the scan code.
std::string pollKey();
// True when a key waits in the buffer.
bool keyWaiting();
// Discards every waiting key.
void flushKeyboard();
