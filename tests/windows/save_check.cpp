// The Windows machine's files under wine, below the game: the save (made, replaced, rewritten in
// place for a file with a second name, refused for a read-only file or one no longer the file
// read, stale temporary files removed only by a save that writes), the adding of lines to a file
// at its end, and the reading of a file with its cause, each in a folder "Klasse 3ä" made in the current folder, which must not hold one yet.
// Prints "ok: ..." or "FAILED: ..." for every check; the exit status is the number of failures.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machine/append_file.h"
#include "machine/console.h"
#include "machine/failure.h"
#include "machine/file_replace.h"
#include "machine/files.h"
#include "machine/path_text.h"

namespace fs = std::filesystem;

namespace {

// This text is 23 bytes long and kNew is 12, so a rewrite in place that did not cut the file would
// leave 11 old bytes behind, and the comparison in checkSave would fail.
constexpr std::string_view kOld = "2000\r\n3000\r\n+-*:\r\n100\r\n";
constexpr std::string_view kNew = "9\r\n8\r\n+\r\n7\r\n";  // shorter: a rewrite must cut the file
// The umlaut is spelled as its two UTF-8 bytes, so the name does not depend on the source file's
// encoding; it must go through pathOfUtf8 to become a path.
constexpr const char* kFolder = "Klasse 3\xc3\xa4";
// The three names share the prefix that temporariesIn looks for. The first two also end alike, in
// six capitals, and differ only in the age a case gives them; kOtherName ends in three small
// letters and must survive even when old.
constexpr const char* kStale = ".wuppika.set.ABCDEF";
constexpr const char* kFresh = ".wuppika.set.GHIJKL";
constexpr const char* kOtherName = ".wuppika.set.alt";

int failures = 0;

// A failed check is counted and the run goes on, so one run reports every failure it meets. Code
// after a check must therefore not rely on its having passed.
void check(bool ok, const std::string& what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what.c_str());
    if (!ok) ++failures;
}

// A file that cannot be opened gives nullopt and an empty file gives an empty string, so the two
// stay distinct when compared with a case's expected bytes.
std::optional<std::string> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Binary mode keeps each \r\n as it stands, and opening cuts an existing file to nothing first. A
// failure is not reported here; it shows only in the checks that follow.
void write(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Volume serial number and file index name the file itself and not its path, so two hard links to
// one file compare equal. Whatever cannot be opened gives the default identity, which checkSave
// takes to mean that nothing was there. The backup flag is what lets CreateFileW open a folder
// too.
FileIdentity identityAt(const fs::path& file) {
    const HANDLE handle = CreateFileW(file.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!known) return {};
    // The two 32-bit halves of the index are joined: high 1 and low 5 give 0x100000005. The cast
    // has to come before the shift, since a 32-bit value cannot be shifted by 32.
    return {info.dwVolumeSerialNumber, static_cast<uint64_t>(info.nFileIndexHigh) << 32 | info.nFileIndexLow};
}

// The attribute is added to those the file has, so the others stay. The file must exist already,
// as its present attributes are read first.
void setAttribute(const fs::path& file, DWORD attribute) {
    SetFileAttributesW(file.c_str(), GetFileAttributesW(file.c_str()) | attribute);
}

// The file's last change set this many seconds back.
void age(const fs::path& file, int seconds) {
    const HANDLE handle = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
    // A FILETIME counts steps of 100 ns, ten million a second: 120 seconds take 1,200,000,000 off.
    // The subtraction runs on the joined 64-bit value so that a borrow reaches the high half.
    ticks.QuadPart -= static_cast<ULONGLONG>(seconds) * 10'000'000;
    const FILETIME then{ticks.LowPart, ticks.HighPart};
    // The two null pointers leave the creation and access times as they are; only the last write
    // moves back.
    SetFileTime(handle, nullptr, nullptr, &then);
    CloseHandle(handle);
}

// The order of a directory listing is not specified, so callers compare the count and look names
// up with has. The saved file itself lacks the leading dot and is not listed.
std::vector<std::string> temporariesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = utf8OfPath(entry.path().filename());
        if (name.starts_with(".wuppika.set.")) names.push_back(name);
    }
    return names;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Used only for the text of a check; a fault missing from the table still compares correctly and
