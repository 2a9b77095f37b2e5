// The master's matrix written by a partner in another process through the layout the master published.
#include "solvecore/shared_matrix.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ipc/session_id.h"

using namespace vh::solvecore;
using vh::SharedBlock;
using vh::linalg::SparseUnsymmetricSystem;

namespace {

// Four equations, every pair coupled but (0, 3).
constexpr int kEquations = 4;
// Group j takes the entries from start[j] up to but not including start[j + 1] and ends on its own
// diagonal. Group 2 runs from entry 3 to entry 5 and lists rows 0, 1 and 2.
const std::vector<int32_t> kPatternStart = {0, 1, 3, 6, 8};
const std::vector<int32_t> kPatternRows = {0, 0, 1, 0, 1, 2, 2, 3};

// What the partner process did, as its exit status.
enum PartnerExit {
    kWrote = 0,
    kNoBlock = 1,
    kRefusedLayout = 2,
    kTermRefused = 3,
    kOutsideTaken = 4,
};

// Runs `partner` in a process of its own, which opens the block as the partner program does.
int RunPartner(vh::SessionId session, const std::function<int(const SharedBlock&)>& partner) {
    const pid_t child = fork();
    if (child == 0) {
        const std::unique_ptr<SharedBlock> block = SharedBlock::Open(session, "coupling");
        // _exit ends the child without exit handlers or a second flush of the stdio buffers it
        // inherited from the test program.
        _exit(block ? partner(*block) : kNoBlock);
    }
    int status = 0;
    // -1 stands for a failed fork, a failed wait or a child ended by a signal. PartnerExit starts
    // at 0, so the two cannot be confused.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The partner's round: four terms of its own, both sides of the diagonal, and one the layout lacks.
int WriteTerms(const SharedBlock& block) {
    SharedMatrixWriter writer;
    if (!writer.Attach(block)) return kRefusedLayout;
    // (1, 1) is added twice and must sum to 5.0. (2, 0) and (0, 2) mirror each other but carry
    // different values, so a swap of row and column would show up in the master.
    if (!writer.Add(1, 1, 4.0) || !writer.Add(2, 0, -1.5) || !writer.Add(0, 2, 0.25) ||
        !writer.Add(1, 1, 1.0))
        return kTermRefused;
    // (3, 0) lies within the equations but has no entry in the pattern; 4 is the first index past
    // the end and -1 the last before the start.
    if (writer.Add(3, 0, 7.0) || writer.Add(0, kEquations, 7.0) || writer.Add(-1, 0, 7.0))
        return kOutsideTaken;
    return kWrote;
}

// The master's side, ready for a partner: the regions are sized from the system, so it is laid out
// before the block is created and published. ASSERT macros cannot return from a constructor, so
// tests check block themselves before using it.
struct Master {
    Master() {
        EXPECT_TRUE(system.LayOut(kEquations, kPatternStart, kPatternRows));
        std::string error;
        block = SharedBlock::Create(session, "coupling", SharedMatrixRegions(system), &error);
        EXPECT_TRUE(block) << error;
        if (block) {
            EXPECT_TRUE(PublishSharedMatrix(*block, system));
        }
    }
    const double* SharedValues() const {
        return static_cast<const double*>(block->Region(kMatrixValuesRegion, system.ValueCount() * 8));
    }

    vh::SessionId session = vh::MakeSessionId();
    SparseUnsymmetricSystem system;
    std::unique_ptr<SharedBlock> block;
};

TEST(SharedMatrix, APartnerProcessAddsItsTermsThroughThePublishedLayout) {
    Master master;
    ASSERT_TRUE(master.block);
    master.system.Values()[master.system.Position(1, 1)] = 10.0;  // the master's own term
    ASSERT_EQ(RunPartner(master.session, WriteTerms), kWrote);
    ASSERT_TRUE(TakePartnerTerms(*master.block, master.system));

    // The whole array is compared, so a term added in the wrong place fails too. Exact equality
    // holds because these sums have exact binary forms: 10 + 4 + 1 = 15.
    std::vector<double> expected(master.system.ValueCount(), 0.0);
    expected[master.system.Position(1, 1)] = 15.0;
    expected[master.system.Position(2, 0)] = -1.5;
    expected[master.system.Position(0, 2)] = 0.25;
    EXPECT_EQ(std::vector<double>(master.system.Values(), master.system.Values() + expected.size()),
              expected);
    const double* shared = master.SharedValues();
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(shared[i], 0.0) << "taken and cleared: " << i;

    // A second round adds again to what the master holds.
    ASSERT_EQ(RunPartner(master.session, WriteTerms), kWrote);
    ASSERT_TRUE(TakePartnerTerms(*master.block, master.system));
    // 15 + 5 = 20. Had the first round's 5 stayed in the shared values, this would come to 25.
    EXPECT_EQ(master.system.Values()[master.system.Position(1, 1)], 20.0);
}

TEST(SharedMatrix, APartnerRefusesATamperedLayoutBeforeItWritesAnything) {
    struct Case {
        const char* name;
        std::size_t offset;  // in the layout region: the head is 32 bytes, the starts follow, then the rows
        int64_t value;
        std::size_t bytes;
    };
    // The five 4-byte starts take 20 bytes, padded to 24 so that the 8-byte positions stay
    // aligned; the eight rows take 32. The offsets therefore hit start 2, row entry 7 and position
    // 5.
    const Case cases[] = {
        {"a start past the rows", 32 + 4 * 2, 50, 4},
        {"a row past the equations", 32 + 24 + 4 * 7, kEquations, 4},
        {"a position past the values", 32 + 24 + 32 + 8 * 5, 16, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Master master;
        ASSERT_TRUE(master.block);
        auto* layout = static_cast<char*>(master.block->Region(kMatrixLayoutRegion, c.offset + c.bytes));
        ASSERT_NE(layout, nullptr);
        std::memcpy(layout + c.offset, &c.value, c.bytes);
        EXPECT_EQ(RunPartner(master.session, WriteTerms), kRefusedLayout);
        const double* shared = master.SharedValues();
        for (std::size_t i = 0; i < master.system.ValueCount(); ++i) EXPECT_EQ(shared[i], 0.0) << i;
    }
}

TEST(SharedMatrix, ABlockWithoutTheMatrixOrTooSmallForTheSystemIsRefused) {
    SparseUnsymmetricSystem system;
    ASSERT_TRUE(system.LayOut(kEquations, kPatternStart, kPatternRows));
    const vh::SessionId session = vh::MakeSessionId();
    auto regions = SharedMatrixRegions(system);
    // One double short: Create accepts the sizes it is given, so the mismatch has to be caught by
    // publishing and by taking.
    regions[1].bytes -= 8;
    auto block = SharedBlock::Create(session, "coupling", regions);
    ASSERT_TRUE(block);
    EXPECT_FALSE(PublishSharedMatrix(*block, system));
    EXPECT_FALSE(TakePartnerTerms(*block, system));
    auto other = SharedBlock::Create(session, "other", {{"nodes", 64}});
    ASSERT_TRUE(other);
    SharedMatrixWriter writer;
    std::string why;
    EXPECT_FALSE(writer.Attach(*other, &why));
    EXPECT_FALSE(why.empty());
    // After a refused Attach the writer turns terms away instead of writing through a layout it
    // does not have.
    EXPECT_FALSE(writer.Add(0, 0, 1.0));
}

}  // namespace
