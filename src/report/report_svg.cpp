/*
 * Draws the report's four charts as SVG text. Each one opens with an axis reaching at least to its
 * largest value, then adds grid, shapes and labels, and the two day charts a legend; what is added
 * later is painted on top. SVG's y grows downwards, so in the upright charts a value v stands at
 * kBottom - v / axis.top * kPlotHeight. The root element carries the axis top, the plot's length
 * and its base line as data attributes, from which a shape's value can be worked back.
 */
#include "report/report_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "report/report_format.h"

namespace {

// The picture's size and the plot inside it.
constexpr double kWidth = 720;
// The space to the left holds the value labels, which end 6 units before the plot.
constexpr double kLeft = 52;
constexpr double kRight = 708;
constexpr double kTop = 16;
constexpr double kPlotHeight = 160;
constexpr double kBottom = kTop + kPlotHeight;
// The 40 units below the plot take the slot labels; the day charts add 10 more for their legend.
constexpr double kHeight = kBottom + 40;

// The operations' colours, told apart on paper in grey too, and the colour of any other operator.
constexpr const char* kColours[] = {"#2b6cb0", "#dd8a1a", "#2f855a", "#805ad5"};
constexpr const char* kOtherColour = "#a0aec0";
// A slot is no wider than this, so that a few days do not make broad blocks.
constexpr double kWidestSlot = 80;

// The number with at most the places, none of them trailing zeros.
std::string number(double v, int places = 2) {
    // Needs at least one place: with none, the stripping below would turn "100" into "1". With
    // two, 12.50 becomes "12.5" and 3.00 becomes "3".
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", places, v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.001 rounds to "-0.00" and is stripped to "-0".
    return s == "-0" ? "0" : s;
}

// An axis from 0 in steps of 1, 2 or 5 times a power of ten, at most five of them.
struct Axis {
    // The top is a whole multiple of the step, so the last grid line falls on the plot's edge.
    double top = 1;
    double step = 1;
};

Axis axisFor(double largest) {
    // Tries 1, 2, 5, 10, 20 and so on until five steps reach the largest value, then cuts the top
    // down to the steps needed. For 12, steps of 2 reach only 10, so the step is 5 and the top 15.
    // The max keeps one step for a largest value of 0, where the top would otherwise be 0 and
    // later divide by zero.
    for (double scale = 1;; scale *= 10)
        for (const double m : {1.0, 2.0, 5.0})
            if (const double step = m * scale; step * 5 >= largest)
                return Axis{std::max(step, std::ceil(largest / step) * step), step};
}

std::string svgStart(std::string_view kind, std::string_view label, double height, double axisTop, double length,
                     double base) {
    // The base is a y in the upright charts and an x in the chart of wrong answers, whose bars run
    // to the right.
    return "<svg class=\"diagramm\" data-diagramm=\"" + std::string(kind) + "\" data-achse=\"" + number(axisTop) +
           "\" data-flaeche=\"" + number(length) + "\" data-basis=\"" + number(base) + "\" viewBox=\"0 0 " +
           number(kWidth) + " " + number(height) + "\" role=\"img\" aria-label=\"" + markupText(label) + "\">\n";
}

// Escapes the content but not the anchor or the class, which have to be plain literals.
std::string text(double x, double y, std::string_view anchor, const std::string& content, std::string_view cls = "") {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + std::string(anchor) + "\"" +
           (cls.empty() ? "" : " class=\"" + std::string(cls) + "\"") + ">" + markupText(content) + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, std::string_view cls) {
    return "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) +
           "\" class=\"" + std::string(cls) + "\"/>\n";
}

// A bar with its value and what it stands for, and a tooltip.
std::string bar(double x, double y, double w, double h, const char* colour, const std::string& data,
                const std::string& tooltip) {
    // The data attributes go in as they are, so the caller escapes their values; the tooltip is
    // escaped here.
    return "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) + "\" height=\"" + number(h) +
           "\" fill=\"" + colour + "\" " + data + "><title>" + markupText(tooltip) + "</title></rect>\n";
}

// Grid lines and their labels up the value axis.
std::string valueGrid(const Axis& axis, std::string_view unit) {
    std::string out;
    // Half a step of slack keeps the top line from being lost to rounding when the steps are added
    // up.
    for (double v = 0; v <= axis.top + axis.step / 2; v += axis.step) {
        const double y = kBottom - v / axis.top * kPlotHeight;
        out += line(kLeft, y, kRight, y, v == 0 ? "achse" : "gitter");
        // The label's baseline sits 4 units lower, which centres the small type on its line.
        out += text(kLeft - 6, y + 4, "end", number(v) + std::string(unit));
    }
    return out;
}

// The newest entries, at most n of them.
template <typename T>
std::vector<T> newest(const std::vector<T>& all, size_t n) {
    // Copies the tail in its old order; the min keeps the start inside the vector when there are
    // fewer than n entries.
    return std::vector<T>(all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end());
}

// Labels under the slots, fewer when they would crowd.
std::string slotLabels(const std::vector<std::string>& labels, double slot) {
    std::string out;
    // Keeps labels at least 40 units apart: 30 slots are about 21.9 wide, so every second one is
    // labelled. Counting starts at the oldest, so the newest slot may go without.
    const size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil(40.0 / slot)));
    for (size_t i = 0; i < labels.size(); i += every) out += text(kLeft + (i + 0.5) * slot, kBottom + 16, "middle", labels[i]);
    return out;
}

