/*
 * Reads tables whose header ends at a line of equals signs. The calls go in order: Open,
 * SkipHeader, then NextRow with Line for the row's text, or NamesMoreThan to learn whether the
 * next row's number is above a count.
 */
#include "framework/core/ruled_table_input.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/platform/base/scratch_dir.h"

using namespace vh::framework;

namespace {

TEST(RuledTableInput, RowsFollowTheFirstRuleAndALargerMeshShowsInTheNextRow) {
    ScratchDir dir;
    WriteWholeFile(dir / "t.u05",
                   "Title\r\n==== not a rule\r\n   ==============\r\n    1    1 +1.0E+000\r\n"
                   "    2    1 +2.0E+000\r\n    3    1 +3.0E+000\r\n");
    for (const bool trimmed : {false, true}) {
        // A new reader for each pass, so that both start at the top of the file.
        RuledTableInput in(124, &kSlopeSolveTextFiles);
        ASSERT_EQ(in.Open(dir / "t.u05"), RuledFileOpen::Opened);
        if (!trimmed) {
            // Untrimmed, the indented rule is a header line like any other.
            EXPECT_EQ(in.SkipHeader(false), 0);
            continue;
        }
        ASSERT_EQ(in.SkipHeader(true), 1);
        ASSERT_EQ(in.NextRow(), 1);
        EXPECT_STREQ(in.Line(), "    1    1 +1.0E+000");
        // Each call takes a row: the second row names 2, which is more than 1, and the third names
        // 3, which is not more than 3.
        EXPECT_TRUE(in.NamesMoreThan(1));
        EXPECT_FALSE(in.NamesMoreThan(3));
        EXPECT_FALSE(in.NamesMoreThan(0));  // the end of the file
    }
}

TEST(RuledTableInput, AMissingFileIsToldFromOneThatCannotBeOpened) {
    ScratchDir dir;
    RuledTableInput in(124, &kSlopeSolveTextFiles);
    EXPECT_EQ(in.Open(dir / "absent.h00"), RuledFileOpen::NotFound);
    EXPECT_EQ(in.Open(""), RuledFileOpen::NotFound);
    // The reader that failed to open twice is used again, so a failure does not spoil it.
    WriteWholeFile(dir / "Dam.H00", "==============\r\n");
    EXPECT_EQ(in.Open(dir / "dam.h00"), RuledFileOpen::Opened);  // another case of the same name
    EXPECT_EQ(in.SkipHeader(false), 1);
}

}  // namespace
