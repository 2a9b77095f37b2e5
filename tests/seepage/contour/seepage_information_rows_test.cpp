// The rows View Information lists in Wendal CONTOUR: each caption over the result word or integration-point
// quantity it names, every value as "%11.4e" with three exponent digits.
#include "seepage/contour/seepage_information_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/string_table.h"
#include "seepage/contour/seepage_step_results.h"

extern const vh::StringTable g_wendal3StringTable;

using namespace vh::seepage;
using vh::contourcore::GaussPointBlock;
using vh::contourcore::ResultNode;
using vh::contourcore::ResultProblem;

namespace {

class SeepageInformationRows : public ::testing::Test {
  protected:
    // The string table is state shared by the whole process, so it is set before each test and
    // cleared after it. The expected captions below are those found with this table active.
    void SetUp() override { vh::SetActiveStringTable(&g_wendal3StringTable); }
    void TearDown() override { vh::SetActiveStringTable(nullptr); }
};

TEST_F(SeepageInformationRows, NodeRowsTakeTheWordEachGraphQuantityTakes) {
    ResultProblem p;
    p.nodes = {ResultNode{1, 0, 0}, ResultNode{2, -1.5f, 1e5f}};
    p.nodes[1].primaryValue = -12.25f;
    // The values lie beside the nodes, index for index, so the vector needs two entries before
    // entry 1 can be written.
    FieldOf(p).nodeValues.resize(2);
    // Word w holds 100 (w + 1), so each row names its word.
    for (int w = 0; w < vh::contourcore::kNodeValueSlots; ++w)
        FieldOf(p).nodeValues[1].values[w] = 100.0f * (w + 1);
    // The first three rows come from the node itself, the others from its words. The listing jumps
    // from 500 to 800, so words 5 and 6 (600 and 700) have no row.
    const std::vector<std::string> expected = {
        "X-Coordinate\t-1.5000e+000",      "Y-Coordinate\t1.0000e+005",
        "Total Head\t-1.2250e+001",        "Pressure\t1.0000e+002",
        "Pressure Head\t2.0000e+002",      "Boundary Flux\t3.0000e+002",
        "X-Velocity\t4.0000e+002",         "Y-Velocity\t5.0000e+002",
        "XY-Velocity\t8.0000e+002",        "X-Gradient\t9.0000e+002",
        "Y-Gradient\t1.0000e+003",         "XY-Gradient\t1.1000e+003",
        "X-Conductivity\t1.2000e+003",     "Y-Conductivity\t1.3000e+003",
        "Vol. Water Content\t1.4000e+003", "Vol. W.C. Fn. Slope\t1.5000e+003",
    };
    // The node argument is a zero-based index: 1 is the second node, and 2 is already past the
    // end.
    EXPECT_EQ(SeepageNodeInformationRows(p, 1), expected);
    EXPECT_TRUE(SeepageNodeInformationRows(p, 2).empty());
    EXPECT_TRUE(SeepageNodeInformationRows(p, -1).empty());
    // A node the results do not reach lists zeros.
    FieldOf(p).nodeValues.resize(1);
    // Row 3 is the first that needs a word; the node itself still exists, so the list is not
    // empty.
    EXPECT_EQ(SeepageNodeInformationRows(p, 1)[3], "Pressure\t0.0000e+000");
}

TEST_F(SeepageInformationRows, PointRowsTakeTheirQuantityOfTheChosenPoint) {
    GaussPointBlock block;
    ASSERT_TRUE(block.Allocate(4, 6, kSeepageGaussQuantities));
    for (int q = 0; q < kSeepageGaussQuantities; ++q) {
        // The whole part gives the quantity and the tenths the point: quantity 3 at point index 2
        // holds -4.2.
        for (int p = 0; p < vh::contourcore::kGaussBlockPoints; ++p) block.At(5, q, p) = -(q + 1) - 0.1f * p;
    }
    // Rows do not follow storage order: the conductivities, quantities 1 and 2, come after the
    // gradients.
    const std::vector<std::string> expected = {
        "Pressure\t-1.2000e+000",
        "X-Velocity\t-4.2000e+000",
        "Y-Velocity\t-5.2000e+000",
        "XY-Velocity\t-6.2000e+000",
        "X-Gradient\t-7.2000e+000",
        "Y-Gradient\t-8.2000e+000",
        "XY-Gradient\t-9.2000e+000",
        "X-Conductivity\t-2.2000e+000",
        "Y-Conductivity\t-3.2000e+000",
        "Vol. Water Content\t-1.0200e+001",
        "Vol. W.C. Fn. Slope\t-1.1200e+001",
    };
    // Points are numbered from 1 here but from 0 in the block, so point 3 reads index 2 and gives
    // the .2 endings.
    EXPECT_EQ(SeepageElementInformationRows(block, 5, 3), expected);
    EXPECT_EQ(SeepageElementInformationRows(block, 5, 9)[0], "Pressure\t-1.8000e+000");
    // Both numbers lie just outside the range, 0 below the first point and 10 above the last.
    for (int point : {0, 10}) EXPECT_TRUE(SeepageElementInformationRows(block, 5, point).empty()) << point;
    EXPECT_TRUE(SeepageElementInformationRows(block, 7, 1).empty());  // not in the block
}

}  // namespace
