/*
 * Quotes single fields for writing and takes a whole line apart again in one scan from left to
 * right. Fields made by csvField and joined with commas come back unchanged from splitCsvLine.
 */
#include "record/csv.h"

std::string csvField(std::string_view text) {
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted) return std::string(text);
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::optional<std::vector<std::string>> splitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (true) {
        std::string field;
        if (i < line.size() && line[i] == '"') {
            ++i;
            while (true) {
                if (i >= line.size()) return std::nullopt;
                if (line[i] == '"') {
                    // Two quotes in a row stand for one, a single one closes the field: "a""b" in
                    // quotes gives a"b.
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',') return std::nullopt;
        } else {
            const size_t end = std::min(line.find(',', i), line.size());
            field.assign(line.substr(i, end - i));
            if (field.find('"') != std::string::npos) return std::nullopt;
            i = end;
        }
        fields.push_back(std::move(field));
        // A comma at the very end brings one more round with an empty field, so a, gives two
        // fields and an empty line gives one.
        if (i >= line.size()) return fields;
        ++i;  // the comma
    }
}
