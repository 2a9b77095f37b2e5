// The POLE, FLUX, qBOUNDARY and MATLCOLOR rows as the seepage and thermal CONTOUR programs read them: the
// values in their places, a segment's owner number skipped, and a short row counted short so that the
// reader refuses it.
#include "framework/core/mesh_section_rows.h"

#include <gtest/gtest.h>

using namespace vh::framework;

namespace {

TEST(MeshSectionRowsTest, RowsAsWrittenAndCutShort) {
    float x = 0.0f, y = 0.0f;
    EXPECT_EQ(ParseMeshRealPair(" +1.5000e+000 -2.2500e+001", x, y), 2);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, -22.5f);
    EXPECT_EQ(ParseMeshRealPair(" +1.5000e+000", x, y), 1);

    std::int32_t number = 0;
    long long segments = 0;
    EXPECT_EQ(ParseMeshFluxSectionRow("     3     2", number, segments), 2);
    EXPECT_EQ(number, 3);
    EXPECT_EQ(segments, 2);
    // Read as a 32-bit count, 2^32 + 1 segments came back as 1 and the reader took one segment row.
    EXPECT_EQ(ParseMeshFluxSectionRow("     3 4294967297", number, segments), 2);
    EXPECT_EQ(segments, 4294967297LL);

    MeshSegmentRow segment;
    EXPECT_EQ(ParseMeshSegmentRow("     3 +1.0000e+000 +2.0000e+000 +3.0000e+000 +4.0000e+000", segment), 4);
    EXPECT_EQ(segment.x1, 1.0f);
    EXPECT_EQ(segment.y1, 2.0f);
    EXPECT_EQ(segment.x2, 3.0f);
    EXPECT_EQ(segment.y2, 4.0f);
    MeshSegmentRow shortSegment;
    EXPECT_EQ(ParseMeshSegmentRow("     3 +1.0000e+000 +2.0000e+000 +3.0000e+000", shortSegment), 3);

    MeshEdgeBoundaryRow edge;
    EXPECT_EQ(ParseMeshEdgeBoundaryRow("    12    13     4     0 -2.5000e-001     2     7", edge), 7);
    EXPECT_EQ(edge.node1, 12);
    EXPECT_EQ(edge.node2, 13);
    EXPECT_EQ(edge.element1, 4);
    EXPECT_EQ(edge.element2, 0);
    EXPECT_EQ(edge.value, -0.25f);
    EXPECT_EQ(edge.boundaryFunction, 2);
    EXPECT_EQ(edge.modifierFunction, 7);
    MeshEdgeBoundaryRow shortEdge;
    EXPECT_EQ(ParseMeshEdgeBoundaryRow("    12    13     4     0 -2.5000e-001     2", shortEdge), 6);

    MeshColourRow colour;
    EXPECT_EQ(ParseMeshColourRow("     2   128   255    64", colour), 4);
    EXPECT_EQ(colour.number, 2);
    EXPECT_EQ(colour.red, 128);
    EXPECT_EQ(colour.green, 255);
    EXPECT_EQ(colour.blue, 64);
}

}  // namespace
