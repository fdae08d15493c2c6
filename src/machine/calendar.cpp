/*
 * Converts dates to day numbers and back, and derives ISO weeks and shifted wall times from them.
 * dayNumberOf and dateOfDayNumber are inverses sharing the March-based year and the shift of
 * 719468 days, so they must change together. floorDiv keeps remainders at 0 or above for days
 * before the epoch.
 */
#include "machine/calendar.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Floor division, for days and seconds before the epoch.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, or the index leaves the table; validDate tests that first.
    return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool validDate(const CivilDate& d) {
    return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysInMonth(d.year, d.month);
}

// Counted in 400-year eras of 146097 days from 0000-03-01, so that the leap day ends each year.
int64_t dayNumberOf(const CivilDate& d) {
    const int64_t y = d.month <= 2 ? d.year - 1 : d.year;
    const int64_t era = floorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;
    // March counts as month 0 and February as 11. For 1 May, (153 * 2 + 2) / 5 = 61, the days of
    // March and April.
    const int64_t dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate dateOfDayNumber(int64_t days) {
    const int64_t z = days + 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing by 365. On an era's last day, 146096, the final term
    // makes it 145999 / 365 = 399, not 400.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t mp = (5 * dayOfYear + 2) / 153;
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return CivilDate{year, month, day};
}

// 1970-01-01 was a Thursday.
int weekdayOf(int64_t days) { return static_cast<int>(days + 3 - floorDiv(days + 3, 7) * 7); }

IsoWeek isoWeekOf(int64_t days) {
    // The week belongs to the year of its Thursday.
    const int64_t thursday = days - weekdayOf(days) + 3;
    // Friday 2021-01-01 has its Thursday on 2020-12-31, 365 days after 1 January, so it falls in
    // week 53 of 2020.
    const int year = dateOfDayNumber(thursday).year;
    const int64_t firstOfYear = dayNumberOf(CivilDate{year, 1, 1});
    return IsoWeek{year, static_cast<int>((thursday - firstOfYear) / 7 + 1)};
}

host::WallTime wallTimeAfter(const host::WallTime& start, int64_t seconds) {
    const int64_t startDay = dayNumberOf(CivilDate{start.year, start.month, start.day});
    const int64_t total = startDay * kSecondsPerDay + start.hour * 3600 + start.minute * 60 + start.second + seconds;
    // Negative seconds reach back a day: 00:00:10 less 20 seconds gives inDay 86390, 23:59:50 the
    // day before.
    const int64_t day = floorDiv(total, kSecondsPerDay);
    const int64_t inDay = total - day * kSecondsPerDay;
    const CivilDate date = dateOfDayNumber(day);
    host::WallTime t = start;
    t.year = date.year;
    t.month = date.month;
    t.day = date.day;
    t.hour = static_cast<int>(inDay / 3600);
    t.minute = static_cast<int>(inDay / 60 % 60);
    t.second = static_cast<int>(inDay % 60);
    return t;
}
