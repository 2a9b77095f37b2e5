#pragma once
// The order in which a solver writes the rows of a step's vector or material file: every element of the
// table in turn, its points numbered from 1. A row out of that order and a file that ends before the last
// element belong to another problem or were damaged: a reader that holds its rows to this order fails where
// that shows, instead of leaving the elements the file lost at 0.
#include <cstddef>
#include <vector>

#include "contourcore/problem/result_records.h"

namespace vh::contourcore {

class PointRowSequence {
  public:
    explicit PointRowSequence(const std::vector<ResultElement>& elements) : elements_(elements) {}

    // Whether a row of `element` and `point` stands where the solver writes it: the next point of the
    // element of the row before, or the first point of the next element of the table. It then is the
    // row before.
    bool Take(int element, int point) {
        const bool nextPoint = element == element_ && point == point_ + 1;
        const bool nextElement = point == 1 && element == NumberedAfter(element_);
        if (!nextPoint && !nextElement) return false;
        element_ = element;
        point_ = point;
        return true;
    }
    // Whether the file may end here: after the rows of the table's last element.
    bool MayEnd() const { return NumberedAfter(element_) == 0; }

  private:
    // The number of the first element of the table after element `number`, 0 when there is none.
    int NumberedAfter(int number) const {
        for (std::size_t slot = static_cast<std::size_t>(number); slot < elements_.size(); ++slot) {
            if (elements_[slot].number != 0) return elements_[slot].number;
        }
        return 0;
    }

    const std::vector<ResultElement>& elements_;
    int element_ = 0;
    int point_ = 0;
};

}  // namespace vh::contourcore
