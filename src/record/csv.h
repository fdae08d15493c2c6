#pragma once
// Comma-separated values as spreadsheets read and write them: a field holding a comma, a quote,
// a line break or blanks at its ends is quoted, its quotes doubled.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The field as it is written in a line.
std::string csvField(std::string_view text);
// The fields of one line (without its line end); nothing when a quote is not closed or is
// followed by anything but a comma.
std::optional<std::vector<std::string>> splitCsvLine(std::string_view line);
