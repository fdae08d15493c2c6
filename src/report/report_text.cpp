// The report as a plain text table, for a terminal or a printer.
#include <string>
#include <vector>

#include "report/report.h"
#include "report/report_format.h"

namespace {

constexpr size_t kFirstColumn = 16;
constexpr size_t kColumn = 11;

// The text in a column of the width: left-aligned for the first, else right-aligned.
std::string column(const std::string& text, size_t width, bool left) {
    // A text wider than the column is not cut: the padding drops to nothing, which also keeps the
    // unsigned subtraction from wrapping, and the rest of the row moves right.
    const size_t n = textWidth(text);
    const std::string pad(n < width ? width - n : 0, ' ');
    return left ? text + pad : pad + text;
}

// Cells after the first take a blank plus 10 characters, so neighbours stay apart even when one
// overflows. Blanks at the end are dropped before the line feed.
std::string row(const std::vector<std::string>& cells) {
    std::string out;
    for (size_t i = 0; i < cells.size(); ++i)
        out += i == 0 ? column(cells[i], kFirstColumn, true) : " " + column(cells[i], kColumn - 1, false);
    while (out.ends_with(' ')) out.pop_back();
    return out + "\n";
}

// A row of the facts' table: its figures, then the wrong answers as they come.
std::string factRow(const std::vector<std::string>& figures, const std::string& answers) {
    std::string out = row(figures);
    // Takes off the line feed that row() added, so the answers stay on the same line: after four
    // figures that fit, they start behind 16 + 3 * 11 + 2 = 51 characters.
    out.pop_back();
    return out + "  " + answers + "\n";
}

// Headings follow kReportOperations, the cells below them byOperation or medianByOperation. Only
// position ties them together, so the orders must agree.
std::vector<std::string> withOperations(std::vector<std::string> first) {
    for (const std::string_view op : kReportOperations) first.emplace_back(op);
    return first;
}

// The share is padded to 5 characters so that the counts before it line up down the column.
// Without exercises there is no share to work out, hence "-".
std::string tallyText(const Tally& t) {
    if (t.exercises == 0) return "-";
    return std::to_string(t.exercises) + " " + column(percentText(shareRightAtFirst(t)), 5, false);
}

std::string days(const ReportData& r) {
    std::string out = "Aufgaben pro Tag (Anzahl, davon gleich beim ersten Versuch richtig)\n";
    out += row(withOperations({"Tag", "alle"}));
    for (const DayFigures& d : r.days) {
        std::vector<std::string> cells = {longDate(d.day), tallyText(d.all)};
        for (const Tally& t : d.byOperation) cells.push_back(tallyText(t));
        out += row(cells);
    }
    return out;
}

std::string facts(const ReportData& r) {
    std::string out = "Die zehn Aufgaben, die am h\u00e4ufigsten falsch waren\n";
    if (r.mostWrong.empty()) return out + "Keine Aufgabe war falsch.\n";
    out += factRow({"Aufgabe", "Ergebnis", "falsch", "gestellt"}, "falsche Antworten");
    for (const FactFigures& f : r.mostWrong) {
        std::string answers;
        for (const std::string& a : f.wrongAnswers) answers += (answers.empty() ? "" : " ") + a;
        out += factRow({f.problem, std::to_string(f.result), std::to_string(f.wrong), std::to_string(f.asked)}, answers);
    }
    return out;
}

std::string weeks(const ReportData& r) {
    std::string out = "Antwortzeit \u00fcber die Wochen (Median in Sekunden)\n";
    out += row(withOperations({"Woche", "Aufgaben", "alle"}));
    for (const WeekFigures& w : r.weeks) {
        std::vector<std::string> cells = {weekName(w.week), std::to_string(w.exercises), secondsText(w.medianMillis)};
        // The "-" for a missing median fills the cell, which keeps later operations under their
        // headings.
        for (const auto& m : w.medianByOperation) cells.push_back(m ? secondsText(*m) : "-");
        out += row(cells);
    }
    return out;
}

}  // namespace

std::string reportTable(const ReportData& r) {
    std::string out = "Lernverlauf von Mathe-WUPPIKA\nDatei:    " + r.recordName + "\n";
    // Has to come before the period line: front() and back() are undefined on an empty vector.
    if (r.days.empty()) return out + "Noch keine Aufgaben im Lernverlauf.\n";
    // Taken from the two ends of the list, so the period is right only while the days run from
    // oldest to newest.
    out += "Zeitraum: " + longDate(r.days.front().day) + " bis " + longDate(r.days.back().day) + "\n";
    out += "Aufgaben: " + std::to_string(r.all.exercises) + ", gleich beim ersten Versuch richtig: " +
           percentText(shareRightAtFirst(r.all)) + "\n";
    if (r.skipped > 0) out += "Unvollst\u00e4ndige oder unlesbare Zeilen: " + std::to_string(r.skipped) + "\n";
    if (r.cut) out += "Nur der Anfang des Lernverlaufs wurde gelesen: er ist zu gro\u00df.\n";
    // Each section ends its own last line, so the line feed added between them gives an empty
    // line.
    return out + "\n" + days(r) + "\n" + facts(r) + "\n" + weeks(r);
}
