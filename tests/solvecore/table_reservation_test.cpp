// A data file's counts are outside input: a table is made at its full size at once only when the file is
// long enough to hold the lines the count promises, and otherwise grows with the records read, never
// beyond the count.
#include "solvecore/table_reservation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace vh::solvecore;

namespace {

TEST(TableReservationTest, ACountIsReservedOnlyWhenTheFileCanHoldIt) {
    struct Case {
        const char* what;
        long long count;
        std::uint64_t fileBytes;
        std::size_t capacity;
    };
    const std::uint64_t line = LeastLineBytes(9);
    const Case cases[] = {
        {"a count the file holds", 5000, 5000 * line + 100, 5000},
        {"a file exactly long enough", 5000, 5000 * line, 5000},
        {"one byte short", 5000, 5000 * line - 1, 0},
        {"10^9 records in 2 KB", 1000000000, 2048, 0},
        {"the size unknown", 5000, 0, 0},
        {"no records", 0, 2048, 0},
        {"a negative count", -5, 2048, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::int64_t> table;
        ReserveForCount(table, c.count, line, c.fileBytes);
        EXPECT_EQ(table.capacity(), c.capacity) << c.what;
    }
}

TEST(TableReservationTest, ATableGrowsWithItsRecordsAndEndsWithoutSlackAtItsCount) {
    for (const long long count : {1LL, 1000LL, 1500LL, 5000LL}) {
        std::vector<std::int64_t> table;
        for (long long i = 0; i < count; ++i) {
            GrowTowards(table, count);
            table.push_back(i);
            EXPECT_LE(table.capacity(), static_cast<std::size_t>(count)) << count;
        }
        EXPECT_EQ(table.capacity(), table.size()) << count;
    }
    // A count far beyond the records claims no more than the first step's room.
    std::vector<std::int64_t> table;
    GrowTowards(table, 1000000000);
    EXPECT_EQ(table.capacity(), 1024u);
}

}  // namespace