// The operations' colours and names; the other operators' too where they are drawn.
std::string legend(double y, bool withOthers) {
    std::string out;
    // One round more than there are operations: the last stands for the other operators, and
    // neither table may be indexed in it.
    for (size_t op = 0; op <= kReportOperations.size(); ++op) {
        const bool other = op == kReportOperations.size();
        if (other && !withOthers) break;
        const double x = kLeft + op * 110;
        out += "<rect x=\"" + number(x) + "\" y=\"" + number(y - 9) + "\" width=\"10\" height=\"10\" fill=\"" +
               (other ? kOtherColour : kColours[op]) + "\" class=\"legende\"/>\n";
        out += text(x + 14, y, "start",
                    other ? "andere" : std::string(kReportOperations[op]) + " " + operationName(op));
    }
    return out;
}

std::string dayData(const DayFigures& d, std::string_view op, const std::string& value) {
    // The value is not escaped; both callers pass a plain number.
    return "data-tag=\"" + isoDate(d.day) + "\" data-rechenart=\"" + markupText(op) + "\" data-wert=\"" + value + "\"";
}

double slotWidth(size_t slots) {
    // The plot is 656 wide, so up to eight slots stay at 80 and nine get about 72.9. The inner max
    // avoids a division by zero when there are none.
    return std::min(kWidestSlot, (kRight - kLeft) / static_cast<double>(std::max<size_t>(slots, 1)));
}

}  // namespace

