#pragma once
// What a run shows of its progress without ever waiting for the interface: the calculation thread writes
// counters and method values here, and the panel's timer reads whatever is newest. A blocking round trip
// to the interface thread costs as much as a whole trial surface, so per-surface progress goes only
// here; messages that need the user's answer keep the blocking send.
#include <atomic>
#include <cstdint>

namespace vh::solvecore {

class ProgressBoard {
  public:
    static constexpr int kCounters = 4;
    static constexpr int kMethodValues = 8;

    struct Snapshot {
        std::uint64_t generation = 0;  // 0: nothing written since the last Clear
        int counters[kCounters] = {};
        float methodValues[kMethodValues] = {};
        bool methodSet[kMethodValues] = {};  // a value was written since the last Clear
    };

    // Written by the calculation thread; never blocks. Out-of-range slots are ignored.
    void SetCounter(int slot, int value);
    void SetMethodValue(int slot, float value);
    // Back to nothing written (a run starts); also a new generation, so the panel clears its fields.
    void Clear();

    std::uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }
    // The panel's read: true with the values when the generation differs from `seen`, which it updates.
    // A read during writes may mix values of two updates; the next tick shows the newest.
    bool ReadIfNew(std::uint64_t& seen, Snapshot& snapshot) const;

  private:
    std::atomic<int> counters_[kCounters] = {};
    std::atomic<float> methodValues_[kMethodValues] = {};
    std::atomic<bool> methodSet_[kMethodValues] = {};
    std::atomic<std::uint64_t> generation_{0};
};

}  // namespace vh::solvecore
