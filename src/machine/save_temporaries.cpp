#include "machine/save_temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <random>
#include <string_view>

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kUniqueLetters = 6;
constexpr int kAttempts = 100;
constexpr time_t kStaleSeconds = 60;

std::string prefixOf(const std::string& name) { return "." + name + "."; }

bool isTemporaryOf(std::string_view entry, const std::string& name) {
    const std::string prefix = prefixOf(name);
    if (entry.size() != prefix.size() + kUniqueLetters || !entry.starts_with(prefix)) return false;
    return entry.substr(prefix.size()).find_first_not_of(kLetters) == std::string_view::npos;
}

}  // namespace

Descriptor makeTemporary(int folder, const std::string& name, std::string& temporary) {
    std::random_device seed;
    std::mt19937 draw(seed());
    std::uniform_int_distribution<size_t> letter(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        temporary = prefixOf(name);
        for (size_t i = 0; i < kUniqueLetters; ++i) temporary += kLetters[letter(draw)];
        Descriptor fd(::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.valid() || errno != EEXIST) return fd;
    }
    return Descriptor();
}

void removeStaleTemporaries(int folder, const std::string& name) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return;
    }
    const time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(dir)) {
        if (!isTemporaryOf(e->d_name, name)) continue;
        struct stat info {};
        if (::fstatat(listing, e->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid() || now - info.st_mtime <= kStaleSeconds) continue;
        ::unlinkat(listing, e->d_name, 0);
    }
    ::closedir(dir);
}
