#pragma once
// Work on many items (elements, nodes) made on a few threads a range of items at a time and taken by the
// calling thread in the items' order, so that what comes of it is the same as of the items taken one by
// one. Working an item out costs more than taking it: the threads share that work while the calling thread
// takes what is done.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vh {

// Works out the items begin .. end - 1 into the block, on any thread, several at once: it may only read
// what every range shares, and write what is its items' own.
template <class Block>
using RangeMaker = std::function<void(int begin, int end, Block& block)>;
// Takes the block of items begin .. end - 1 on the calling thread; false stops the taking.
template <class Block>
using RangeTaker = std::function<bool(int begin, int end, const Block& block)>;

namespace ordered_ranges_detail {

// The threads of one pass, started once: starting a thread costs the system much more than a range takes
// to make. They wait only for a range to make; the caller waits only for a range it handed them, and hands
// one out only where a block is free, so neither waits on a thread that waits on it.
template <class Block>
class Workers {
  public:
    Workers(const RangeMaker<Block>& make, Block* blocks, std::size_t slots)
        : make_(make), blocks_(blocks), finished_(slots, 0), errors_(slots) {}
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            closing_ = true;
            queue_.clear();
        }
        handed_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    // Starts up to count threads; as many as the system gives.
    void Start(int count) {
        threads_.reserve(static_cast<std::size_t>(count));
        for (int t = 0; t < count; ++t) {
            try {
                threads_.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    bool Started() const { return !threads_.empty(); }

    // Hands items begin .. end - 1 to the threads, to be made in block `slot`.
    void Hand(std::size_t slot, int begin, int end) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finished_[slot] = 0;
            errors_[slot] = nullptr;
            queue_.push_back({slot, begin, end});
        }
        handed_.notify_one();
    }
    // Waits for the range handed in block `slot`; rethrows what its making threw.
    const Block& Wait(std::size_t slot) {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [&] { return finished_[slot] != 0; });
        if (errors_[slot]) std::rethrow_exception(errors_[slot]);
        return blocks_[slot];
    }

  private:
    struct Range {
        std::size_t slot;
        int begin, end;
    };

    void Work() {
        for (;;) {
            Range range;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                handed_.wait(lock, [&] { return closing_ || !queue_.empty(); });
                if (closing_) return;
                range = queue_.front();
                queue_.pop_front();
            }
            std::exception_ptr error;
            try {
                make_(range.begin, range.end, blocks_[range.slot]);
            } catch (...) {
                error = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                errors_[range.slot] = error;
                finished_[range.slot] = 1;
            }
            done_.notify_all();
        }
    }

    const RangeMaker<Block>& make_;
    Block* blocks_;
    std::mutex mutex_;
    std::condition_variable handed_, done_;
    std::deque<Range> queue_;
    std::vector<char> finished_;
    std::vector<std::exception_ptr> errors_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace ordered_ranges_detail

// Makes items 0 .. itemCount - 1, itemsPerRange at a time, on up to mostThreads threads and hands each range
// to `take` in order; false as soon as take is false (the ranges after it are not taken). What a making
// throws is thrown here once every thread has ended. One range, or no thread to be had, is made on the
// calling thread alone. `blocks` keeps the blocks (two a thread) from one pass to the next, so their memory
// is given out once, not anew for every pass; a block keeps what a range before left in it.
template <class Block>
bool TakeRangesInOrder(int itemCount, int itemsPerRange, int mostThreads, const RangeMaker<Block>& make,
                       const RangeTaker<Block>& take, std::vector<Block>& blocks) {
    const int perRange = std::max(itemsPerRange, 1);
    const int ranges = itemCount <= 0 ? 0 : (itemCount - 1) / perRange + 1;
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    const int threads = std::clamp(std::min(hardware, ranges), 0, std::max(mostThreads, 0));
    const auto rangeBegin = [perRange](int r) { return r * perRange; };
    const auto rangeEnd = [perRange, itemCount](int r) { return std::min(itemCount, (r + 1) * perRange); };
    if (ranges > 1 && threads > 0) {
        // Two blocks a thread: one being made while the other waits to be taken.
        const std::size_t slots = 2 * static_cast<std::size_t>(threads);
        if (blocks.size() < slots) blocks.resize(slots);
        ordered_ranges_detail::Workers<Block> workers(make, blocks.data(), slots);
        workers.Start(threads);
        if (workers.Started()) {
            for (int r = 0; r < ranges && static_cast<std::size_t>(r) < slots; ++r)
                workers.Hand(static_cast<std::size_t>(r), rangeBegin(r), rangeEnd(r));
            for (int r = 0; r < ranges; ++r) {
                const std::size_t slot = static_cast<std::size_t>(r) % slots;
                if (!take(rangeBegin(r), rangeEnd(r), workers.Wait(slot))) return false;
                const int next = r + static_cast<int>(slots);
                if (next < ranges) workers.Hand(slot, rangeBegin(next), rangeEnd(next));
            }
            return true;
        }
    }
    // One range, or no thread to be had: range after range on the calling thread.
    if (blocks.empty()) blocks.resize(1);
    for (int r = 0; r < ranges; ++r) {
        make(rangeBegin(r), rangeEnd(r), blocks[0]);
        if (!take(rangeBegin(r), rangeEnd(r), blocks[0])) return false;
    }
    return true;
}

}  // namespace vh
