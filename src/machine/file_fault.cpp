#include "machine/file_fault.h"

namespace {

struct Cause {
    FileFault fault;
    const char* text;
};

constexpr Cause kCauses[] = {
    {FileFault::NoAccess, "Zugriff verweigert"},
    {FileFault::DiskFull, "Datentr\x84ger voll"},
    {FileFault::FolderMissing, "Ordner nicht gefunden"},
    {FileFault::FolderInPlace, "Ordner statt Datei"},
    {FileFault::NotRegular, "Keine gew\x94hnliche Datei"},
    {FileFault::LinkLoop, "Verweise im Kreis"},
    {FileFault::DanglingLink, "Verweis ins Leere"},
    {FileFault::ForeignLink, "Verweis eines anderen Benutzers"},
    {FileFault::Replaced, "Datei inzwischen ersetzt"},
    {FileFault::DeviceError, "Ger\x84tefehler"},
};

}  // namespace

std::string causeOf(const FileError& error, const std::string& rare) {
    for (const Cause& c : kCauses)
        if (c.fault == error.fault) return c.text;
    return rare + " Nr. " + std::to_string(error.number);
}