// merely prints as "Other".
std::string nameOf(FileFault fault) {
    constexpr std::pair<FileFault, const char*> kNames[] = {
        {FileFault::None, "None"},
        {FileFault::NoAccess, "NoAccess"},
        {FileFault::ReadOnly, "ReadOnly"},
        {FileFault::DiskFull, "DiskFull"},
        {FileFault::FolderMissing, "FolderMissing"},
        {FileFault::FolderInPlace, "FolderInPlace"},
        {FileFault::NotRegular, "NotRegular"},
        {FileFault::LinkLoop, "LinkLoop"},
        {FileFault::DanglingLink, "DanglingLink"},
        {FileFault::ForeignLink, "ForeignLink"},
        {FileFault::Replaced, "Replaced"},
        {FileFault::DeviceError, "DeviceError"},
    };
    for (const auto& [f, name] : kNames)
        if (f == fault) return name;
    return "Other";
}

// A save into the case's folder: what lies there first, whether the identity read is given (or
// that of another file), what the save must answer and what must lie there afterwards.
struct SaveCase {
    const char* what;
    // Runs once the case's folder exists and before the identity of the file is taken, so what it
    // makes counts as the state before the save.
    std::function<void(const fs::path& folder)> prepare;
    // NothingRead hands the save an empty optional, FileRead the identity the file has just before
    // the save, and OtherFileRead that of "anderer.set", which prepare must then have written.
    enum { NothingRead, FileRead, OtherFileRead } read;
    const char* file;  // below the case's folder
    FileFault fault;
    std::optional<std::string_view> after;  // the file's bytes afterwards; none: not there
    // Looked at only when bytes are expected afterwards and something lay there before; for a file
    // newly made the value has no effect.
    bool sameFile;  // rewritten in place (or left): the file read holds the bytes; else a new file
    // The complete list: checkSave compares the count as well, so a temporary file left over by
    // the save itself fails the case.
    std::vector<const char*> temporariesAfter;
};

// Each case gets a folder of its own, numbered by its place here, so nothing one case leaves
// behind can reach the next.
const SaveCase kSaves[] = {
    {"a new file is made", [](const fs::path&) {}, SaveCase::NothingRead, "wuppika.set", FileFault::None, kNew,
     false, {}},
    {"the saver's own file is replaced", [](const fs::path& f) { write(f / "wuppika.set", kOld); }, SaveCase::FileRead,
     "wuppika.set", FileFault::None, kNew, false, {}},
    {"a read-only file is never written",
     [](const fs::path& f) {
         write(f / "wuppika.set", kOld);
         // Set after the writing, since a read-only file could not be opened to be filled.
         setAttribute(f / "wuppika.set", FILE_ATTRIBUTE_READONLY);
     },
     SaveCase::FileRead, "wuppika.set", FileFault::NoAccess, kOld, true, {}},
    {"a folder in the file's place", [](const fs::path& f) { fs::create_directory(f / "wuppika.set"); },
     SaveCase::NothingRead, "wuppika.set", FileFault::FolderInPlace, std::nullopt, false, {}},
    {"a folder missing on the way", [](const fs::path&) {}, SaveCase::NothingRead, "fehlt\\wuppika.set",
     FileFault::FolderMissing, std::nullopt, false, {}},
    {"a file with a second name is rewritten in place",
     [](const fs::path& f) {
         write(f / "wuppika.set", kOld);
         // With a second name, putting a new file in place would leave "zweiter.set" on the old
         // bytes. checkSave compares both names to catch that.
         CreateHardLinkW((f / "zweiter.set").c_str(), (f / "wuppika.set").c_str(), nullptr);
     },
     SaveCase::FileRead, "wuppika.set", FileFault::None, kNew, true, {}},
    {"a file with a second name that is not the file read is left",
     [](const fs::path& f) {
         write(f / "wuppika.set", kOld);
         CreateHardLinkW((f / "zweiter.set").c_str(), (f / "wuppika.set").c_str(), nullptr);
         // The same bytes as in the target, so only the identity can tell the save that this is
         // not the file that was read.
         write(f / "anderer.set", kOld);
     },
     SaveCase::OtherFileRead, "wuppika.set", FileFault::Replaced, kOld, true, {}},
    {"a hidden file is replaced and stays hidden",
     [](const fs::path& f) {
         write(f / "wuppika.set", kOld);
         setAttribute(f / "wuppika.set", FILE_ATTRIBUTE_HIDDEN);
     },
     SaveCase::FileRead, "wuppika.set", FileFault::None, kNew, false, {}},
    {"a save removes stale temporary files, not fresh or other ones",
     [](const fs::path& f) {
         write(f / "wuppika.set", kOld);
         for (const char* name : {kStale, kFresh, kOtherName}) write(f / name, "x");
         age(f / kStale, 120);
         // As old as the stale file, so its age cannot be what spares it: the name must.
         age(f / kOtherName, 120);
     },
     SaveCase::FileRead, "wuppika.set", FileFault::None, kNew, false, {kFresh, kOtherName}},
    {"a refused save removes no temporary file",
     [](const fs::path& f) {
         write(f / "wuppika.set", kOld);
         setAttribute(f / "wuppika.set", FILE_ATTRIBUTE_READONLY);
         write(f / kStale, "x");
         // Name and age are those of the file that the case before expects to be removed, so only
         // the refusal can account for its staying.
         age(f / kStale, 120);
     },
     SaveCase::FileRead, "wuppika.set", FileFault::NoAccess, kOld, true, {kStale}},
};

