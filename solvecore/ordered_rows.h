#pragma once
// The rows of a large result file, made on several threads a range of items (elements, nodes) at a time
// and handed to the file in the items' order, so the file is the same to the byte as one written row by
// row. Working out a row (an element's velocities, say) costs more than writing it, so a few threads share
// that work while the calling thread writes what is done.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/fixed_row.h"

namespace vh::solvecore {

// The rows of one range of items, kept in one buffer that serves range after range.
class RowBlock {
  public:
    void Clear() {
        text_.clear();
        ends_.clear();
    }
    void Add(std::string_view row) {
        text_ += row;
        ends_.push_back(text_.size());
    }
    std::size_t Count() const { return ends_.size(); }
    std::string_view Row(std::size_t k) const {
        const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
        return std::string_view(text_).substr(begin, ends_[k] - begin);
    }

  private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

// The blocks a writing makes its rows in, kept from one file to the next (and one step to the next) so
// their memory is given out once in a run, not anew for every file.
using RowBlocks = std::vector<RowBlock>;

// Adds the rows of items begin .. end - 1 to the block. Runs on any thread, several at once: it may only
// read what every range shares.
using RowMaker = std::function<void(int begin, int end, RowBlock& block)>;
// Writes one row; false stops the writing.
using RowWriter = std::function<bool(std::string_view row)>;

// The items in ranges of this many, unless a caller asks otherwise: a range of elements' rows is about a
// quarter of a megabyte, so the blocks of the threads take few fresh pages, and handing a range out costs
// little beside making it.
constexpr int kItemsPerRowRange = 1024;

// Makes the rows of items 0 .. itemCount - 1 in the blocks and writes them in order; false as soon as a row
// could not be written (the rows after it are not). What a maker throws (std::bad_alloc) is thrown here
// once every thread has ended. A count of one range is made on the calling thread alone.
bool WriteRowsInOrder(int itemCount, const RowMaker& make, const RowWriter& write, RowBlocks& blocks,
                      int itemsPerRange = kItemsPerRowRange);

// The same for a result file's items: addItemRows(i, row, block) adds item i's rows, formatted in the row it
// is handed (one for each range), and out.Line(text) writes one; false as WriteRowsInOrder.
template <class LineSink, class AddItemRows>
bool WriteItemRowsInOrder(LineSink& out, int itemCount, AddItemRows& addItemRows, RowBlocks& blocks) {
    return WriteRowsInOrder(
        itemCount,
        [&addItemRows](int begin, int end, RowBlock& block) {
            vh::FixedRow row;
            for (int i = begin; i < end; ++i) addItemRows(i, row, block);
        },
        [&out](std::string_view text) { return out.Line(text); }, blocks);
}

}  // namespace vh::solvecore
