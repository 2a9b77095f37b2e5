/*
 * Publishes values without a lock: a writer stores them relaxed, then raises the generation with
 * release order. ReadIfNew loads the generation with acquire order before it copies, so it sees at
 * least the values published up to that generation. An unchanged generation ends the read without
 * a copy.
 */
#include "solvecore/progress_board.h"

namespace vh::solvecore {

void ProgressBoard::SetCounter(int slot, int value) {
    if (slot < 0 || slot >= kCounters) return;
    counters_[slot].store(value, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
}

void ProgressBoard::SetMethodValue(int slot, float value) {
    if (slot < 0 || slot >= kMethodValues) return;
    methodValues_[slot].store(value, std::memory_order_relaxed);
    // Tells a written 0 from a slot not set since Clear, as both hold 0 in methodValues_.
    methodSet_[slot].store(true, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
}

void ProgressBoard::Clear() {
    for (auto& c : counters_) c.store(0, std::memory_order_relaxed);
    for (auto& v : methodValues_) v.store(0, std::memory_order_relaxed);
    for (auto& s : methodSet_) s.store(false, std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
}

bool ProgressBoard::ReadIfNew(std::uint64_t& seen, Snapshot& snapshot) const {
    // Loaded before the values: a write that lands during the copy raises the generation past
    // `seen`, so the next call copies again.
    const std::uint64_t generation = generation_.load(std::memory_order_acquire);
    if (generation == seen) return false;
    snapshot.generation = generation;
    for (int i = 0; i < kCounters; ++i) snapshot.counters[i] = counters_[i].load(std::memory_order_relaxed);
    for (int i = 0; i < kMethodValues; ++i) {
        snapshot.methodValues[i] = methodValues_[i].load(std::memory_order_relaxed);
        snapshot.methodSet[i] = methodSet_[i].load(std::memory_order_relaxed);
    }
    seen = generation;
    return true;
}

}  // namespace vh::solvecore
