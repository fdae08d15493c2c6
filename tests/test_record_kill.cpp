// A game killed while it adds to its learning record (kill -9, or the machine losing power in the
// middle of a line) leaves a record that the report reads, and the next game adds to it afresh.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hosts/headless/headless.h"
#include "record/learning_record.h"
#include "record/record_line.h"
#include "report/report.h"
#include "support/harness.h"

namespace fs = std::filesystem;

namespace {

// The exercises of one game, one after another for as long as it runs: a few problems again and
// again, so that the tries grow.
void recordForEver(const fs::path& file) {
    headless::reset();
    LearningRecord record = openLearningRecord(file);
    for (int i = 0;; ++i) {
        const int a = i % 7;
        const bool right = i % 3 != 0;
        const ExerciseFacts facts{std::to_string(a) + "+3=", "+", static_cast<int16_t>(a + 3),
                                  std::to_string(right ? a + 3 : a + 4), right, Micros(1000 + i), 0, 0, false};
        recordExercise(record, facts, 10);
    }
}

// Every line of the record is whole and readable but perhaps a cut last one of each game.
void expectReadable(const ScratchDir& dir, const fs::path& file, size_t games) {
    const ReportData report = readRecordReport(file.string());
    const RecordContents contents = parseRecord(dir.readFile(file.filename().string()));
    ASSERT_TRUE(contents.isRecord);
    EXPECT_LE(contents.skipped, games);
    EXPECT_EQ(report.all.exercises, static_cast<int>(contents.lines.size()));
    for (const RecordLine& line : contents.lines) {
        ASSERT_EQ(line.problem.size(), 4u) << line.problem;
        EXPECT_EQ(line.answers.size(), std::min<size_t>(line.attempt, kAnswersNamed));
    }
    EXPECT_NE(reportTable(report).find("Aufgaben: " + std::to_string(contents.lines.size())), std::string::npos);
}

TEST(RecordKill, AGameKilledWhileItAddsLinesLeavesARecordTheReportReads) {
    ScratchDir dir;
    const fs::path file = dir.path() / "verlauf.csv";
    const int killAfterMs[] = {1, 3, 7, 12, 20, 35};
    for (const int ms : killAfterMs) {
        SCOPED_TRACE(ms);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            recordForEver(file);
            ::_exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    ASSERT_TRUE(fs::exists(file)) << "no game got to its first line";
    expectReadable(dir, file, std::size(killAfterMs));
}

TEST(RecordKill, ALineCutAnywhereIsSkippedAndTheNextGameStartsAFreshOne) {
    ScratchDir dir;
    const std::string first = std::string(kRecordHeader) +
                              "\n2026-03-02T16:00:05+01:00,2026-03-02T16:00:00+01:00,3+4=,+,7,10,7,1,1,3.000,0,1,0\n";
    const std::string cut = "2026-03-02T16:00:12+01:00,2026-03-02T16:00:00+01:00,6*7=,*,42,10,40,1,0,6.500,1,1,0\n";
    // The power goes at every byte of the second line. Cut before its line end alone, it has all
    // its fields (the last is one digit) and counts again once the next line has ended it.
    for (size_t at = 0; at < cut.size(); ++at) {
        SCOPED_TRACE(at);
        dir.writeFile("verlauf.csv", first + cut.substr(0, at));
        EXPECT_EQ(parseRecord(dir.readFile("verlauf.csv")).lines.size(), 1u);
        headless::reset();
        LearningRecord record = openLearningRecord("verlauf.csv");
        recordExercise(record, ExerciseFacts{"2+2=", "+", 4, "4", true, Micros(1000), 0, 1, false}, 10);
        closeLearningRecord(record);
        const RecordContents contents = parseRecord(dir.readFile("verlauf.csv"));
        std::vector<std::string> problems;
        for (const RecordLine& l : contents.lines) problems.push_back(l.problem);
        const bool whole = at + 1 == cut.size();
        const std::vector<std::string> expected =
            whole ? std::vector<std::string>{"3+4=", "6*7=", "2+2="} : std::vector<std::string>{"3+4=", "2+2="};
        EXPECT_EQ(problems, expected);
        EXPECT_EQ(contents.skipped, at == 0 || whole ? 0u : 1u);
    }
}

}  // namespace
