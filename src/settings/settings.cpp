#include "settings/settings.h"

#include <filesystem>
#include <optional>

#include "machine/console.h"
#include "machine/failure.h"
#include "machine/file_fault.h"
#include "machine/file_replace.h"
#include "machine/files.h"
#include "machine/path_text.h"
#include "machine/user_folders.h"

namespace {

// A save that failed: the cause and the file.
SaveOutcome failedSave(const FileError& error, const std::string& file) {
    return SaveOutcome{false, writeCause(error) + ": " + utf8ToCp437(file)};
}

// Lines ended by LF alone run together into one value, so such a file ends early: say why.
std::string endOfFileFailure(std::string_view bytes, const std::string& name) {
    std::string message = "Eingabe nach Dateiende: " + utf8ToCp437(name);
    const bool unixLineEnds = bytes.find('\n') != std::string_view::npos && bytes.find('\r') == std::string_view::npos;
    if (unixLineEnds) message += " (Zeilenende CR LF erwartet)";
    return message;
}

// The four values of the bytes, or nothing when they hold fewer; `used` gets how many bytes they
// were read from.
std::optional<GameSettings> fourValues(std::string_view bytes, size_t* used = nullptr) {
    // An editor's UTF-8 byte-order mark would otherwise become part of the pause text and make it 0.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const size_t skipped = bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    bytes.remove_prefix(skipped);
    size_t pos = 0;
    bool ended = false;
    auto nextValue = [&]() {
        if (pos >= bytes.size()) ended = true;
        while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
        std::string value;
        while (pos < bytes.size()) {
            const char c = bytes[pos++];
            if (c == ',') break;
            if (c == '\r') {
                if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
                break;
            }
            if (c == '\n' || c == '\0') continue;  // a lone line feed and NUL bytes are dropped
            value += c;
        }
        return value;
    };
    GameSettings s;
    s.pauseTicks = nextValue();
    s.visibleTicks = nextValue();
    s.operations = nextValue();
    s.numberRange = nextValue();
    if (used) *used = skipped + pos;
    if (ended) return std::nullopt;
    return s;
}

// The byte-order marks of the encodings a Windows editor offers besides the game's plain text.
struct WideMark {
    std::string_view mark;
    const char* encoding;
};
constexpr WideMark kWideMarks[] = {
    {std::string_view("\xFF\xFE\0\0", 4), "UTF-32"},
    {std::string_view("\0\0\xFE\xFF", 4), "UTF-32"},
    {"\xFF\xFE", "UTF-16"},
    {"\xFE\xFF", "UTF-16"},
};

// A byte no text editor writes: a control character other than the tab and the line ends (NUL
// bytes are part of the file's rules: they are dropped).
bool isControlByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t' && b != '\r' && b != '\n' && b != 0) || b == 0x7F;
}

// Why the bytes the values are read from are no text ("UTF-16", "Steuerzeichen"); empty when they are.
std::string textFault(std::string_view bytes) {
    for (const WideMark& m : kWideMarks)
        if (bytes.starts_with(m.mark)) return m.encoding;
    size_t used = 0;
    fourValues(bytes, &used);
    for (const char c : bytes.substr(0, used))
        if (isControlByte(c)) return "Steuerzeichen";
    return "";
}

}  // namespace

GameSettings parseSettings(std::string_view bytes, const std::string& name) {
    // Read by the rules, such a file would give values of 0 that the next save makes the file's own.
    if (const std::string fault = textFault(bytes); !fault.empty())
        fail("Keine Textdatei: " + utf8ToCp437(name) + " (" + fault + ")");
    std::optional<GameSettings> s = fourValues(bytes);
    if (!s) fail(endOfFileFailure(bytes, name));
    return *s;
}

std::optional<GameSettings> parseHandEditedSettings(std::string_view bytes) {
    if (!textFault(bytes).empty()) return std::nullopt;
    // A line feed alone ends a line as CR LF does: a Linux editor writes those.
    std::string lines;
    lines.reserve(bytes.size() + 8);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) lines += '\r';
        lines += bytes[i];
    }
    return fourValues(lines);
}

std::string formatSettings(const GameSettings& s) {
    return s.pauseTicks.text() + "\r\n" + s.visibleTicks.text() + "\r\n" + s.operations.text() + "\r\n" +
           s.numberRange.text() + "\r\n";
}

GameSettings readSettingsFile(SettingsFile& file) {
    FileIdentity read;
    const GameSettings settings = parseSettings(readFileStart(file.name, kSettingsFileMaxBytes, &read), file.name);
    file.read = read;
    return settings;
}

GameSettings readSettingsFile(const std::string& name) {
    SettingsFile file{name, std::nullopt, false};
    return readSettingsFile(file);
}

GameSettings readHandEditedSettingsFile(const std::string& name) {
    const std::optional<GameSettings> s = parseHandEditedSettings(readFileStart(name, kSettingsFileMaxBytes));
    if (!s) fail("Eingabe nach Dateiende: " + utf8ToCp437(name));
    return *s;
}

SaveOutcome writeSettingsFile(const GameSettings& settings, SettingsFile& file) {
    const FileError error = replaceFile(pathOfUtf8(file.name), formatSettings(settings), file.read);
    return error ? failedSave(error, file.name) : SaveOutcome{};
}

SaveOutcome writeSettingsFile(const GameSettings& settings, const std::string& name) {
    SettingsFile file{name, std::nullopt, false};
    return writeSettingsFile(settings, file);
}

SaveOutcome saveSettings(const GameSettings& settings, SettingsFile& file) {
    if (file.name.empty()) return SaveOutcome{false, "Kein Ordner f\x81r die Einstellungen: HOME fehlt"};
    if (file.ownFolders)
        if (const FileError error = makeUserFolders(pathOfUtf8(file.name).parent_path())) return failedSave(error, file.name);
    return writeSettingsFile(settings, file);
}
