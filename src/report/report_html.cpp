// The report as one HTML page: styles inline, charts as inline SVG, nothing fetched from elsewhere.
#include <string>
#include <vector>

#include "report/report.h"
#include "report/report_format.h"
#include "report/report_svg.h"

namespace {

// The class names are shared with the sections below and with the charts; one renamed on a single
// side loses its styling without an error. In print, sections and headings avoid page breaks, and
// exact colours are asked for because a browser may otherwise change or drop them to save ink.
constexpr const char* kStyle = R"css(
body { font-family: sans-serif; color: #1a202c; background: #fff; max-width: 760px; margin: 2em auto; padding: 0 1em; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; margin-top: 2em; border-bottom: 1px solid #cbd5e0; }
.quelle, .hinweis, footer { color: #4a5568; font-size: 0.9em; }
table { border-collapse: collapse; margin: 1em 0; font-size: 0.9em; }
th, td { padding: 0.2em 0.6em; text-align: right; border-bottom: 1px solid #e2e8f0; }
th:first-child, td:first-child { text-align: left; }
td.antworten { text-align: left; }
svg.diagramm { width: 100%; height: auto; font-size: 11px; }
svg text { fill: #2d3748; }
svg .gitter { stroke: #e2e8f0; }
svg .achse { stroke: #4a5568; }
svg .verlauf { fill: none; stroke: #2b6cb0; stroke-width: 2; }
svg circle { fill: #2b6cb0; }
@media print {
  @page { size: A4; margin: 15mm; }
  body { max-width: none; margin: 0; padding: 0; font-size: 10pt; }
  section { break-inside: avoid; }
  h2 { break-after: avoid; }
  * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)css";

// Escapes the text itself, so callers pass it plain; text escaped beforehand would show its
// entities. The class goes in as it is and has to be a plain literal.
std::string cell(const std::string& text, const char* cls = nullptr) {
    return std::string(cls ? "<td class=\"" + std::string(cls) + "\">" : "<td>") + markupText(text) + "</td>";
}

std::string headerRow(const std::vector<std::string>& names) {
    std::string out = "<tr>";
    for (const std::string& n : names) out += "<th>" + markupText(n) + "</th>";
    return out + "</tr>\n";
}

// The operations' headings after the first ones.
std::vector<std::string> withOperations(std::vector<std::string> first) {
    // Follows kReportOperations, as the byOperation arrays do, so each heading stands over its own
    // column. The first one reads "+ Plus".
    for (size_t op = 0; op < kReportOperations.size(); ++op)
        first.push_back(std::string(kReportOperations[op]) + " " + operationName(op));
    return first;
}

std::string tallyText(const Tally& t) {
    // A day without the operation shows a bare dash. Exercises that were all repeats have no share
    // and give "3 (-)", as when a game runs past midnight and only later attempts fall on the new
    // day.
    if (t.exercises == 0) return "-";
    return std::to_string(t.exercises) + " (" + percentText(shareRightAtFirst(t)) + ")";
}

std::string daySection(const ReportData& r) {
    std::string out = "<section id=\"tage\">\n<h2>Aufgaben pro Tag</h2>\n";
    out += dayCountChart(r);
    out += "<h2>Gleich beim ersten Versuch richtig</h2>\n";
    out += dayShareChart(r);
    // The charts draw the newest kChartDays days while the table below lists them all, so the note
    // appears only when the two differ.
    if (r.days.size() > kChartDays)
        out += "<p class=\"hinweis\">Die Bilder zeigen die letzten " + std::to_string(kChartDays) +
               " Tage mit Aufgaben, die Tabelle alle.</p>\n";
    out += "<p class=\"hinweis\">In Klammern: von den Aufgaben, die in einem Spiel zum ersten Mal kamen, der "
           "Anteil der gleich richtig beantworteten.</p>\n";
    out += "<table>\n" + headerRow(withOperations({"Tag", "alle"}));
    for (const DayFigures& d : r.days) {
        out += "<tr>" + cell(longDate(d.day)) + cell(tallyText(d.all));
        for (const Tally& t : d.byOperation) out += cell(tallyText(t));
        out += "</tr>\n";
    }
    return out + "</table>\n</section>\n";
}

std::string factSection(const ReportData& r) {
    std::string out = "<section id=\"fehler\">\n<h2>Die zehn Aufgaben, die am h\u00e4ufigsten falsch waren</h2>\n";
    // Leaves before the chart and the table, so it has to close the section itself.
    if (r.mostWrong.empty()) return out + "<p>Keine Aufgabe war falsch.</p>\n</section>\n";
    out += mostWrongChart(r);
    out += "<table>\n" + headerRow({"Aufgabe", "Ergebnis", "falsch", "gestellt", "falsche Antworten"});
    for (const FactFigures& f : r.mostWrong) {
        std::string answers;
        // Repeated wrong answers stay in the list, oldest first: 54, 54, 63.
        for (const std::string& a : f.wrongAnswers) answers += (answers.empty() ? "" : ", ") + a;
        out += "<tr>" + cell(f.problem) + cell(std::to_string(f.result)) + cell(std::to_string(f.wrong)) +
               cell(std::to_string(f.asked)) + cell(answers, "antworten") + "</tr>\n";
    }
    return out + "</table>\n</section>\n";
}

std::string weekSection(const ReportData& r) {
    std::string out = "<section id=\"zeit\">\n<h2>Antwortzeit \u00fcber die Wochen</h2>\n";
    out += answerTimeChart(r);
    out += "<p class=\"hinweis\">Sekunden vom Erscheinen der Aufgabe bis zur Antwort, der mittlere Wert "
           "(Median) jeder Woche.</p>\n";
    out += "<table>\n" + headerRow(withOperations({"Woche", "Aufgaben", "alle"}));
    for (const WeekFigures& w : r.weeks) {
        out += "<tr>" + cell(weekName(w.week)) + cell(std::to_string(w.exercises)) +
               cell(secondsText(w.medianMillis) + " s");
        // An operation not practised that week has no median and shows a dash, which keeps it
        // apart from a time of 0,0 s.
        for (const auto& m : w.medianByOperation) out += cell(m ? secondsText(*m) + " s" : "-");
        out += "</tr>\n";
    }
    return out + "</table>\n</section>\n";
}

std::string summary(const ReportData& r) {
    std::string out = "<p class=\"quelle\">Mathe-WUPPIKA \u00b7 Datei: <code>" + markupText(r.recordName) + "</code></p>\n";
    // The period below takes the first and the last day, so a record without days has to end here.
    if (r.days.empty()) return out + "<p>Noch keine Aufgaben im Lernverlauf.</p>\n";
    // The days are sorted by date, so the first and the last bound the period even when the
    // record's lines are out of order.
    out += "<p>Zeitraum: <strong>" + markupText(longDate(r.days.front().day)) + "</strong> bis <strong>" +
           markupText(longDate(r.days.back().day)) + "</strong> \u00b7 " + std::to_string(r.all.exercises) +
           " Aufgaben \u00b7 gleich beim ersten Versuch richtig: " + markupText(percentText(shareRightAtFirst(r.all))) +
           "</p>\n";
    if (r.skipped > 0)
        out += "<p class=\"hinweis\">" + std::to_string(r.skipped) +
               " Zeilen des Lernverlaufs waren unvollst\u00e4ndig oder unlesbar und fehlen hier.</p>\n";
    if (r.cut)
        out += "<p class=\"hinweis\">Der Lernverlauf ist so gro\u00df, dass nur sein Anfang gelesen wurde.</p>\n";
    return out;
}

}  // namespace

std::string reportPage(const ReportData& r) {
    // The charset stands ahead of the title and the long style block, because browsers look for it
    // only near the start of the page and the title already holds a character beyond ASCII.
    std::string out = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                      "<title>Lernverlauf \u00b7 Mathe-WUPPIKA</title>\n<style>";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n<header>\n<h1>Lernverlauf</h1>\n" + summary(r) + "</header>\n";
    // Days and weeks are summed from the same lines, so a record with days also has weeks, and one
    // test serves all three sections. Without days the page keeps only its header and footer.
    if (!r.days.empty()) out += daySection(r) + factSection(r) + weekSection(r);
    out += "<footer><p>Von Mathe-WUPPIKA auf diesem Rechner aus dem Lernverlauf gemacht. Die Seite l\u00e4dt "
           "nichts nach und schickt nichts fort.</p></footer>\n</body>\n</html>\n";
    return out;
}
