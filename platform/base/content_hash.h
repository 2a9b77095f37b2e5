#pragma once
// A quick 64-bit hash of bytes: to notice that something read or computed before is no longer what it
// was, not to stand against anyone who would make two contents collide.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vh {

// Over 8-byte words: every changed byte moves it. The order in which the blocks are added counts. Four
// words are mixed side by side in four lanes, each its own chain, so a long file hashes at the speed it is
// read rather than at one multiplication's latency per word.
class ContentHash {
  public:
    void Add(const void* data, std::size_t count) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        std::size_t i = 0;
        for (; i + 32 <= count; i += 32) {
            std::uint64_t words[4];
            std::memcpy(words, bytes + i, 32);
            for (int lane = 0; lane < 4; ++lane) Mix(state_[lane], words[lane]);
        }
        for (; i + 8 <= count; i += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            Mix(state_[0], word);
        }
        std::uint64_t tail = 0;
        if (count > i) std::memcpy(&tail, bytes + i, count - i);
        Mix(state_[0], tail ^ (static_cast<std::uint64_t>(count - i) << 56));
        total_ += count;
    }

    std::uint64_t Value() const {
        std::uint64_t h = total_;
        for (const std::uint64_t lane : state_) {
            h ^= lane;
            h = ((h << 27) | (h >> 37)) * 0x9E3779B97F4A7C15ull;
        }
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
        h *= 0xC4CEB9FE1A85EC53ull;
        h ^= h >> 33;
        return h;
    }

  private:
    static void Mix(std::uint64_t& state, std::uint64_t word) {
        state ^= word * 0x9E3779B97F4A7C15ull;
        state = ((state << 31) | (state >> 33)) * 0xC2B2AE3D27D4EB4Full + 0x165667B19E3779F9ull;
    }

    std::uint64_t state_[4] = {0x27D4EB2F165667C5ull, 0x9E3779B185EBCA87ull, 0xC2B2AE3D27D4EB4Full,
                               0x165667B19E3779F9ull};
    std::uint64_t total_ = 0;
};

}  // namespace vh
