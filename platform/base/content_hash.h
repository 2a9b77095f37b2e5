#pragma once
// A quick 64-bit hash of bytes: to notice that something read or computed before is no longer what it
// was, not to stand against anyone who would make two contents collide.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vh {

// Over 8-byte words: every changed byte moves it. The order in which the blocks are added counts.
class ContentHash {
  public:
    void Add(const void* data, std::size_t count) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 8 <= count; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(word);
        }
        std::uint64_t tail = 0;
        if (count > i) std::memcpy(&tail, bytes + i, count - i);
        Mix(tail ^ (static_cast<std::uint64_t>(count - i) << 56));
        total_ += count;
    }

    std::uint64_t Value() const {
        std::uint64_t h = state_ ^ total_;
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return h;
    }

  private:
    void Mix(std::uint64_t word) {
        state_ ^= word * 0x9E3779B97F4A7C15ull;
        state_ = ((state_ << 31) | (state_ >> 33)) * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
    }

    std::uint64_t state_ = 0x27D4EB2F165667C5ull;
    std::uint64_t total_ = 0;
};

}  // namespace vh
