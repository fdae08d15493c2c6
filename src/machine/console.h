#pragma once
// Screen modes and the text console.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace pc { struct Display; }

// The graphics mode: the surface is cleared and the window shows it.
void setGraphicsMode(pc::Display& d);
// Back to the text console, light grey on black: the window closes.
void setTextMode();
// Clears the current mode's screen; on the text console it starts afresh without wiping the terminal.
void clearScreen();
// Text console: the code page 437 text, then a new line.
void printLine(std::string_view text);
// The display adapter's controller port and character cell height.
AdapterInfo adapterInfo();
// Back to the start: no graphics surface.
void resetConsole();
// Code page 437 text as UTF-8.
std::string cp437ToUtf8(std::string_view text);
// UTF-8 text (a file name from the system) in code page 437; what it lacks becomes "?".
std::string utf8ToCp437(std::string_view text);
// Standard error: "wuppika: " and the code page 437 message, as one UTF-8 line.
void writeErrorLine(std::string_view message);
