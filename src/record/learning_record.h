#pragma once
// The learning record of one run: a line for each exercise, added at its end, the file synced when
// the game ends. A record that cannot be kept costs one line on standard error; the game goes on.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "machine/append_file.h"
#include "platform/host.h"
#include "record/exercise_facts.h"
#include "record/record_bounds.h"

// The tries of one problem in the game: how many, and the answers the lines name.
struct ProblemTries {
    int count = 0;
    std::vector<std::string> lastAnswers;  // the newest, oldest first
};

struct LearningRecord {
    std::filesystem::path file;  // empty: nothing is recorded
    AppendFile out;              // opened with the first line
    bool stopped = false;        // a failure was told; nothing more is written in this run
    host::WallTime gameStart;
    std::map<std::string, ProblemTries> triesByProblem;  // by the problem as shown
};

// The record for this run in the file (none for an empty path): it is read at once, and made as
// small as the limit when bigger, but made or opened only when the first exercise is recorded.
LearningRecord openLearningRecord(const std::filesystem::path& file, uint64_t sizeLimit = kRecordSizeLimit);
// Adds the exercise's line, made with the problems' number range; the line is in the system's
// hands when this returns, nothing waits for the disk.
void recordExercise(LearningRecord& record, const ExerciseFacts& facts, int16_t numberRange);
// Puts what was recorded on the disk and closes the file.
void closeLearningRecord(LearningRecord& record);
