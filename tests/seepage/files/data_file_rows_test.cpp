// Every row the seepage data file is saved with reads back through its parser to the values written, and
// the packed node token keeps its digit groups apart even where a function number has one digit.
#include "seepage/files/data_file_rows.h"

#include <gtest/gtest.h>

using namespace vh::seepage;

namespace {

// Saves each kind of seepage data file row as text and parses that text back, so the writer and
// the parser are held to one layout. A row struct or loose values go to a format function, its
// text goes straight to the matching parse function, and the parser's return value is compared
// with the number of values the row carries. Chosen members are then compared with what was
// written. Node rows, density rows and function headers are also compared with literal text, which
// catches a layout change made on both sides alike.
TEST(SeepageDataFileRowsTest, EachRowReadsBackAsWritten) {
    SeepageNodeRow node;
    node.number = 12;
    node.x = 1.5f;
    node.y = -2.25f;
    node.z = 3.0f;
    node.boundaryValue = 10.0f;
    node.boundaryType = 2;
    node.boundaryFunction = 5;
    node.review = 1;
    node.modifierFunction = 37;
    node.concentration = 0.35f;
    const std::string nodeText = FormatSeepageNodeRow(node);
    // The token 205137 packs four values as 2, 05, 1 and 37: boundary type, boundary function,
    // review and modifier function. The function number 5 is padded to two digits; without the
    // zero the digits after it would shift into the wrong groups.
    EXPECT_EQ(nodeText, "    12 +1.5000e+000 -2.2500e+000 +3.0000e+000 +1.0000e+001 205137 +3.5000e-001");
    SeepageNodeRow nodeBack;
    // The count is 10 though the text has only seven columns, because the packed token yields four
    // values. The concentration is the tenth.
    EXPECT_EQ(ParseSeepageNodeRow(nodeText.c_str(), vh::framework::kSeepageNodeConcentrationSince, nodeBack),
              10);
    EXPECT_EQ(nodeBack.boundaryType, 2);
    EXPECT_EQ(nodeBack.boundaryFunction, 5);
    EXPECT_EQ(nodeBack.review, 1);
    EXPECT_EQ(nodeBack.modifierFunction, 37);
    // Exact comparison of floats works here because the text keeps five significant digits and
    // 0.35 needs only two. A test value with more digits than that would come back rounded.
    EXPECT_EQ(nodeBack.concentration, 0.35f);

    // The row structs from here on are filled by position, so the order of their members matters:
    // 365 lands in view and the final 2 in sortDirection.
    const SeepageAnalysisRow analysis{1, 365, 9.807f, 1, 2};
    SeepageAnalysisRow analysisBack;
    EXPECT_EQ(ParseSeepageAnalysisRow(FormatSeepageAnalysisRow(analysis).c_str(), analysisBack), 5);
    EXPECT_EQ(analysisBack.view, 365);
    EXPECT_EQ(analysisBack.unitWeightOfWater, 9.807f);
    EXPECT_EQ(analysisBack.sortDirection, 2);

    const SeepageConvergeRow converge{25, 0.5f, 2.0f, 1.1f, 0.0001f};
    SeepageConvergeRow convergeBack;
    EXPECT_EQ(ParseSeepageConvergeRow(FormatSeepageConvergeRow(converge).c_str(), convergeBack), 5);
    EXPECT_EQ(convergeBack.maxIterations, 25);
    EXPECT_EQ(convergeBack.minConductivityChange, 0.0001f);

    const SeepageTimeLine time{3, 0.0f, 1.0f, 100.0f, 1.5f, 3, 1, 2};
    SeepageTimeLine timeBack;
    // The eight values are the members of the struct. The label TIME handed to the formatter is
    // not counted among them.
    EXPECT_EQ(ParseSeepageTimeLine(FormatSeepageTimeLine("TIME", time).c_str(), timeBack), 8);
    EXPECT_EQ(timeBack.count, 3);
    EXPECT_EQ(timeBack.expansionFactor, 1.5f);
    EXPECT_EQ(timeBack.saveMultiplesOf, 2);

    SeepageTimeRow stepBack;
    EXPECT_EQ(ParseSeepageTimeRow(FormatSeepageTimeRow({2, 1.5f, 2.5f, 1}).c_str(), stepBack), 4);
    EXPECT_EQ(stepBack.step, 2);
    EXPECT_EQ(stepBack.elapsedTime, 2.5f);
    EXPECT_EQ(stepBack.save, 1);

    SeepageMaterialRow materialBack;
    EXPECT_EQ(ParseSeepageMaterialRow(FormatSeepageMaterialRow({4, 2, 3, 0.5f, 30.0f}).c_str(), materialBack),
              5);
    EXPECT_EQ(materialBack.waterContentFunction, 3);
    EXPECT_EQ(materialBack.conductivityDirection, 30.0f);

    std::int32_t number = 0, segments = 0;
    float head = 0.0f;
    EXPECT_EQ(
        ParseSeepageWaterTableRow(FormatSeepageWaterTableRow(6, 2, -4.5f).c_str(), number, segments, head),
        3);
    EXPECT_EQ(number, 6);
    EXPECT_EQ(segments, 2);
    EXPECT_EQ(head, -4.5f);

    SeepageSegmentRow segmentBack;
    // The number 6 goes to the formatter, but the parser returns only the four coordinates. They
    // are all different, so x2 reading 3 shows that the third one landed in its place.
    EXPECT_EQ(
        ParseSeepageSegmentRow(FormatSeepageSegmentRow(6, {1.0f, 2.0f, 3.0f, 4.0f}).c_str(), segmentBack), 4);
    EXPECT_EQ(segmentBack.x2, 3.0f);

    SeepageEdgeBoundaryRow edgeBack;
    EXPECT_EQ(ParseSeepageEdgeBoundaryRow(FormatSeepageEdgeBoundaryRow({12, 13, 4, 0, -0.25f, 2, 7}).c_str(),
                                          edgeBack),
              7);
    EXPECT_EQ(edgeBack.node2, 13);
    EXPECT_EQ(edgeBack.value, -0.25f);
    EXPECT_EQ(edgeBack.modifierFunction, 7);

    SeepageColourRow colourBack;
    EXPECT_EQ(ParseSeepageColourRow(FormatSeepageColourRow({2, 128, 255, 64}).c_str(), colourBack), 4);
    EXPECT_EQ(colourBack.blue, 64);

    float concentration = 0.0f, density = 0.0f;
    const std::string densityText = FormatSeepageDensityRow(2.0f, 1.025f);
    EXPECT_EQ(densityText, "+2.0000e+000 +1.0250e+000");
    EXPECT_EQ(ParseSeepageRealPair(densityText.c_str(), concentration, density), 2);
    EXPECT_EQ(density, 1.025f);
}

// Each layout of a function's header line: every field written is read back into its own place.
TEST(SeepageDataFileRowsTest, FunctionHeadersOfEachLayoutReadBackAsWritten) {
    SeepageFunctionHeader written;
    written.number = 3;
    written.pointCount = 12;
    written.baseType = 4;
    written.option = 1;
    written.fitWeight = 0.25f;
    written.exponent = 1.5f;
    written.cycle = 1;
    written.estimatePoints = 20;
    written.estimateMinPressure = -100.0f;
    written.estimateMaxPressure = 0.01f;
    written.estimateWaterContentFunction = 2;
    // The same header is written in each layout, and a layout leaves out the fields it has no
    // column for. Plain holds 4 values, Conductivity appends the four estimate fields to make 8,
    // and Boundary puts the base type and option before the fit weight and the cycle at the end,
    // which makes 7.
    const struct {
        SeepageFunctionLayout layout;
        const char* text;
        int values;
    } cases[] = {
        {SeepageFunctionLayout::Plain, "     3    12 +2.5000e-001 +1.5000e+000", 4},
        {SeepageFunctionLayout::Conductivity,
         "     3    12 +2.5000e-001 +1.5000e+000    20 -1.0000e+002 +1.0000e-002     2", 8},
        {SeepageFunctionLayout::Boundary, "     3    12     4     1 +2.5000e-001 +1.5000e+000     1", 7},
    };
    for (const auto& c : cases) {
        const std::string text = FormatSeepageFunctionHeader(c.layout, written);
        EXPECT_EQ(text, c.text);
        // A fresh header for each layout, so a field left unread cannot pass on the value of the
        // layout before.
        SeepageFunctionHeader back;
        ASSERT_EQ(ParseSeepageFunctionHeader(text.c_str(), c.layout, back), c.values) << c.text;
        EXPECT_EQ(back.number, 3);
        EXPECT_EQ(back.pointCount, 12);
        EXPECT_EQ(back.fitWeight, 0.25f);
        EXPECT_EQ(back.exponent, 1.5f);
        if (c.layout == SeepageFunctionLayout::Conductivity) {
            EXPECT_EQ(back.estimatePoints, 20);
            EXPECT_EQ(back.estimateMinPressure, -100.0f);
            EXPECT_EQ(back.estimateMaxPressure, 0.01f);
            EXPECT_EQ(back.estimateWaterContentFunction, 2);
        }
        if (c.layout == SeepageFunctionLayout::Boundary) {
            EXPECT_EQ(back.baseType, 4);
            EXPECT_EQ(back.option, 1);
            EXPECT_EQ(back.cycle, 1);
        }
    }
}

}  // namespace
