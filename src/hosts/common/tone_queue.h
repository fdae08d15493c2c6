#pragma once
// Tones handed from the game thread to the audio thread without a lock: a single-producer,
// single-consumer ring. Neither side ever waits for the other.
#include <array>
#include <atomic>
#include <cstdint>

#include "platform/host.h"

class ToneQueue {
public:
    static constexpr uint32_t kCapacity = 4096;  // a power of two

    // Producer: appends the tone; false when the ring is full (the producer keeps it for later).
    bool push(const host::ToneEvent& t) {
        const uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= kCapacity) return false;
        items_[tail & (kCapacity - 1)] = t;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    // Consumer: the oldest tone, or nullptr when none waits.
    const host::ToneEvent* front() const {
        const uint32_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return nullptr;
        return &items_[head & (kCapacity - 1)];
    }
    // Consumer: removes the oldest tone (only after front() gave one).
    void pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

private:
    static_assert((kCapacity & (kCapacity - 1)) == 0);
    std::array<host::ToneEvent, kCapacity> items_{};
    std::atomic<uint32_t> head_{0};  // written by the consumer only
    std::atomic<uint32_t> tail_{0};  // written by the producer only
};
