#pragma once
// Telling the child that the settings could not be saved, or cannot be kept at all, without ending
// the game.
#include <string>
#include <string_view>
#include <vector>

namespace pc { struct Display; }

// The message cut into lines of at most width characters, at most maxLines of them (the last
// one ending in "..." when the message is longer).
std::vector<std::string> panelLines(std::string_view message, size_t width, size_t maxLines);
// The message on standard error, in UTF-8: "wuppika: Zugriff verweigert: wuppika.set".
void reportSaveFailure(std::string_view message);
// The same report, and a panel over the screen in the game's own fonts that a key or click takes
// away, putting back what it covered.
void showSaveFailure(pc::Display& d, std::string_view message);
// The same for a run whose settings have no place that can be written: the message says why, the
// panel that changes last only for this run.
void showSettingsNotKept(pc::Display& d, std::string_view message);
