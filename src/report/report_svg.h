#pragma once
// The report's charts as inline SVG. Every chart carries its scale in data attributes (data-achse:
// the value at the end of the axis, data-flaeche: the length of the axis in the picture, data-basis:
// where it begins), and every bar or point its value (data-wert) and what it stands for, so that
// what it draws can be read back.
#include <string>
#include <string_view>

#include "report/report_data.h"

// How many days and weeks the charts show at most: the newest.
inline constexpr size_t kChartDays = 31;
inline constexpr size_t kChartWeeks = 26;

// Text made safe inside markup and attribute values.
std::string markupText(std::string_view text);

// The exercises per day, stacked by operation.
std::string dayCountChart(const ReportData& r);
// The share right at the first try per day, a bar for each operation.
std::string dayShareChart(const ReportData& r);
// The facts most often wrong, a bar each for how often.
std::string mostWrongChart(const ReportData& r);
// The median time to answer per week, points joined by a line.
std::string answerTimeChart(const ReportData& r);
