/*
 * Writes the layout of a five-equation system into bytes, reads it back and holds the reader's
 * positions to those of the system that wrote it. The value count does not come from the bytes
 * alone: the reader is told how many values its partner holds and must refuse a layout that needs
 * more. The first test covers lookups and adding through an intact layout, for both kinds of
 * system. The second spoils one field at a time in a good copy, or cuts it short, and expects a
 * refusal.
 */
#include "linalg/published_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "linalg/sparse_symmetric_system.h"
#include "linalg/sparse_unsymmetric_system.h"

using namespace vh::linalg;

namespace {

// Five equations: a chain 0-1-2-3 and equation 4 coupled to 0 and 3; equation 2 has no diagonal.
constexpr int kN = 5;
// Column j owns the entries kStart[j] up to but not including kStart[j + 1] of kRows. Column 4
// therefore has entries 6 to 8, rows 0, 3 and 4, and column 2 has the single entry 3, row 1.
const std::vector<int32_t> kStart = {0, 1, 3, 4, 6, 9};
const std::vector<int32_t> kRows = {0, 0, 1, 1, 2, 3, 0, 3, 4};

std::vector<std::byte> Published(const SparseUnsymmetricSystem& system) {
    std::vector<std::byte> bytes(PublishedLayoutBytes(system.EquationCount(), system.TermCount()));
    // EXPECT, since the ASSERT macros return without a value and cannot be used in a function that
    // returns one.
    EXPECT_TRUE(PublishLayout(system, bytes));
    return bytes;
}

TEST(PublishedLayout, TheReaderFindsEveryTermWhereTheSystemKeepsIt) {
    SparseUnsymmetricSystem unsymmetric;
    ASSERT_TRUE(unsymmetric.LayOut(kN, kStart, kRows));
    SparseSymmetricSystem symmetric;
    ASSERT_TRUE(symmetric.LayOut(kN, kStart, kRows));
    std::vector<std::byte> bytes(PublishedLayoutBytes(kN, kRows.size()));
    ASSERT_TRUE(PublishLayout(symmetric, bytes));
    PublishedLayout ofSymmetric;
    ASSERT_TRUE(ofSymmetric.Read(bytes, symmetric.TermCount()));
    PublishedLayout ofUnsymmetric;
    // The bytes are a temporary that is gone after this statement, so the lookups below work only
    // if the layout holds data of its own.
    ASSERT_TRUE(ofUnsymmetric.Read(Published(unsymmetric), unsymmetric.ValueCount()));
    EXPECT_EQ(ofUnsymmetric.EquationCount(), kN);
    // Starting at -1 and ending at kN takes in one index beyond each edge, where the reader must
    // answer -1 instead of looking anything up.
    for (int row = -1; row <= kN; ++row) {
        for (int column = -1; column <= kN; ++column) {
            SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(column));
            const bool inside = row >= 0 && column >= 0 && row < kN && column < kN;
            EXPECT_EQ(ofUnsymmetric.Position(row, column), inside ? unsymmetric.Position(row, column) : -1);
            // The symmetric system is asked with the smaller index as the row, while its layout is
            // asked both ways round: (4, 0) and (0, 4) must give one position.
            EXPECT_EQ(ofSymmetric.Position(row, column),
                      inside ? symmetric.Position(std::min(row, column), std::max(row, column)) : -1);
        }
    }
    // Adding through the layout writes the system's own term, and nothing where the layout has none.
    std::vector<double> values(unsymmetric.ValueCount(), 0.0);
    // The two orders of a pair are separate terms in the unsymmetric system, so (4, 0) gathers 2.5
    // + 0.5 = 3.0 while (0, 4) holds -1.0 alone.
    EXPECT_TRUE(ofUnsymmetric.Add(4, 0, 2.5, values.data()));
    EXPECT_TRUE(ofUnsymmetric.Add(0, 4, -1.0, values.data()));
    EXPECT_TRUE(ofUnsymmetric.Add(4, 0, 0.5, values.data()));
    EXPECT_FALSE(ofUnsymmetric.Add(2, 2, 9.0, values.data()));
    EXPECT_FALSE(ofUnsymmetric.Add(4, 1, 9.0, values.data()));
    EXPECT_FALSE(ofUnsymmetric.Add(kN, 0, 9.0, values.data()));
    std::vector<double> expected(unsymmetric.ValueCount(), 0.0);
    expected[unsymmetric.Position(4, 0)] = 3.0;
    expected[unsymmetric.Position(0, 4)] = -1.0;
    EXPECT_EQ(values, expected);
}

