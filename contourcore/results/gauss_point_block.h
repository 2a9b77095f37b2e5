#pragma once
// The integration-point values the information views show, held for a block of consecutive elements so
// that moving from one element to its neighbours reads nothing: up to 150 elements about the one asked
// for, nine point slots of each quantity per element, quantity by quantity.
#include <cstddef>
#include <vector>

namespace vh::contourcore {

constexpr int kGaussBlockElements = 150;
constexpr int kGaussBlockPoints = 9;

// The block about element index e of a table of `count` elements: from max(e - 75, 0) for 150 elements,
// ended at the last element (and then started 150 before it) when it would pass it.
void ChooseGaussPointBlock(int e, int count, int& first, int& last);

class GaussPointBlock {
  public:
    // Room for elements first to last (indices) of `quantities` values each, all 0. False when the memory
    // cannot be had; the block then holds nothing.
    bool Allocate(int first, int last, int quantities);
    void Clear();
    bool Holds(int e) const { return first_ >= 0 && e >= first_ && e <= last_; }
    int First() const { return first_; }
    int Last() const { return last_; }
    // Element index e (held), quantity q, point p (0 to 8).
    float& At(int e, int q, int p) { return values_[Offset(e, q, p)]; }
    float At(int e, int q, int p) const { return values_[Offset(e, q, p)]; }

  private:
    std::size_t Offset(int e, int q, int p) const {
        return (static_cast<std::size_t>(e - first_) * quantities_ + q) * kGaussBlockPoints + p;
    }
    int first_ = -1;
    int last_ = -1;
    int quantities_ = 0;
    std::vector<float> values_;
};

}  // namespace vh::contourcore
