#pragma once
// An array that grows by fixed chunks instead of by copying the whole: a recording of millions of calls
// holds them once, without the moment of a doubled copy that a growing vector has.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace vh {

// T is copied in place into raw chunks, and never destroyed.
template <typename T>
class ChunkedArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

  public:
    static constexpr std::size_t kChunk = std::size_t{1} << 16;

    std::size_t Size() const { return size_; }
    void Clear() {
        chunks_.clear();
        size_ = 0;
    }
    void Append(const T& value) {
        // A chunk is not cleared first: only what is appended is ever written or read.
        if (size_ == chunks_.size() * kChunk) chunks_.emplace_back(::operator new(kChunk * sizeof(T)));
        ::new (static_cast<T*>(chunks_[size_ / kChunk].get()) + size_ % kChunk) T(value);
        ++size_;
    }
    const T& operator[](std::size_t i) const {
        return *std::launder(static_cast<const T*>(chunks_[i / kChunk].get()) + i % kChunk);
    }

  private:
    struct Release {
        void operator()(void* chunk) const { ::operator delete(chunk); }
    };
    std::vector<std::unique_ptr<void, Release>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace vh
