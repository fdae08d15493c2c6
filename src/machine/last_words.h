#pragma once
// What must still be done when the process has to end at once, without unwinding (the host has
// lost its display): the settings dialog's change, written as a quit would write it.
#include <functional>

// While it lives, its action is what sayLastWords() does; an inner one stands for an outer one.
class LastWords {
public:
    explicit LastWords(std::function<void()> action);
    ~LastWords();
    LastWords(const LastWords&) = delete;
    LastWords& operator=(const LastWords&) = delete;

private:
    friend void sayLastWords();
    std::function<void()> action_;
    LastWords* outer_;
};

// Runs the action of the innermost living LastWords, once; nothing when none lives. For a host
// that is about to end the process at once.
void sayLastWords();
