#pragma once
// Dates of the proleptic Gregorian calendar as day numbers, weekdays and ISO weeks.
#include <cstdint>

#include "platform/host.h"

struct CivilDate {
    int year = 1970;
    int month = 1;
    int day = 1;
};

// True when the day exists in its month and year (years 1 to 9999).
bool validDate(const CivilDate& date);
// Days since 1970-01-01 (negative before it).
int64_t dayNumberOf(const CivilDate& date);
// The date of a day number.
CivilDate dateOfDayNumber(int64_t days);
// 0 for Monday up to 6 for Sunday.
int weekdayOf(int64_t days);

// The ISO 8601 week: weeks start on Monday, and week 1 holds the year's first Thursday.
struct IsoWeek {
    int year = 1970;
    int week = 1;
};
IsoWeek isoWeekOf(int64_t days);

// The wall time the given seconds after another, in the same offset from UTC.
host::WallTime wallTimeAfter(const host::WallTime& start, int64_t seconds);
