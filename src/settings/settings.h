#pragma once
// The four persisted settings, held as texts, and the file "wuppika.set".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct GameSettings {
    std::string pauseTicks;    // passes between two icons
    std::string visibleTicks;  // passes an icon stays
    std::string operations;    // switched-on operators, in the order + - * :
    std::string numberRange;   // bound of the problems' numbers
};

inline constexpr const char* kSettingsFileName = "wuppika.set";
// Only the start of the settings file is read: the four values need a few dozen bytes, and an
// endless or huge file then costs no more than this.
inline constexpr size_t kSettingsFileMaxBytes = 64 * 1024;

// The number a text begins with after leading blanks; 0 when it begins with none.
double valueOfText(std::string_view text);
// The value rounded to nearest, halves to even, saturated to -32768..32767.
int16_t integerOfText(std::string_view text);
// Decimal digits, "-" when negative, no blanks.
std::string textOfInteger(int16_t value);

// The four values of a settings file's bytes (a leading UTF-8 byte-order mark skipped); fewer
// than four end the program.
GameSettings parseSettings(std::string_view bytes);
// The file's bytes for the settings: four lines ended by CR LF.
std::string formatSettings(const GameSettings& settings);
// Reads "wuppika.set" from the current directory.
GameSettings readSettingsFile();
// Writes "wuppika.set" beside the old one and renames it over, so a failed write keeps the old file.
void writeSettingsFile(const GameSettings& settings);