// Where the parts of the bytes lie: a 32-byte head (magic, equations, terms, values), the column starts,
// the rows, each on an 8-byte boundary, then the upper terms' positions and their mirrors'.
struct Offsets {
    // Six 4-byte starts take 24 bytes, so the rows begin at 56. Nine rows take 36 bytes, padded to
    // 40, so the upper positions begin at 96, and nine 8-byte positions later the mirrors' begin
    // at 168.
    std::size_t starts = 32, rows = 32 + 24, upper = 56 + 40, lower = 96 + 72;
};

template <class T>
void Poke(std::vector<std::byte>& bytes, std::size_t at, T value) {
    // Copied bytewise, because the buffer holds plain bytes and a typed pointer into it would
    // break the aliasing rules.
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

TEST(PublishedLayout, ADamagedLayoutIsRefusedWhole) {
    SparseUnsymmetricSystem system;
    ASSERT_TRUE(system.LayOut(kN, kStart, kRows));
    const std::vector<std::byte> good = Published(system);
    const Offsets at;
    // Ties the offsets to the real size, 168 + 72 = 240 bytes, before anything is poked; a changed
    // format stops here instead of damaging some other field than the case names.
    ASSERT_EQ(good.size(), at.lower + 72);
    struct Case {
        const char* name;
        std::function<void(std::vector<std::byte>&)> damage;
        std::size_t valueCount;
    };
    const std::size_t values = system.ValueCount();
    const Case cases[] = {
        {"another kind of bytes", [](auto& b) { Poke<uint32_t>(b, 0, 0x12345678); }, values},
        {"a negative equation count", [](auto& b) { Poke<int32_t>(b, 4, -1); }, values},
        {"more terms than the region holds", [](auto& b) { Poke<uint64_t>(b, 8, 10); }, values},
        {"terms past 32 bits", [](auto& b) { Poke<uint64_t>(b, 8, uint64_t{1} << 40); }, values},
        {"more values than the partner holds", [](auto&) {}, values - 1},
        {"a start past the rows", [&](auto& b) { Poke<int32_t>(b, at.starts + 4 * 3, 40); }, values},
        {"the last start short of the rows", [&](auto& b) { Poke<int32_t>(b, at.starts + 4 * 5, 8); },
         values},
        {"starts falling", [&](auto& b) { Poke<int32_t>(b, at.starts + 4 * 2, 0); }, values},
        {"a row past its column", [&](auto& b) { Poke<int32_t>(b, at.rows + 4 * 3, 3); }, values},
        {"a negative row", [&](auto& b) { Poke<int32_t>(b, at.rows + 4 * 1, -1); }, values},
        {"a position past the values", [&](auto& b) { Poke<int64_t>(b, at.upper + 8 * 4, 18); }, values},
        {"a mirror's position below 0", [&](auto& b) { Poke<int64_t>(b, at.lower + 8 * 8, -3); }, values},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::byte> bytes = good;
        c.damage(bytes);
        PublishedLayout layout;
        // A good layout is read into the same object first, so that the refusal has something to
        // clear.
        ASSERT_TRUE(layout.Read(good, values));
        std::string why;
        EXPECT_FALSE(layout.Read(bytes, c.valueCount, &why));
        EXPECT_FALSE(why.empty());
        double value = 0;
        EXPECT_EQ(layout.Position(0, 0), -1) << "a refused layout keeps nothing of an earlier one";
        EXPECT_FALSE(layout.Add(0, 0, 1.0, &value));
    }
    // No bytes at all, an end inside the 32-byte head, and a single byte missing from the last
    // position.
    for (std::size_t cut : {std::size_t{0}, std::size_t{20}, good.size() - 1}) {
        PublishedLayout layout;
        EXPECT_FALSE(layout.Read(std::span(good.data(), cut), values)) << "cut at " << cut;
    }
    std::vector<std::byte> tooSmall(good.size() - 8);
    EXPECT_FALSE(PublishLayout(system, tooSmall));
}

}  // namespace
