#pragma once
// The learning record's file: a header line, then one line for each exercise, oldest first.
//
// zeit            when the exercise ended, ISO 8601 local time with the offset: 2026-03-02T10:15:07+01:00
// spiel           when its game began, in the same form
// aufgabe         the problem as shown: 7*8=
// rechenart       its operator: + - * : (empty when none was chosen)
// ergebnis        the right result
// zahlenbereich   the number range the problems were made in
// antworten       the answers typed to this problem in this game, in order, this one last: 54 56
//                 (the last ten of them: one problem asked for hours keeps its lines short)
// versuch         how many answers it was given in the game: 1 for the first time it came
// richtig         1 when this answer was right, else 0
// sekunden        from the problem shown to the answer given: 4.250
// punkte_vorher   the points before the exercise
// punkte_nachher  and after it, the bonus point included
// bonus           1 when the exercise brought the bonus point
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

struct RecordLine {
    host::WallTime time;               // zeit
    host::WallTime gameStart;          // spiel
    std::string problem;               // aufgabe, UTF-8
    std::string op;                    // rechenart, UTF-8
    int result = 0;                    // ergebnis
    int range = 0;                     // zahlenbereich
    std::vector<std::string> answers;  // antworten, never empty
    int attempt = 1;                   // versuch: the try of the problem in its game
    bool right = false;                // richtig
    int64_t answerMillis = 0;          // sekunden, in milliseconds
    int scoreBefore = 0;               // punkte_vorher
    int scoreAfter = 0;                // punkte_nachher
    bool bonus = false;                // bonus
};

// How many of a problem's answers in its game a line names at most.
inline constexpr size_t kAnswersNamed = 10;

// The first line of every record, without its line end.
extern const std::string_view kRecordHeader;

// The ISO 8601 text of a wall time: 2026-03-02T10:15:07+01:00.
std::string stampText(const host::WallTime& t);
// The wall time of such a text (the offset may also be Z or missing); nothing when it is none.
std::optional<host::WallTime> stampOfText(std::string_view text);

// One line of the file for the exercise, ending in a line feed.
std::string formatRecordLine(const RecordLine& line);

// What a record's bytes hold.
struct RecordContents {
    bool isRecord = false;          // the first line names the record's columns
    std::vector<RecordLine> lines;  // every whole, readable line, in the file's order
    size_t skipped = 0;             // lines that were cut off or could not be read
};
// Reads the bytes of a record: the columns as its header line names them, in any order; a line
// that is cut off (the last one, without its line end, after a kill) or unreadable is skipped.
RecordContents parseRecord(std::string_view bytes);
// The line read on its own with the record's own columns; nothing when it is unreadable.
std::optional<RecordLine> parseRecordLine(std::string_view text);