std::string markupText(std::string_view in) {
    std::string out;
    // Going byte by byte leaves UTF-8 whole, since the bytes of a longer character never equal one
    // of these five. Both quotes are replaced, so the result fits attributes as well as text.
    for (const char c : in) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string dayCountChart(const ReportData& r) {
    const std::vector<DayFigures> days = newest(r.days, kChartDays);
    // Only the days drawn set the scale, so a busy day further back does not flatten the newer
    // ones. Starting at 1 keeps the axis at one step or more.
    int largest = 1;
    for (const DayFigures& d : days) largest = std::max(largest, d.all.exercises);
    const Axis axis = axisFor(largest);
    const double slot = slotWidth(days.size());
    std::string out = svgStart("tage", "Aufgaben pro Tag", kHeight + 10, axis.top, kPlotHeight, kBottom);
    out += valueGrid(axis, "");
    std::vector<std::string> labels;
    bool withOthers = false;
    for (size_t i = 0; i < days.size(); ++i) {
        const DayFigures& d = days[i];
        double y = kBottom;
        // Starts at the day's total and loses each operation's count, so the last round finds what
        // the other operators brought: of 10 exercises with 4 plus and 3 times, 3 are left.
        int others = d.all.exercises;
        // Stacked from the axis up, the four operations in their order, any other operator on top.
        for (size_t op = 0; op <= kReportOperations.size(); ++op) {
            const bool other = op == kReportOperations.size();
            const int n = other ? others : d.byOperation[op].exercises;
            others -= n;
            if (n == 0) continue;
            withOthers |= other;
            const double h = n / axis.top * kPlotHeight;
            // A rect is placed by its upper edge, so y moves up by the bar's height before it is
            // drawn and then serves as the base of the next one.
            y -= h;
            const std::string name = other ? "andere Rechenart" : operationName(op);
            out += bar(kLeft + (i + 0.15) * slot, y, slot * 0.7, h, other ? kOtherColour : kColours[op],
                       dayData(d, other ? "andere" : kReportOperations[op], std::to_string(n)),
                       longDate(d.day) + ", " + name + ": " + std::to_string(n) + " Aufgaben");
        }
        labels.push_back(shortDate(d.day));
    }
    out += slotLabels(labels, slot);
    // Comes after the days because only they show whether an entry for other operators is needed.
    out += legend(kHeight + 4, withOthers);
    return out + "</svg>\n";
}

std::string dayShareChart(const ReportData& r) {
    const std::vector<DayFigures> days = newest(r.days, kChartDays);
    // The scale is fixed at 0 to 100 percent, whatever the shares, so bar heights compare from one
    // report to the next.
    const Axis axis{100, 25};
    const double slot = slotWidth(days.size());
    // The operations share 80 % of the slot, 16 units each in the widest. One without a share
    // leaves its place empty, so each keeps its position from day to day.
    const double width = slot * 0.8 / static_cast<double>(kReportOperations.size());
    std::string out = svgStart("anteil", "Gleich beim ersten Versuch richtig, pro Tag", kHeight + 10, axis.top,
                               kPlotHeight, kBottom);
    out += valueGrid(axis, " %");
    std::vector<std::string> labels;
    for (size_t i = 0; i < days.size(); ++i) {
        const DayFigures& d = days[i];
        for (size_t op = 0; op < kReportOperations.size(); ++op) {
            const std::optional<int> share = shareRightAtFirst(d.byOperation[op]);
            // Without a first try there is no share to draw; a share of 0 is a result and goes on
            // to the stub below.
            if (!share) continue;
            const double h = *share / axis.top * kPlotHeight;
            const double x = kLeft + i * slot + slot * 0.1 + op * width;
            out += bar(x, kBottom - h, width, h, kColours[op], dayData(d, kReportOperations[op], std::to_string(*share)),
                       longDate(d.day) + ", " + operationName(op) + ": " + percentText(share) + " gleich richtig");
            // None right shows as a stub on the axis, not as nothing.
            if (*share == 0) out += "<rect x=\"" + number(x) + "\" y=\"" + number(kBottom - 3) + "\" width=\"" +
                                    number(width) + "\" height=\"3\" fill=\"" + kColours[op] + "\" class=\"null\"/>\n";
        }
        labels.push_back(shortDate(d.day));
    }
    out += slotLabels(labels, slot);
    out += legend(kHeight + 4, false);
    return out + "</svg>\n";
}

std::string mostWrongChart(const ReportData& r) {
    constexpr double kRow = 22;
    constexpr double kLabels = 150;
    const double left = kLeft + kLabels;
    int largest = 1;
    for (const FactFigures& f : r.mostWrong) largest = std::max(largest, f.wrong);
    const Axis axis = axisFor(largest);
    // The bars start at 202 and the axis ends at 668, a length of 466; the 40 units beyond it are
    // for the counts written after long bars.
    const double length = kRight - 40 - left;
    // Ten facts give 16 + 220 + 24 = 260. An empty list still gets one row, so the grid keeps some
    // height.
    const double height = kTop + kRow * static_cast<double>(std::max<size_t>(r.mostWrong.size(), 1)) + 24;
    std::string out = svgStart("fehler", "Die Aufgaben, die am h\u00e4ufigsten falsch waren", height, axis.top,
                               length, left);
    for (double v = 0; v <= axis.top + axis.step / 2; v += axis.step) {
        const double x = left + v / axis.top * length;
        out += line(x, kTop - 4, x, height - 20, v == 0 ? "achse" : "gitter");
        out += text(x, height - 6, "middle", number(v));
    }
    for (size_t i = 0; i < r.mostWrong.size(); ++i) {
        const FactFigures& f = r.mostWrong[i];
        // Each row is 22 high and its bar 16, with 3 units free above and below.
        const double y = kTop + i * kRow;
        const double w = f.wrong / axis.top * length;
        // The problem ends in its equals sign, so adding the result reads as a full sum: 7*8=56.
        const std::string fact = f.problem + std::to_string(f.result);
        out += text(left - 8, y + 15, "end", fact, "aufgabe");
        out += bar(left, y + 3, w, kRow - 6, "#c53030",
                   "data-aufgabe=\"" + markupText(f.problem) + "\" data-wert=\"" + std::to_string(f.wrong) + "\"",
                   fact + ": " + std::to_string(f.wrong) + " von " + std::to_string(f.asked) + " falsch");
        out += text(left + w + 6, y + 15, "start", std::to_string(f.wrong) + " von " + std::to_string(f.asked));
    }
    return out + "</svg>\n";
}

std::string answerTimeChart(const ReportData& r) {
    const std::vector<WeekFigures> weeks = newest(r.weeks, kChartWeeks);
    // The floor of one second keeps the axis at 1 s or more when answers are very quick.
    int64_t largest = 1000;
    for (const WeekFigures& w : weeks) largest = std::max(largest, w.medianMillis);
    // The axis counts in seconds while the medians are in milliseconds: 4250 becomes 4.25, which
    // gives steps of 1 and a top of 5.
    const Axis axis = axisFor(static_cast<double>(largest) / 1000);
    const double slot = slotWidth(weeks.size());
    std::string out = svgStart("zeit", "Antwortzeit pro Woche", kHeight, axis.top, kPlotHeight, kBottom);
    out += valueGrid(axis, " s");
    std::string points;
    std::string dots;
    std::vector<std::string> labels;
    for (size_t i = 0; i < weeks.size(); ++i) {
        const WeekFigures& w = weeks[i];
        const double seconds = static_cast<double>(w.medianMillis) / 1000;
        // The middle of the slot, where slotLabels centres its text too. Weeks without exercises
        // take no slot, so the line joins the weeks on either side directly.
        const double x = kLeft + (i + 0.5) * slot;
        const double y = kBottom - seconds / axis.top * kPlotHeight;
        points += (points.empty() ? "" : " ") + number(x) + "," + number(y);
        // The figure to the millisecond: the very one the point is drawn at.
        dots += "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"4\" data-woche=\"" +
                markupText(weekName(w.week)) + "\" data-wert=\"" + number(seconds, 3) + "\"><title>" +
                markupText(weekName(w.week) + ": " + secondsText(w.medianMillis) + " s, " +
                           std::to_string(w.exercises) + " Aufgaben") +
                "</title></circle>\n";
        // The year is left out to save width; the tooltip names it.
        labels.push_back("KW " + std::to_string(w.week.week));
    }
    // The line goes in before the dots so that they cover it. With a single week it has one point
    // and no length, and the dot alone shows the value.
    if (!points.empty()) out += "<polyline points=\"" + points + "\" class=\"verlauf\"/>\n";
    out += dots;
    out += slotLabels(labels, slot);
    return out + "</svg>\n";
}
