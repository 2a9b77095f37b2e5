#include "solvecore/ordered_rows.h"

#include "platform/base/ordered_ranges.h"

namespace vh::solvecore {

namespace {

// With the calling thread writing, seven makers keep a machine of eight cores busy; more gain nothing, as
// the writing is then what waits, and every thread more holds two ranges' rows in memory.
constexpr int kMostRowThreads = 7;

}  // namespace

bool WriteRowsInOrder(int itemCount, const RowMaker& make, const RowWriter& write, RowBlocks& blocks,
                      int itemsPerRange) {
    return vh::TakeRangesInOrder<RowBlock>(
        itemCount, itemsPerRange, kMostRowThreads,
        [&make](int begin, int end, RowBlock& block) {
            block.Clear();
            make(begin, end, block);
        },
        [&write](int, int, const RowBlock& block) {
            for (std::size_t k = 0; k < block.Count(); ++k) {
                if (!write(block.Row(k))) return false;
            }
            return true;
        },
        blocks);
}

}  // namespace vh::solvecore
