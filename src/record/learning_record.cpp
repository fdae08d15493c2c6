#include "record/learning_record.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <system_error>

#include "machine/console.h"
#include "machine/failure.h"
#include "machine/file_fault.h"
#include "machine/file_replace.h"
#include "machine/files.h"
#include "machine/path_text.h"
#include "machine/user_folders.h"
#include "record/record_line.h"

namespace fs = std::filesystem;

namespace {

// A record bigger than this is only read from its end to be made small again: more than that
// cannot come from the game, which bounds the file at every start.
constexpr uint64_t kBoundReadFactor = 4;

// The one line on standard error; nothing more is recorded in this run.
void stop(LearningRecord& r, const std::string& cause) {
    writeErrorLine("Kein Lernverlauf: " + cause);
    r.stopped = true;
    closeAppendFile(r.out);
}

std::string causeNaming(const std::string& cause, const fs::path& file) { return cause + ": " + utf8ToCp437(utf8OfPath(file)); }

std::string causeNaming(const FileError& error, const fs::path& file) {
    return causeNaming(writeCause(error), file);
}

bool startsWithHeader(std::string_view start) {
    if (!start.starts_with(kRecordHeader)) return false;
    const std::string_view end = start.substr(kRecordHeader.size());
    return end.starts_with("\n") || end.starts_with("\r\n");
}

// The whole file is the start of a header line: a kill while the game made it.
bool tornHeader(std::string_view start) {
    return start.size() <= kRecordHeader.size() && kRecordHeader.starts_with(start);
}

// Checks that the file is a record and bounds it; the failure's cause, or "" when it may be added to.
std::string prepareFile(LearningRecord& r, uint64_t sizeLimit) {
    const std::string name = utf8OfPath(r.file);
    // Only the file read is ever written over.
    FileIdentity identity;
    const std::string start = readFileStart(name, kRecordHeader.size() + 2, &identity);
    std::optional<FileIdentity> read = identity;
    if (tornHeader(start)) {
        const FileError error = replaceFile(r.file, "", read);
        return error ? causeNaming(error, r.file) : "";
    }
    if (!startsWithHeader(start)) return causeNaming("Fremde Datei", r.file);
    bool cut = false;
    std::error_code ec;
    const uint64_t size = fs::file_size(r.file, ec);
    if (ec || size <= sizeLimit) return "";
    const std::string end = readFileEnd(name, sizeLimit * kBoundReadFactor, cut);
    if (const FileError error = replaceFile(r.file, boundedRecord(end, sizeLimit), read))
        return causeNaming(error, r.file);
    return "";
}

// Opens the file for the first line: made with its folders where missing, for the user alone.
// Returns what goes before that line: the header in an empty file, a line end after a cut one.
// What the file holds is looked at again as it is opened: another game may have made it since.
std::optional<std::string> openForFirstLine(LearningRecord& r) {
    makeUserFolders(r.file.parent_path());  // opening names what failed
    if (const FileError error = openForAppending(r.file, kRecordHeader.size() + 2, r.out)) {
        stop(r, causeNaming(error, r.file));
        return std::nullopt;
    }
    if (r.out.sizeAtOpen == 0) return std::string(kRecordHeader) + "\n";
    if (!startsWithHeader(r.out.start)) {
        stop(r, causeNaming("Fremde Datei", r.file));
        return std::nullopt;
    }
    return std::string(r.out.last == '\n' ? "" : "\n");
}

}  // namespace

LearningRecord openLearningRecord(const fs::path& file, uint64_t sizeLimit) {
    LearningRecord r;
    r.file = file;
    if (file.empty()) return r;
    r.gameStart = host::wallTime();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return r;
    if (status.type() != fs::file_type::regular) {
        const FileError fault = ec                                              ? faultOfErrno(ec.value())
                                : status.type() == fs::file_type::directory ? FileError{FileFault::FolderInPlace}
                                                                              : FileError{FileFault::NotRegular};
        stop(r, causeNaming(fault, file));
        return r;
    }
    try {
        if (const std::string cause = prepareFile(r, sizeLimit); !cause.empty()) stop(r, cause);
    } catch (const FatalError& e) {
        stop(r, e.message);
    }
    return r;
}

void recordExercise(LearningRecord& r, const ExerciseFacts& facts, int16_t numberRange) {
    if (r.file.empty() || r.stopped) return;
    ProblemTries& tries = r.triesByProblem[facts.problem];
    ++tries.count;
    tries.lastAnswers.push_back(facts.answer);
    if (tries.lastAnswers.size() > kAnswersNamed) tries.lastAnswers.erase(tries.lastAnswers.begin());
    RecordLine line;
    line.time = host::wallTime();
    line.gameStart = r.gameStart;
    line.problem = cp437ToUtf8(facts.problem);
    line.op = cp437ToUtf8(facts.op);
    line.result = facts.result;
    line.range = numberRange;
    line.answers = tries.lastAnswers;
    line.attempt = tries.count;
    line.right = facts.right;
    line.answerMillis = std::chrono::duration_cast<std::chrono::milliseconds>(facts.answerTime).count();
    line.scoreBefore = facts.scoreBefore;
    line.scoreAfter = facts.scoreAfter;
    line.bonus = facts.bonus;
    std::string bytes;
    if (!r.out.open()) {
        const std::optional<std::string> before = openForFirstLine(r);
        if (!before) return;
        bytes = *before;
    }
    bytes += formatRecordLine(line);
    if (const FileError error = appendBytes(r.out, bytes)) stop(r, causeNaming(error, r.file));
}

void closeLearningRecord(LearningRecord& r) {
    if (!r.out.open()) return;
    if (const FileError error = syncToDisk(r.out); error && !r.stopped) stop(r, causeNaming(error, r.file));
    closeAppendFile(r.out);
}