void checkSave(const SaveCase& c, const fs::path& folder) {
    fs::create_directories(folder);
    c.prepare(folder);
    const fs::path file = folder / pathOfUtf8(c.file);
    // Taken before replaceFile, because afterwards the path may lead to a new file and the old
    // identity could no longer be found by name.
    const FileIdentity before = identityAt(file);
    const bool hiddenBefore = fs::exists(file) && (GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN);
    std::optional<FileIdentity> read;
    if (c.read == SaveCase::FileRead) read = before;
    if (c.read == SaveCase::OtherFileRead) read = identityAt(folder / "anderer.set");
    // The identity goes in as what was read and is expected to come back as that of the file now
    // holding the bytes. With NothingRead it starts empty, so the check further down passes only
    // if the save has filled it.
    const FileError error = replaceFile(file, kNew, read);
    const std::string what = std::string(c.what) + ": ";
    check(error.fault == c.fault, what + "the save answers " + nameOf(c.fault) +
                                      (error.fault == c.fault ? "" : " (it answered " + nameOf(error.fault) + ")"));
    // A folder in the file's place counts as no file, matching a case whose expected bytes are
    // none.
    const std::optional<std::string> bytes = fs::is_regular_file(file) ? bytesOf(file) : std::nullopt;
    check(bytes == c.after, what + "the file holds what it must");
    if (c.after && before != FileIdentity{})
        check((identityAt(file) == before) == c.sameFile, what + (c.sameFile ? "it is the same file as before" : "a new file took its place"));
    if (!error) check(read && *read == identityAt(file), what + "the save names the file that holds the bytes");
    if (fs::exists(folder / "zweiter.set"))
        check(bytesOf(folder / "zweiter.set") == bytesOf(file), what + "its second name shows the same bytes");
    if (!error) {
        const bool hidden = (GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN) != 0;
        check(hidden == hiddenBefore, what + "the file is hidden exactly when it was");
    }
    const std::vector<std::string> temporaries = temporariesIn(folder);
    // Equal counts together with every expected name being present mean that exactly the expected
    // files are left.
    check(temporaries.size() == c.temporariesAfter.size(), what + std::to_string(temporaries.size()) + " temporary files left");
    for (const char* name : c.temporariesAfter) check(has(temporaries, name), what + name + " is kept");
}

// Lines added to a file at its end: what lay there first, what the opening must answer, what it
// must have found at the file's ends, and the bytes afterwards.
struct AppendCase {
    const char* what;
    std::function<void(const fs::path& file)> prepare;
    FileFault fault;
    // For "kopf\nalt" the first five bytes are "kopf\n" and the last is 't'. Both are compared
    // only when the opening succeeds, so the values in the refused cases are never looked at.
    std::string start;  // its first bytes (at most 5), and its last one
    char last;
    std::optional<std::string> after;
};

