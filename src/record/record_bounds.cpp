/*
 * Shrinks a record in memory: readableLines picks out the lines that parse, and boundedRecord
 * drops the oldest until the rest fits, then writes them after a fresh header. The kept lines are
 * views into the caller's bytes, which must outlive them.
 */
#include "record/record_bounds.h"

#include <algorithm>
#include <vector>

#include "record/record_line.h"

namespace {

struct KeptLine {
    std::string_view text;  // with its line end
    int year;
};

// The readable whole lines after the first line, which is the header or the partial line of a cut.
std::vector<KeptLine> readableLines(std::string_view bytes) {
    std::vector<KeptLine> kept;
    size_t start = bytes.find('\n');
    start = start == std::string_view::npos ? bytes.size() : start + 1;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        // A last line without its line end is left out, as it may be cut short.
        if (end == std::string_view::npos) break;
        const std::string_view text = bytes.substr(start, end + 1 - start);
        if (const auto line = parseRecordLine(text.substr(0, text.size() - 1)))
            kept.push_back(KeptLine{text, line->time.year});
        start = end + 1;
    }
    return kept;
}

}  // namespace

std::string boundedRecord(std::string_view bytes, uint64_t limit) {
    std::vector<KeptLine> lines = readableLines(bytes);
    const uint64_t headerSize = kRecordHeader.size() + 1;
    uint64_t total = headerSize;
    for (const KeptLine& l : lines) total += l.text.size();
    while (total > limit && !lines.empty()) {
        const auto [oldest, newest] = std::minmax_element(
            lines.begin(), lines.end(), [](const KeptLine& a, const KeptLine& b) { return a.year < b.year; });
        if (oldest->year == newest->year) break;
        // Copied first, because erasing moves the elements that oldest refers to.
        const int year = oldest->year;
        std::erase_if(lines, [&](const KeptLine& l) {
            if (l.year != year) return false;
            total -= l.text.size();
            return true;
        });
    }
    size_t first = 0;
    // Only a single year still too big gets here. With a limit of 8 MiB, lines go from the front
    // until at most 6 MiB are left.
    if (total > limit)
        while (first < lines.size() && total > limit / 4 * 3) total -= lines[first++].text.size();
    std::string out(kRecordHeader);
    out += '\n';
    out.reserve(static_cast<size_t>(total));
    for (size_t i = first; i < lines.size(); ++i) out += lines[i].text;
    return out;
}
