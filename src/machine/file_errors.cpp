/*
 * Turns an errno value into a German cause in code page 437, asking diskFull first, so the switch
 * has no case for a full disk.
 */
#include "machine/file_errors.h"

#include <cerrno>

#include "machine/file_replace.h"

std::string writeCause(int error) {
    if (diskFull(error)) return "Datentr\x84ger voll";
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return "Zugriff verweigert";
        case ENOENT:
        case ENOTDIR:
            return "Ordner nicht gefunden";
        case EISDIR:
            return "Ordner statt Datei";
        case EINVAL:
            return "Keine gew\x94hnliche Datei";
        case ELOOP:
            return "Verweise im Kreis";
        case EIO:
            return "Ger\x84tefehler";
        default:
            // Keeps a rare failure identifiable: EBUSY on Linux reads "Schreibfehler Nr. 16".
            return "Schreibfehler Nr. " + std::to_string(error);
    }
}
