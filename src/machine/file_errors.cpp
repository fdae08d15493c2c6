#include "machine/file_errors.h"

#include <unistd.h>

#include <cerrno>

std::string writeCause(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
        case EROFS:
            return "Zugriff verweigert";
        case ENOSPC:
        case EDQUOT:
            return "Datentr\x84ger voll";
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
            return "Schreibfehler Nr. " + std::to_string(error);
    }
}

int writeWhole(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(descriptor, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}
