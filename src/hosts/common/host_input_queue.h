#pragma once
// Input stamped with its real time and held back until the game's time reaches it, so that every
// pass sees the input as it stood at its own slot; the real hosts (desktop, browser) keep one each.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/game_time.h"

namespace hostinput {

enum class Kind { Move, Buttons, Key, Quit };

struct Input {
    Micros at{0};  // real time
    Kind kind = Kind::Key;
    int x = 0;  // Move: the surface pixel; Buttons: the buttons now held in x
    int y = 0;
    std::string key;  // Key: as pollKey returns it
};

struct InputQueue {
    std::deque<Input> queue;
    Micros lastStamp{0};
    int buttons = 0;  // as last queued
    int queuedX = -1;
    int queuedY = -1;
};

// Queues the input at its stamp, never before the input queued last.
void push(InputQueue& q, Micros at, Input in);
// Queues a pointer move to a surface pixel, unless the pointer is already queued there.
void pushMove(InputQueue& q, Micros at, int x, int y);
// Queues the buttons now held, unless they are held already.
void pushButtons(InputQueue& q, Micros at, int buttons);
// Queues a key.
void pushKey(InputQueue& q, Micros at, std::string key);
// The stamp of the first queued input that is no pointer move; none when only moves wait.
std::optional<Micros> firstNonMoveAt(const InputQueue& q);
// Hands apply the moves stamped up to the limit, ahead of whatever else waits in the queue.
void deliverMovesUntil(InputQueue& q, Micros limit, const std::function<void(const Input&)>& apply);
// Hands apply everything stamped at or before t, in order.
void deliverUntil(InputQueue& q, Micros t, const std::function<void(const Input&)>& apply);
// The input as the machine takes it: the mouse driver, the keyboard buffer, a request to quit.
void applyToMachine(const Input& in);

}  // namespace hostinput
