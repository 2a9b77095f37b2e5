// The rows of the stress data file: the node's condition code is read by position, whatever its blanks,
// a code that holds more digits than its fields is not whole, and a water-table segment row is held to its
// number; an element's fill or excavation step says at which steps it is present, whatever number a
// file gives it.
#include "stress/files/stress_data_layout.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vh::stress;

namespace {

TEST(StressDataLayoutTest, TheNodeCodeIsReadByPosition) {
    struct Case {
        const char* row;
        float version;
        int read, xType, xFunction, yType, yFunction, rotation;
        bool whole;
    };
    const Case cases[] = {
        {"     1 +1.0000e+000 +2.0000e+000 +0.0000e+000 +0.0000e+000 1050020", 4.23f, 10, 1, 5, 0, 2, 0,
         true},
        {"     1 +1.0000e+000 +2.0000e+000 +0.0000e+000 +0.0000e+000 1 05 0 02 0", 4.23f, 10, 1, 5, 0, 2, 0,
         true},
        {"     1 +1.0000e+000 +2.0000e+000 +0.0000e+000 +0.0000e+000 3991991", 4.23f, 10, 3, 99, 1, 99, 1,
         true},
        // Function 100 in x shifts every digit after it.
        {"     1 +1.0000e+000 +2.0000e+000 +0.0000e+000 +0.0000e+000 11000011", 4.23f, 10, 1, 10, 0, 0, 1,
         false},
        {"     1 +1.0000e+000 +2.0000e+000 +0.0000e+000 +0.0000e+000 105002", 4.23f, 9, 1, 5, 0, 2, 0, false},
        // Before version 4 a real stands before a code without the rotation digit.
        {"     1 +1.0000e+000 +2.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 405302", 3.9f, 9, 4, 5, 3,
         2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        StressNodeRow row;
        EXPECT_EQ(ParseStressNode(c.row, c.version, row), c.read);
        EXPECT_EQ(row.xType, c.xType);
        EXPECT_EQ(row.xFunction, c.xFunction);
        EXPECT_EQ(row.yType, c.yType);
        EXPECT_EQ(row.yFunction, c.yFunction);
        EXPECT_EQ(row.fixedRotation, c.rotation);
        EXPECT_EQ(StressNodeCodeIsWhole(c.row, c.version), c.whole);
    }
}

// A water-table segment is the segment its number says: one left out or repeated would join the line's
// points to the wrong neighbours. Earlier files are read as before, their leading number passed over.
TEST(StressDataLayoutTest, AWaterTableSegmentIsReadOnlyInItsPlace) {
    struct Case {
        const char* row;
        float version;
        long long index;
        int read;
    };
    const Case cases[] = {
        {"     2 +1.0000e+001 +8.0000e+000 +2.0000e+001 +7.0000e+000", 4.23f, 2, 4},
        {"     3 +1.0000e+001 +8.0000e+000 +2.0000e+001 +7.0000e+000", 4.23f, 2, 0},
        {"     1 +1.0000e+001 +8.0000e+000 +2.0000e+001 +7.0000e+000", 4.23f, 2, 0},
        {"     2 +1.0000e+001 +8.0000e+000 +2.0000e+001", 4.23f, 2, 3},
        {" +1.0000e+001 +8.0000e+000 +2.0000e+001 +7.0000e+000", 4.23f, 2, 0},
        {"     1 +1.0000e+001 +8.0000e+000 +2.0000e+001 +7.0000e+000", 3.9f, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        StressSegmentRow row;
        EXPECT_EQ(ParseStressSegment(c.row, c.version, c.index, row), c.read);
        if (c.read == 4) {
            EXPECT_EQ(row.x1, 10.0f);
            EXPECT_EQ(row.y2, 7.0f);
        }
    }
    const std::string written = FormatStressSegment(2, {10.0f, 8.0f, 20.0f, 7.0f});
    StressSegmentRow back;
    EXPECT_EQ(ParseStressSegment(written.c_str(), kStressDataFileVersion, 2, back), 4);
}

TEST(StressDataLayoutTest, RowsWriteWhatTheirParsersRead) {
    StressNodeRow node;
    node.number = 12;
    node.x = 1.5f;
    node.xType = 2;
    node.xFunction = 7;
    node.yType = 3;
    node.yFunction = 42;
    node.fixedRotation = 1;
    EXPECT_EQ(FormatStressNode(node), "    12 +1.5000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 2073421");
    StressElementRow element;
    element.number = 999999;
    for (int k = 0; k < 4; ++k) element.nodes[k] = 999990 + k;
    element.material = 3;
    element.integrationOrder = 9;
    element.thickness = 1.0f;
    element.xInfinity = -1;
    element.fillStep = -12;
    const std::string line = FormatStressElement(element);
    // The longest row a file holds, of six-digit numbers.
    EXPECT_LE(static_cast<int>(line.size()), kStressDataFileLineChars);
    StressElementRow back;
    EXPECT_EQ(ParseStressElement(line.c_str(), back), 15);
    EXPECT_EQ(back.fillStep, -12);
    EXPECT_EQ(back.xInfinity, -1);
    EXPECT_EQ(back.nodes[3], 999993);
}

TEST(StressDataLayoutTest, AnElementIsPresentFromItsFillStepAndBeforeItsExcavationStep) {
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t fillStep;
        int step;
        bool present;
    };
    const Case cases[] = {
        {0, -1, true},
        {0, 7, true},
        {3, -1, false},
        {3, 2, false},
        {3, 3, true},
        {3, 4, true},
        {-3, -1, true},
        {-3, 2, true},
        {-3, 3, false},
        {-3, 8, false},
        // Steps no problem reaches: the element is never placed, or never removed.
        {kMost, kMost - 1, false},
        {kLeast, kMost, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fill " << c.fillStep << " step " << c.step);
        EXPECT_EQ(IsStressElementPresentAtStep(c.fillStep, c.step), c.present);
    }
}

}  // namespace
