#pragma once
// Storage for numbers that its user writes before it reads them, so nothing is spent on clearing it. It is
// kept when a smaller size is asked for, so work space laid out once serves every later call; a large block
// is aligned to and advised as huge pages, so that the kernel brings it in in a few large pieces rather than
// in many small faults.
#include <cstddef>

namespace vh::linalg {

class UninitialisedBlock {
  public:
    UninitialisedBlock() = default;
    ~UninitialisedBlock();
    UninitialisedBlock(const UninitialisedBlock&) = delete;
    UninitialisedBlock& operator=(const UninitialisedBlock&) = delete;
    UninitialisedBlock(UninitialisedBlock&& other) noexcept;
    UninitialisedBlock& operator=(UninitialisedBlock&& other) noexcept;

    // Room for at least `count` doubles; the contents are unspecified afterwards when the block had to
    // grow. Throws std::bad_alloc when the memory cannot be had (the block is then empty).
    void Reserve(std::size_t count);
    void Release();

    double* data() { return data_; }
    const double* data() const { return data_; }
    std::size_t capacity() const { return capacity_; }

  private:
    double* data_ = nullptr;
    std::size_t capacity_ = 0;
};

}  // namespace vh::linalg
