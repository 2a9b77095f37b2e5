// The NODE, ELEMENT and ANALYSIS rows of the seepage and stress data files as the mesh imports of other
// products read them: the packed digit groups are taken by position, each file version in its layout.
#include "framework/core/mesh_file_rows.h"

#include <gtest/gtest.h>

using namespace vh::framework;

namespace {

TEST(MeshFileRowsTest, SeepageNodeRowsOfEitherLayout) {
    struct Case {
        const char* text;
        float version;
        int read;
        SeepageNodeRow expected;
    };
    // The token 105120 splits into type 1, function 05, review 1 and modifier function 20, and
    // 200003 into 2, 00, 0 and 03. Five leading numbers, four groups and the concentration make 10
    // values; in the old layout the extra real takes the place of the concentration in that count.
    // The last row breaks off after two values, and its other fields must equal those of a row
    // given just these two.
    const Case cases[] = {
        {"     7 +1.0000e+000 +2.0000e+000 +0.0000e+000 +1.0000e+001 105120 +3.5000e-001",
         4.23f,
         10,
         {7, 1.0f, 2.0f, 0.0f, 10.0f, 0.0f, 1, 5, 1, 20, 0.35f}},
        // Before version 4: a real before the token, no concentration.
        {"     7 +1.0000e+000 +2.0000e+000 +0.0000e+000 +1.0000e+001 +7.0000e+000 200003",
         3.0f,
         10,
         {7, 1.0f, 2.0f, 0.0f, 10.0f, 7.0f, 2, 0, 0, 3, 0.0f}},
        {"     7 +1.0000e+000", 4.23f, 2, {7, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SeepageNodeRow row;
        EXPECT_EQ(ParseSeepageNodeRow(c.text, c.version, row), c.read);
        EXPECT_EQ(row.number, c.expected.number);
        EXPECT_EQ(row.x, c.expected.x);
        EXPECT_EQ(row.y, c.expected.y);
        EXPECT_EQ(row.boundaryValue, c.expected.boundaryValue);
        EXPECT_EQ(row.unused, c.expected.unused);
        EXPECT_EQ(row.boundaryType, c.expected.boundaryType);
        EXPECT_EQ(row.boundaryFunction, c.expected.boundaryFunction);
        EXPECT_EQ(row.review, c.expected.review);
        EXPECT_EQ(row.modifierFunction, c.expected.modifierFunction);
        EXPECT_EQ(row.concentration, c.expected.concentration);
    }
}

TEST(MeshFileRowsTest, StressNodeRowsOfEitherLayout) {
    struct Case {
        const char* text;
        float version;
        int read;
        StressNodeRow expected;
    };
    // The seven digits are one for the X type, two for its function, one for the Y type, two for
    // its function and one for the rotation. So 0002111 gives 0, 00, 2, 11 and 1; read as a plain
    // number it would lose its leading zeros and every group would shift.
    const Case cases[] = {
        // X type 1 with function 5, Y type 0 with function 2, no fixed rotation: by position, never by
        // blanks.
        {"     1 +0.0000e+000 +4.0000e+000 +1.0000e-002 +0.0000e+000 1050020",
         4.2f,
         10,
         {1, 0.0f, 4.0f, 0.01f, 0.0f, 1, 5, 0, 2, 0}},
        {"     2 +5.0000e+000 +0.0000e+000 +0.0000e+000 -3.0000e+000 0002111",
         4.0f,
         10,
         {2, 5.0f, 0.0f, 0.0f, -3.0f, 0, 0, 2, 11, 1}},
        // Before version 4: a real before the token, which has no rotation digit.
        {"     3 +1.0000e+000 +1.0000e+000 +2.0000e+000 +0.0000e+000 +9.0000e+000 301000",
         3.0f,
         9,
         {3, 1.0f, 1.0f, 2.0f, 0.0f, 3, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StressNodeRow row;
        // The old layout yields 9 and not 10 because it has no rotation digit and its extra real
        // is passed over without being counted, unlike in seepage rows, where that real is kept
        // and counted.
        EXPECT_EQ(ParseStressNodeRow(c.text, c.version, row), c.read);
        EXPECT_EQ(row.number, c.expected.number);
        EXPECT_EQ(row.y, c.expected.y);
        EXPECT_EQ(row.xAction, c.expected.xAction);
        EXPECT_EQ(row.yAction, c.expected.yAction);
        EXPECT_EQ(row.xType, c.expected.xType);
        EXPECT_EQ(row.xFunction, c.expected.xFunction);
        EXPECT_EQ(row.yType, c.expected.yType);
        EXPECT_EQ(row.yFunction, c.expected.yFunction);
        EXPECT_EQ(row.fixedRotation, c.expected.fixedRotation);
    }
}

TEST(MeshFileRowsTest, EveryProductsNodeRowStartsWithNumberAndCoordinates) {
    for (const char* text : {"    12 +1.5000e+000 -2.0000e+000 +0.0000e+000 +1.0000e+001 105120 +3.5000e-001",
                             "    12 +1.5000e+000 -2.0000e+000 +0.0000e+000 +0.0000e+000 1050020",
                             "    12 +1.5000e+000 -2.0000e+000 -2.0000e+000 101001 -2.5000e+000"}) {
        SCOPED_TRACE(text);
        MeshNodeHead head;
        // The result 3 stands for the number and the two coordinates. Whatever follows is left
        // unread, so the same call serves rows whose later columns differ.
        EXPECT_EQ(ParseMeshNodeHead(text, head), 3);
        EXPECT_EQ(head.number, 12);
        EXPECT_EQ(head.x, 1.5f);
        EXPECT_EQ(head.y, -2.0f);
    }
}

TEST(MeshFileRowsTest, ElementRowsOfEveryProductAndTheirWrittenForm) {
    const char* seepage =
        "     2     6     5     2     3    11    12    13    14     2     9 +5.0000e-001  -1   1";
    MeshElementRow row;
    // The 14 values are the element number, eight nodes, material, integration order, thickness
    // and the two infinity flags.
    ASSERT_EQ(ParseMeshElementRow(seepage, row), 14);
    EXPECT_EQ(row.number, 2);
    EXPECT_EQ(row.nodes[0], 6);
    EXPECT_EQ(row.nodes[7], 14);
    EXPECT_EQ(row.material, 2);
    EXPECT_EQ(row.integrationOrder, 9);
    EXPECT_EQ(row.thickness, 0.5f);
    EXPECT_EQ(row.xInfinity, -1);
    EXPECT_EQ(row.yInfinity, 1);
    char written[160];
    FormatMeshElementRow(row, written, sizeof written);
    // The written row has to match the input to the last blank, so this also fixes the column
    // widths. No column is written for the fill step that the row lacks.
    EXPECT_STREQ(written, seepage);

    // A stress row carries the fill step as a fifteenth value. Its four unused node places hold
    // zeros and still count as read.
    MeshElementRow stress;
    EXPECT_EQ(
        ParseMeshElementRow(
            "     1     1     2     3     4     0     0     0     0     3     4 +1.0000e+000   0   0     7",
            stress),
        15);
    EXPECT_EQ(stress.fillStep, 7);
    MeshElementRow cut;
    // A row that ends after the material returns 10: the number, eight nodes and the material.
    // Callers can tell from the count how far the row went.
    EXPECT_EQ(ParseMeshElementRow("     1     1     2     3     4     0     0     0     0     3", cut), 10);
}

TEST(MeshFileRowsTest, AnalysisHeadAndKeywordCounts) {
    MeshAnalysisHead head;
    // Three of the five columns are read, the last one being the unit weight of water; the two
    // behind it are ignored.
    EXPECT_EQ(ParseMeshAnalysisHead("     4     1 +9.8070e+000     1     0", head), 3);
    EXPECT_EQ(head.kind, 4);
    EXPECT_EQ(head.unitWeightOfWater, 9.807f);
    long long count = -1;
    EXPECT_TRUE(ScanKeywordCount("NODE         121", count));
    EXPECT_EQ(count, 121);
    EXPECT_FALSE(ScanKeywordCount("NODE", count));
    // Written keyword lines read back, a count too wide for its five columns whole.
    EXPECT_EQ(FormatKeywordCount("ELEMENT", 7), " ELEMENT        7");
    // The keyword is padded to eleven columns after the leading blank and the count is
    // right-aligned in five. The seven digits here run past that width instead of being cut.
    EXPECT_EQ(FormatKeywordCount("qBOUNDARY", 1234567), " qBOUNDARY  1234567");
    // The scan accepts the leading blank that the formatter writes, as well as a keyword at the
    // very start of the line as above.
    EXPECT_TRUE(ScanKeywordCount(FormatKeywordCount("qBOUNDARY", 1234567).c_str(), count));
    EXPECT_EQ(count, 1234567);
    EXPECT_EQ(FormatKeywordLine("TITLE"), " TITLE");
    const std::string fileInfo = FormatFileInfoRow("WENDAL", 4.23f);
    EXPECT_EQ(fileInfo, " WENDAL 4.23");
    float version = 0.0f;
    EXPECT_EQ(ParseFileInfoVersion(fileInfo.c_str(), version), 1);
    EXPECT_EQ(version, 4.23f);
    // A row with a name but no version must give some result other than 1, so callers should
    // compare with 1 and not test for zero.
    EXPECT_NE(ParseFileInfoVersion(" WENDAL", version), 1);
}

TEST(MeshFileRowsTest, RecordNumbersGrowWithTheRecordsRead) {
    // With a single record read, 65'536 is the highest number that passes. More records read raise
    // the bound, so 400'000 is accepted after 100'000 of them, but a number above
    // kMaxMeshFileRecords is refused even when that many have been read.
    EXPECT_TRUE(RecordNumberFitsRecordsRead(65'536, 1));
    EXPECT_FALSE(RecordNumberFitsRecordsRead(65'537, 1));
    EXPECT_TRUE(RecordNumberFitsRecordsRead(400'000, 100'000));
    EXPECT_FALSE(RecordNumberFitsRecordsRead(kMaxMeshFileRecords + 1, kMaxMeshFileRecords));
}

}  // namespace
