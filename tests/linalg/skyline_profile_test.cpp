/*
 * Checks how a mesh's elements turn into the column heights of a skyline profile, and how a term
 * is then found in it. Each column is stored from its topmost row down to its diagonal, one column
 * after another, and is described by the address of its diagonal alone. The expected addresses are
 * worked out by hand from small meshes, and the remaining tests cover node lists inside larger
 * records, a profile too large for its addresses and the lookup of single terms.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linalg/skyline.h"

using namespace vh::linalg;

namespace {

// Node numbers in the elements count from 1 and addresses from 0. An empty column repeats the
// address before it, or -1 at the start.
struct ProfileCase {
    std::string name;
    int nodeCount;
    std::vector<ElementNodeSlots> elements;
    std::vector<int32_t> diagonalAddresses;
};

TEST(SkylineProfile, ColumnsReachTheLowestNodeSharingAnElement) {
    const ProfileCase cases[] = {
        {"two quads in a row, numbered across",
         6,
         {{1, 2, 5, 4, 0, 0, 0, 0}, {2, 3, 6, 5, 0, 0, 0, 0}},
         {0, 2, 4, 8, 13, 18}},  // heights 1 2 2 4 5 5
        {"one element joins node 1 and node n: full last column",
         5,
         {{1, 2, 0, 0, 0, 0, 0, 0},
          {2, 3, 0, 0, 0, 0, 0, 0},
          {3, 4, 0, 0, 0, 0, 0, 0},
          {5, 1, 0, 0, 0, 0, 0, 0}},
         {0, 2, 4, 6, 11}},
        {"nodes of no element own no storage", 4, {{2, 4, 0, 0, 0, 0, 0, 0}}, {-1, 0, 0, 3}},
        {"mid-side slots count; numbers outside 1..n are ignored",
         4,
         {{3, 4, 0, 0, 2, 0, 0, 0}, {4, -2, 0, 0, 77, 0, 0, 0}},
         {-1, 0, 2, 5}},
        {"no element at all", 3, {}, {-1, -1, -1}},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler is no valid address here, so an entry that was left unwritten shows up.
        std::vector<int32_t> diag(c.nodeCount, 12345);
        const int64_t size = ComputeSkylineAddresses(c.elements.data(), static_cast<int>(c.elements.size()),
                                                     c.nodeCount, diag.data());
        EXPECT_EQ(diag, c.diagonalAddresses);
        // Holds for the mesh without elements too: its last address is -1 and its size 0.
        EXPECT_EQ(size, c.diagonalAddresses.back() + 1);
        EXPECT_EQ(SkylineProfileSize(diag.data(), c.nodeCount), size);
    }
}

TEST(SkylineProfile, ReadsNodeSlotsOutOfLargerElementRecords) {
    struct Record {
        float thickness;
        int32_t nodes[8];
        int32_t material;
        int32_t integrationOrder;
    };
    // The two quads of the first profile case again, so the same addresses and 18 + 1 = 19 terms
    // are expected.
    const Record elements[2] = {{1.0f, {1, 2, 5, 4, 0, 0, 0, 0}, 77777, 4},
                                {1.0f, {2, 3, 6, 5, 0, 0, 0, 0}, 88888, 4}};
    std::vector<int32_t> diag(6);
    EXPECT_EQ(ComputeSkylineAddresses(elements[0].nodes, sizeof(Record), 2, 6, diag.data()), 19);
    EXPECT_EQ(diag, (std::vector<int32_t>{0, 2, 4, 8, 13, 18}));
}

TEST(SkylineProfile, RefusesAProfileBeyond32BitAddresses) {
    // Every column joined to node 1: n (n + 1) / 2 terms, past 2^31 for n = 70000.
    const int n = 70000;
    // Element i joins node 1 to node i + 2, which makes the column of node j exactly j terms high;
    // 70000 of them come to 2,450,035,000 terms.
    std::vector<ElementNodeSlots> elements(n - 1);
    for (int i = 0; i < n - 1; ++i) elements[i] = {1, i + 2, 0, 0, 0, 0, 0, 0};
    std::vector<int32_t> diag(n);
    EXPECT_EQ(ComputeSkylineAddresses(elements.data(), n - 1, n, diag.data()), -1);
}

TEST(SkylineProfile, TermAddresses) {
    // A term lies j - i places before its column's diagonal: (1, 3) is at 5 - 2 = 3. For (0, 2)
    // that sum would give 0, which is column 1's diagonal, so the column's height has to be
    // checked first.
    const int32_t diag[4] = {-1, 0, 2, 5};  // heights 0 1 2 3
    EXPECT_EQ(SkylineTermAddress(diag, 0, 0), -1);
    EXPECT_EQ(SkylineTermAddress(diag, 1, 1), 0);
    EXPECT_EQ(SkylineTermAddress(diag, 0, 2), -1);
    EXPECT_EQ(SkylineTermAddress(diag, 1, 2), 1);
    EXPECT_EQ(SkylineTermAddress(diag, 1, 3), 3);
}

}  // namespace
