#include "machine/keyboard.h"

#include <deque>

#include "platform/host_input.h"

namespace {

std::deque<std::string>& buffer() {
    static std::deque<std::string> keys;
    return keys;
}

}  // namespace

std::string pollKey() {
    if (buffer().empty()) return {};
    std::string key = std::move(buffer().front());
    buffer().pop_front();
    return key;
}

bool keyWaiting() { return !buffer().empty(); }

void flushKeyboard() { buffer().clear(); }

void pushKey(std::string_view key) {
    // A full buffer loses the key, as a PC's does: the child is typing faster than the game reads.
    if (key.empty() || buffer().size() >= kKeyboardBufferKeys) return;
    buffer().emplace_back(key);
}
