#include "machine/last_words.h"

#include <utility>

namespace {

// The innermost LastWords alive; only LastWords themselves set it.
LastWords* current = nullptr;

}  // namespace

LastWords::LastWords(std::function<void()> action) : action_(std::move(action)), outer_(current) { current = this; }

LastWords::~LastWords() {
    if (current == this) current = outer_;
}

void sayLastWords() {
    LastWords* words = current;
    current = nullptr;  // said once, also should the action itself lead here again
    if (!words) return;
    try {
        words->action_();
    } catch (...) {
        // The process ends right after; a failing action has nothing left to tell.
    }
}
