/*
 * Draws and recognises names of one shape: both functions build on prefixOf, kLetters and
 * kUniqueLetters, so a change there reaches both.
 */
#include "machine/temporary_names.h"

#include <random>

namespace {

constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kUniqueLetters = 6;

std::string prefixOf(const std::string& name) { return "." + name + "."; }

}  // namespace

std::string drawTemporaryName(const std::string& name) {
    std::random_device seed;
    std::mt19937 draw(seed());
    // Both bounds are inclusive: 62 letters give the indices 0 to 61.
    std::uniform_int_distribution<size_t> letter(0, kLetters.size() - 1);
    std::string temporary = prefixOf(name);
    for (size_t i = 0; i < kUniqueLetters; ++i) temporary += kLetters[letter(draw)];
    return temporary;
}

bool isTemporaryOf(std::string_view entry, const std::string& name) {
    const std::string prefix = prefixOf(name);
    // For "a.txt" the prefix has 7 characters, so only entries of 13 pass.
    if (entry.size() != prefix.size() + kUniqueLetters || !entry.starts_with(prefix)) return false;
    return entry.substr(prefix.size()).find_first_not_of(kLetters) == std::string_view::npos;
}