void checkAppends(const fs::path& folder) {
    fs::create_directories(folder);
    const AppendCase cases[] = {
        {"a missing file is made by its first line", [](const fs::path&) {}, FileFault::None, "", '\n', "eins\n"},
        {"a file is added to at its end", [](const fs::path& f) { write(f, "kopf\nalt"); }, FileFault::None, "kopf\n", 't',
         "kopf\nalteins\n"},
        {"a read-only file is not added to",
         [](const fs::path& f) {
             write(f, "alt\n");
             setAttribute(f, FILE_ATTRIBUTE_READONLY);
         },
         FileFault::NoAccess, "", '\n', "alt\n"},
        {"a folder is no file to add to", [](const fs::path& f) { fs::create_directory(f); }, FileFault::FolderInPlace, "",
         '\n', std::nullopt},
    };
    int number = 0;
    for (const AppendCase& c : cases) {
        // The cases share one folder, so each takes a number of its own: verlauf1.csv,
        // verlauf2.csv and so on.
        const fs::path file = folder / ("verlauf" + std::to_string(++number) + ".csv");
        c.prepare(file);
        const std::string what = std::string(c.what) + ": ";
        AppendFile out;
        const FileError error = openForAppending(file, 5, out);
        check(error.fault == c.fault, what + "the opening answers " + nameOf(c.fault) +
                                          (error.fault == c.fault ? "" : " (it answered " + nameOf(error.fault) + ")"));
        if (!error) {
            check(out.start == c.start && out.last == c.last, what + "it found the file's first bytes and its last one");
            // Both calls answer with an error that is false on success, and the sync is tried only
            // if the bytes went in. They are added just as given: after "alt" without a line end
            // the file reads "alteins\n".
            check(!appendBytes(out, "eins\n") && !syncToDisk(out), what + "the line is written and on the disk");
            closeAppendFile(out);
        }
        const std::optional<std::string> bytes = fs::is_regular_file(file) ? bytesOf(file) : std::nullopt;
        check(bytes == c.after, what + "the file holds what it must");
    }
}

// A file read, or the message the game ends with.
struct ReadCase {
    const char* what;
    std::function<void(const fs::path& folder)> prepare;
    const char* file;     // below the case's folder, or a device name
    // Held in code page 437, as the game's messages are, and compared that way; cp437ToUtf8 is
    // applied only for printing.
    std::string message;  // empty: it is read
};

// Folds every outcome into one string to compare: empty for a good read, a sentence of its own for
// wrong bytes or a wrong identity, and otherwise the message of the FatalError thrown.
std::string readMessage(const std::string& name) {
    try {
        FileIdentity read;
        // The limit of 100 is well above the 23 bytes of kOld, so the whole file comes back.
        const std::string bytes = readFileStart(name, 100, &read);
        if (bytes != kOld) return "read, but not its bytes";
        if (!(read == identityAt(pathOfUtf8(name)))) return "read, but named as another file";
        return "";
    } catch (const FatalError& e) {
        return e.message;
    }
}

void checkReads(const fs::path& folder) {
    fs::create_directories(folder);
    // The messages name the full path, so the expected texts are built from the same base as the
    // name that is read.
    const std::string base = utf8OfPath(folder) + "\\";
    const ReadCase cases[] = {
        {"a file in a folder with an umlaut is read", [](const fs::path& f) { write(f / "da.set", kOld); }, "da.set", ""},
        {"a missing file is not found", [](const fs::path&) {}, "fehlt.fnt", fileNotFound(base + "fehlt.fnt")},
        {"a folder is no file", [](const fs::path& f) { fs::create_directory(f / "ordner.fnt"); }, "ordner.fnt",
         readFailure(base + "ordner.fnt", "Ordner statt Datei")},
    };
    for (const ReadCase& c : cases) {
        c.prepare(folder);
        const std::string message = readMessage(base + c.file);
        check(message == c.message, std::string(c.what) + ": \"" + cp437ToUtf8(message) + "\"");
    }
    // Passed without the folder, since NUL is a device name and not a file below it.
    const std::string device = readMessage("NUL");
    // \x94 is the o umlaut in code page 437; the escape ends there because the h after it is no
    // hex digit.
    check(device == readFailure("NUL", "Keine gew\x94hnliche Datei"), "a device is no file: \"" + cp437ToUtf8(device) + "\"");
}

}  // namespace

int main() {
    const fs::path root = fs::current_path() / pathOfUtf8(kFolder);
    // create_directory answers false for a folder that exists, and the run stops there: files of
    // an earlier run would upset the counts and identities.
    if (!fs::create_directory(root)) {
        std::printf("FAILED: %s is there already\n", utf8OfPath(root).c_str());
        return 1;
    }
    int number = 0;
    for (const SaveCase& c : kSaves) checkSave(c, root / std::to_wstring(++number));
    checkAppends(root / L"verlauf");
    checkReads(root / L"lesen");
    std::printf("%s\n", failures == 0 ? "save_check: all passed" : "save_check: failures");
    return failures;
}
