/*
 * Turns day numbers, weeks, milliseconds and shares into the short German texts that the page and
 * its charts print.
 */
#include "report/report_format.h"

#include <array>
#include <cstdio>

std::string longDate(int64_t day) {
    static constexpr std::array<const char*, 7> kWeekdays = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    const CivilDate d = dateOfDayNumber(day);
    char text[32];
    // The weekday indexes the table directly, so it has to run from 0 for Monday to 6 for Sunday.
    std::snprintf(text, sizeof text, "%s %02d.%02d.%04d", kWeekdays[static_cast<size_t>(weekdayOf(day))], d.day,
                  d.month, d.year);
    return text;
}

std::string isoDate(int64_t day) {
    const CivilDate d = dateOfDayNumber(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

std::string shortDate(int64_t day) {
    const CivilDate d = dateOfDayNumber(day);
    return std::to_string(d.day) + "." + std::to_string(d.month) + ".";
}

std::string weekName(const IsoWeek& week) { return "KW " + std::to_string(week.week) + "/" + std::to_string(week.year); }

std::string secondsText(int64_t millis) {
    // Rounds to the nearest tenth before splitting: 4250 gives 43, so "4,3"; 3960 gives 40, so
    // "4,0".
    const int64_t tenths = (millis + 50) / 100;
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

std::string percentText(std::optional<int> percent) { return percent ? std::to_string(*percent) + " %" : "-"; }

std::string operationName(size_t operation) {
    static constexpr std::array<const char*, 4> kNames = {"Plus", "Minus", "Mal", "Geteilt"};
    return operation < kNames.size() ? kNames[operation] : "";
}

size_t textWidth(const std::string& text) {
    size_t n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte umlaut
    // counts once.
    return n;
}
