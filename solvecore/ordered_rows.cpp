#include "solvecore/ordered_rows.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace vh::solvecore {

namespace {

// More threads than this gain little: the writing of the rows, on the calling thread, is then what waits,
// and every thread more holds two ranges' rows in memory the system must give out fresh.
constexpr int kMostRowThreads = 4;

// The threads of one writing, started once: starting a thread costs the system much more than a range's
// rows take to make. They wait only for a range to make; the writing waits only for a range it handed
// them, and hands one out only where a block is free, so neither waits on a thread that waits on it.
class RowWorkers {
  public:
    RowWorkers(const RowMaker& make, RowBlock* blocks, std::size_t slots)
        : make_(make), blocks_(blocks), finished_(slots, 0), errors_(slots) {}
    RowWorkers(const RowWorkers&) = delete;
    RowWorkers& operator=(const RowWorkers&) = delete;
    ~RowWorkers() {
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

    // Hands the rows of items begin .. end - 1 to the threads, to be made in block `slot`.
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
    const RowBlock& Wait(std::size_t slot) {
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
                RowBlock& block = blocks_[range.slot];
                block.Clear();
                make_(range.begin, range.end, block);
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

    const RowMaker& make_;
    RowBlock* blocks_;
    std::mutex mutex_;
    std::condition_variable handed_, done_;
    std::deque<Range> queue_;
    std::vector<char> finished_;
    std::vector<std::exception_ptr> errors_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

bool WriteBlock(const RowBlock& block, const RowWriter& write) {
    for (std::size_t k = 0; k < block.Count(); ++k) {
        if (!write(block.Row(k))) return false;
    }
    return true;
}

}  // namespace

bool WriteRowsInOrder(int itemCount, const RowMaker& make, const RowWriter& write, RowBlocks& blocks,
                      int itemsPerRange) {
    const int perRange = std::max(itemsPerRange, 1);
    const int ranges = itemCount <= 0 ? 0 : (itemCount - 1) / perRange + 1;
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    const int threads = std::clamp(std::min(hardware, ranges), 0, kMostRowThreads);
    const auto rangeBegin = [perRange](int r) { return r * perRange; };
    const auto rangeEnd = [perRange, itemCount](int r) { return std::min(itemCount, (r + 1) * perRange); };
    if (ranges > 1 && threads > 0) {
        // Two blocks a thread: one being made while the other waits to be written.
        const std::size_t slots = 2 * static_cast<std::size_t>(threads);
        RowBlock* kept = blocks.Take(slots);
        RowWorkers workers(make, kept, slots);
        workers.Start(threads);
        if (workers.Started()) {
            for (int r = 0; r < ranges && static_cast<std::size_t>(r) < slots; ++r)
                workers.Hand(static_cast<std::size_t>(r), rangeBegin(r), rangeEnd(r));
            for (int r = 0; r < ranges; ++r) {
                const std::size_t slot = static_cast<std::size_t>(r) % slots;
                if (!WriteBlock(workers.Wait(slot), write)) return false;
                const int next = r + static_cast<int>(slots);
                if (next < ranges) workers.Hand(slot, rangeBegin(next), rangeEnd(next));
            }
            return true;
        }
    }
    // One range, or no thread to be had: range after range on the calling thread.
    RowBlock& block = *blocks.Take(1);
    for (int r = 0; r < ranges; ++r) {
        block.Clear();
        make(rangeBegin(r), rangeEnd(r), block);
        if (!WriteBlock(block, write)) return false;
    }
    return true;
}

}  // namespace vh::solvecore
