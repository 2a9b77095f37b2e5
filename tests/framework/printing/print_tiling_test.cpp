// The sheets of a printed area: how many, in which order, and what each shows.
#include "framework/printing/print_tiling.h"

#include <gtest/gtest.h>

namespace vh::framework {
namespace {

// The sheet height is negative because y grows upwards. The small area is 400 wide and 200 high on
// a 1000 x 1000 sheet, so its margins are 300 and 400 and its origin is (100 - 300, -500 + 1000 -
// 400) = (-200, 100). A direction that needs more than one sheet is not centred. The origin's y
// marks the top of the full sheet even where the clip ends lower, as with 600 against -200.
TEST(PrintTiling, SheetsGoRowByRowFromTheBottomEachClippedToTheArea) {
    struct Case {
        const char* name;
        Point p1, p2;
        int sw, sh;
        std::vector<PrintSheet> sheets;
    } cases[] = {
        {"one sheet wide, two high: the lower sheet first",
         {0, -2000},
         {1000, 0},
         1000,
         -1000,
         {{{0, -2000, 1000, -1000}, {0, -1000}, true}, {{0, -1000, 1000, 0}, {0, 0}, true}}},
        {"a small area is centred on its one sheet",
         {100, -500},
         {500, -300},
         1000,
         -1000,
         {{{100, -500, 500, -300}, {100 - 300, -500 + 1000 - 400}, true}}},
        {"corners in any order; two across, the last sheet cut at the area's right edge",
         {1500, -200},
         {0, -1400},
         1000,
         -1000,
         {{{0, -1400, 1000, -400}, {0, -400}, false},
          {{1000, -1400, 1500, -400}, {1000, -400}, true},
          {{0, -400, 1000, -200}, {0, 600}, false},
          {{1000, -400, 1500, -200}, {1000, 600}, true}}},
        {"a narrow, tall area is centred across and tiled upwards",
         {0, 0},
         {400, 1500},
         1000,
         -1000,
         {{{0, 0, 400, 1000}, {-300, 1000}, true}, {{0, 1000, 400, 1500}, {-300, 2000}, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PrintSheet> sheets = TilePrintArea(c.p1, c.p2, c.sw, c.sh);
        ASSERT_EQ(sheets.size(), c.sheets.size());
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(sheets[i].clip, c.sheets[i].clip);
            EXPECT_EQ(sheets[i].origin, c.sheets[i].origin);
            EXPECT_EQ(sheets[i].endsRow, c.sheets[i].endsRow);
        }
        // The differences are negative when the corners are swapped, as in the third case with
        // -1500 and -1200, and the count must still be 4.
        EXPECT_EQ(CountPrintSheets(c.p2.x - c.p1.x, c.p2.y - c.p1.y, c.sw, c.sh),
                  static_cast<int>(c.sheets.size()));
    }
}

TEST(PrintTiling, AnAreaOfNoWidthOrASheetOfNoSizeHasNoSheets) {
    EXPECT_TRUE(TilePrintArea({0, 0}, {0, 500}, 1000, -1000).empty());
    EXPECT_TRUE(TilePrintArea({0, 0}, {500, 500}, 0, -1000).empty());
    EXPECT_EQ(CountPrintSheets(500, 500, 0, -1000), 0);
    // One unit over two sheets needs a third: 2001 / 1000 rounds up to 3 across, and a height of
    // 10 takes one row.
    EXPECT_EQ(CountPrintSheets(2001, -10, 1000, -1000), 3);
}

}  // namespace
}  // namespace vh::framework
