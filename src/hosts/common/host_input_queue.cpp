/*
 * Holds input in a deque sorted by stamp until a caller's callback takes it. Every entry goes
 * through push, which keeps the stamps from running backwards; both deliver functions rely on that
 * order and stop at the first entry past their limit.
 */
#include "hosts/common/host_input_queue.h"

#include <algorithm>

#include "platform/host_input.h"

namespace hostinput {

void push(InputQueue& q, Micros at, Input in) {
    // With lastStamp at 500, an input at 480 is stamped 500, even if the queue has since emptied.
    in.at = std::max(at, q.lastStamp);
    q.lastStamp = in.at;
    q.queue.push_back(std::move(in));
}

void pushMove(InputQueue& q, Micros at, int x, int y) {
    if (x == q.queuedX && y == q.queuedY) return;
    q.queuedX = x;
    q.queuedY = y;
    push(q, at, Input{Micros(0), Kind::Move, x, y, {}});
}

void pushButtons(InputQueue& q, Micros at, int buttons) {
    if (buttons == q.buttons) return;
    q.buttons = buttons;
    push(q, at, Input{Micros(0), Kind::Buttons, buttons, 0, {}});
}

void pushKey(InputQueue& q, Micros at, std::string key) { push(q, at, Input{Micros(0), Kind::Key, 0, 0, std::move(key)}); }

std::optional<Micros> firstNonMoveAt(const InputQueue& q) {
    const auto it = std::find_if(q.queue.begin(), q.queue.end(), [](const Input& in) { return in.kind != Kind::Move; });
    if (it == q.queue.end()) return std::nullopt;
    return it->at;
}

void deliverMovesUntil(InputQueue& q, Micros limit, const std::function<void(const Input&)>& apply) {
    for (auto it = q.queue.begin(); it != q.queue.end() && it->at <= limit;) {
        if (it->kind == Kind::Move) {
            // apply gets a reference into the deque, so it must not add to or remove from q.
            apply(*it);
            it = q.queue.erase(it);
        } else {
            ++it;
        }
    }
}

void deliverUntil(InputQueue& q, Micros t, const std::function<void(const Input&)>& apply) {
    while (!q.queue.empty() && q.queue.front().at <= t) {
        // Taken off the queue first, so apply may push more; what it stamps up to t goes out in
        // this same loop.
        const Input in = std::move(q.queue.front());
        q.queue.pop_front();
        apply(in);
    }
}

void applyToMachine(const Input& in) {
    switch (in.kind) {
        case Kind::Move:
            mouseMoved(in.x, in.y);
            break;
        case Kind::Buttons:
            mouseButtonsChanged(in.x);
            break;
        // Without the leading ::, the name would find this namespace's three-argument pushKey.
        case Kind::Key:
            ::pushKey(in.key);
            break;
        case Kind::Quit:
            requestQuit();
            break;
    }
}

}  // namespace hostinput
