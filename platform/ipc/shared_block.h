#pragma once
// A named block of shared memory between two programs of one coupled run. Only the master creates it
// (a name that exists already is refused, never reused), private to the user (mode 0600), named from the
// master's session id so that two suites of one user never meet; the master lays out its regions and
// publishes the layout at the head of the block, the peer checks the block's owner, mode, size and
// layout before it touches anything. The name goes as soon as the peer has the block mapped (Unlink),
// and otherwise when the master ends; a block whose master died before its peer came is found and
// removed by RemoveOrphanedSharedBlocks at the next start.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ipc/session_id.h"

namespace vh {

// One named part of a block: the master's matrix, a table of node values, the turn of the two programs.
struct SharedRegionSpec {
    std::string name;  // at most kSharedRegionNameLength - 1 characters
    std::size_t bytes = 0;
};

constexpr std::size_t kSharedRegionNameLength = 24;
constexpr std::size_t kMaxSharedRegions = 16;

// The object name of a block ("/varnholt-<uid>-<session>-<name>"); empty when the name is not a short
// plain word of letters, digits and '-'.
std::string SharedBlockName(SessionId master, std::string_view name);

class SharedBlock {
  public:
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    // The master's block with its regions, each starting on a 64-byte boundary and zeroed. Null with a
    // reason in error when the name is taken, the layout is not valid or the memory cannot be had.
    static std::unique_ptr<SharedBlock> Create(SessionId master, std::string_view name,
                                               const std::vector<SharedRegionSpec>& regions,
                                               std::string* error = nullptr);
    // The peer's view of the master's block: refused (null, reason in error) unless it belongs to this
    // user, nobody else may open it, and its published layout lies within its size. `missing` tells a
    // block that is not there from one that was refused.
    static std::unique_ptr<SharedBlock> Open(SessionId master, std::string_view name,
                                             std::string* error = nullptr, bool* missing = nullptr);

    // Removes the block's name; the memory stays for as long as either program has it mapped. Once both
    // have, nobody else needs to find it, and nothing is left behind however either of them ends.
    void Unlink() const;

    // A region by name, with its size; null when the block has none of that name or it is smaller than
    // `atLeast` bytes.
    void* Region(std::string_view name, std::size_t atLeast = 0, std::size_t* bytes = nullptr) const;
    std::size_t Size() const { return size_; }
    const std::string& Name() const { return name_; }
    bool IsMaster() const { return master_; }

  private:
    SharedBlock() = default;

    std::string name_;
    void* base_ = nullptr;
    std::size_t size_ = 0;
    bool master_ = false;
};

// Removes this user's blocks whose master process no longer runs (a master that crashed cannot remove
// its own). Returns how many went.
int RemoveOrphanedSharedBlocks();

}  // namespace vh
