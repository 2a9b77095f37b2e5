#include "solvecore/ordered_rows.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

namespace vh::solvecore {

namespace {

// More threads than this gain little: the writing of the rows, on the calling thread, is then what waits,
// and every thread more holds two ranges' rows in memory the system must give out fresh.
constexpr int kMostRowThreads = 4;

// One round: a range per thread, made while the calling thread writes the round before.
class Round {
  public:
    explicit Round(int width) : blocks_(static_cast<std::size_t>(width)), errors_(blocks_.size()) {
        threads_.reserve(blocks_.size());
    }
    Round(const Round&) = delete;
    Round& operator=(const Round&) = delete;
    ~Round() { Join(); }

    // Starts the ranges of items first .. first + width * perRange - 1 (up to count); a range whose thread
    // cannot be started is made here.
    void Start(int first, int count, int perRange, const RowMaker& make) {
        ranges_ = 0;
        for (std::size_t t = 0; t < blocks_.size() && first < count; ++t, ++ranges_) {
            const int begin = first, end = std::min(count, first + perRange);
            first = end;
            RowBlock& block = blocks_[t];
            std::exception_ptr& error = errors_[t];
            error = nullptr;
            const auto work = [&make, &block, &error, begin, end] {
                try {
                    block.Clear();
                    make(begin, end, block);
                } catch (...) {
                    error = std::current_exception();
                }
            };
            try {
                threads_.emplace_back(work);
            } catch (const std::system_error&) {
                work();
            }
        }
    }
    // Waits for the round's threads; rethrows what a range threw.
    void Finish() {
        Join();
        for (std::size_t t = 0; t < ranges_; ++t) {
            if (errors_[t]) std::rethrow_exception(errors_[t]);
        }
    }
    bool Write(const RowWriter& write) const {
        for (std::size_t t = 0; t < ranges_; ++t) {
            const RowBlock& block = blocks_[t];
            for (std::size_t k = 0; k < block.Count(); ++k) {
                if (!write(block.Row(k))) return false;
            }
        }
        return true;
    }

  private:
    void Join() {
        for (std::thread& thread : threads_) thread.join();
        threads_.clear();
    }
    std::vector<RowBlock> blocks_;
    std::vector<std::exception_ptr> errors_;
    std::vector<std::thread> threads_;
    std::size_t ranges_ = 0;
};

}  // namespace

bool WriteRowsInOrder(int itemCount, const RowMaker& make, const RowWriter& write, int itemsPerRange) {
    const int perRange = std::max(itemsPerRange, 1);
    if (itemCount <= perRange) {
        RowBlock block;
        if (itemCount > 0) make(0, itemCount, block);
        for (std::size_t k = 0; k < block.Count(); ++k) {
            if (!write(block.Row(k))) return false;
        }
        return true;
    }
    const int ranges = (itemCount - 1) / perRange + 1;
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    const int width = std::clamp(std::min(hardware, ranges), 1, kMostRowThreads);
    const int itemsPerRound = width * perRange;
    // While one round is written, the threads make the next.
    Round rounds[2] = {Round(width), Round(width)};
    rounds[0].Start(0, itemCount, perRange, make);
    for (int first = 0, r = 0; first < itemCount; first += itemsPerRound, r ^= 1) {
        rounds[r].Finish();
        rounds[r ^ 1].Start(first + itemsPerRound, itemCount, perRange, make);
        if (!rounds[r].Write(write)) return false;
    }
    return true;
}

}  // namespace vh::solvecore
