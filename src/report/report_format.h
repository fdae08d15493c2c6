#pragma once
// How the report writes its dates, times, shares and operations, in German.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "machine/calendar.h"

// "Mo 02.03.2026"
std::string longDate(int64_t day);
// "2026-03-02"
std::string isoDate(int64_t day);
// "2.3."
std::string shortDate(int64_t day);
// "KW 10/2026"
std::string weekName(const IsoWeek& week);
// Seconds with one decimal and a decimal comma: "4,3".
std::string secondsText(int64_t millis);
// "85 %", or "-" without a share.
std::string percentText(std::optional<int> percent);
// The operation's name for the legend: "Plus", "Minus", "Mal", "Geteilt".
std::string operationName(size_t operation);
// The number of characters of UTF-8 text (for columns of the plain text table).
size_t textWidth(const std::string& text);
