#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "contour_mesh_builder.h"
#include "contourcore/contours/level_choice.h"
#include "contourcore/contours/triangle_contours.h"
#include "contourcore/fieldcontours/element_contours.h"

using namespace vh::contourcore;
using vh::contourcore::testing::BuildRectangleMesh;
using vh::contourcore::testing::MeshShape;
using vh::contourcore::testing::TestMesh;

namespace {

struct Point2 {
    double x, y;
};

// The rectangle's part where a x + b y + c <= level, by clipping the rectangle with the half-plane.
double AreaBelow(double width, double height, double a, double b, double c, double level) {
    const std::vector<Point2> rect = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    std::vector<Point2> kept;
    auto f = [&](Point2 p) { return a * p.x + b * p.y + c - level; };
    for (std::size_t i = 0; i < rect.size(); ++i) {
        const Point2 p = rect[i], q = rect[(i + 1) % rect.size()];
        const double fp = f(p), fq = f(q);
        if (fp <= 0) kept.push_back(p);
        if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
            const double t = fp / (fp - fq);
            kept.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
        }
    }
    double area = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const Point2 p = kept[i], q = kept[(i + 1) % kept.size()];
        area += p.x * q.y - q.x * p.y;
    }
    return std::fabs(area) / 2;
}

double PolygonArea(const ShadingPolygon& polygon) {
    double area = 0;
    for (int i = 0; i < polygon.pointCount; ++i) {
        const int j = (i + 1) % polygon.pointCount;
        area += static_cast<double>(polygon.x[i]) * polygon.y[j] -
                static_cast<double>(polygon.x[j]) * polygon.y[i];
    }
    return area / 2;
}

double BandArea(const ShadingPolygonSet& band) {
    double area = 0;
    for (const ShadingPolygon& p : band) area += std::fabs(PolygonArea(p));
    return area;
}

// Sets the levels of a data range as the dialog would on opening, then generates lines and bands.
void Generate(const TestMesh& mesh, float first, float increment, int count, int shades, bool lines = true,
              bool bands = true) {
    ResetContourState();
    ContourSettings& s = g_contours.settings;
    s.dataMinimum = mesh.nodes.front().displayValue;
    s.dataMaximum = mesh.nodes.front().displayValue;
    for (const ResultNode& n : mesh.nodes) {
        s.dataMinimum = std::min(s.dataMinimum, n.displayValue);
        s.dataMaximum = std::max(s.dataMaximum, n.displayValue);
    }
    s.firstLevel = first;
    s.increment = increment;
    s.levelCount = count;
    s.shadesPerInterval = shades;
    ASSERT_EQ(GenerateContours(ContourMesh{mesh.nodes, mesh.elements, mesh.materials}, lines, bands), 1);
}

TEST(ContourGeneration, LinearFieldBandsHaveTheExactAreasOnEveryShape) {
    // Dyadic coordinates, coefficients and levels: the nodes carry the field exactly, so what is measured
    // is the contouring, not the single precision of the tables.
    constexpr double kA = 1, kB = 0.25, kC = 0.125, kWidth = 8, kHeight = 4;
    auto field = [](double x, double y) { return kA * x + kB * y + kC; };
    const struct {
        const char* name;
        MeshShape shape;
    } shapes[] = {{"quad4", MeshShape::Quad4},
                  {"quad8", MeshShape::Quad8},
                  {"tri3", MeshShape::Tri3},
                  {"tri6", MeshShape::Tri6}};
    for (const auto& c : shapes) {
        SCOPED_TRACE(c.name);
        const TestMesh mesh = BuildRectangleMesh(c.shape, 16, 8, kWidth, kHeight, 0.3, field);
        ContourLevels levels;
        levels.shadesPerInterval = 2;
        ChooseContourLevels(static_cast<float>(kC), static_cast<float>(field(kWidth, kHeight)), &levels);
        ASSERT_EQ(levels.first, 0.0f);
        ASSERT_EQ(levels.increment, 0.5f);
        Generate(mesh, levels.first, levels.increment, levels.levelCount, levels.shadesPerInterval);

        ASSERT_EQ(g_contours.lines.size(), static_cast<std::size_t>(levels.levelCount));
        for (int k = 0; k < levels.levelCount; ++k) {
            const double level = levels.first + k * static_cast<double>(levels.increment);
            for (const ContourSegment& s : g_contours.lines[k]) {
                EXPECT_NEAR(field(s.x1, s.y1), level, 2e-5) << "level " << k;
                EXPECT_NEAR(field(s.x2, s.y2), level, 2e-5) << "level " << k;
            }
            // A level strictly inside the range cuts the mesh from side to side.
            if (level > kC && level < field(kWidth, kHeight)) {
                EXPECT_FALSE(g_contours.lines[k].empty()) << k;
            }
        }

        const int bandCount = (levels.levelCount - 1) * levels.shadesPerInterval;
        ASSERT_EQ(g_contours.bands.size(), static_cast<std::size_t>(bandCount));
        const double width = static_cast<double>(levels.increment) / levels.shadesPerInterval;
        double total = 0;
        for (int b = 0; b < bandCount; ++b) {
            const double lower = levels.first + b * width, upper = lower + width;
            const double exact =
                AreaBelow(kWidth, kHeight, kA, kB, kC, upper) - AreaBelow(kWidth, kHeight, kA, kB, kC, lower);
            const double area = BandArea(g_contours.bands[b]);
            total += area;
            // Relative 1e-6; the small corner bands are held to 1e-6 of a unit area, since their points are
            // stored in single precision (good to 5e-7 near x = 8).
            EXPECT_NEAR(area, exact, 1e-6 * std::max(exact, 1.0)) << "band " << b;
            EXPECT_EQ(g_contours.bands[b].capacity(), g_contours.bands[b].size());
        }
        EXPECT_NEAR(total / (kWidth * kHeight), 1.0, 1e-6);  // every point of the mesh is shaded once
    }
}

TEST(ContourGeneration, AreaInsideACircleConvergesAtSecondOrder) {
    // f = r^2 on [-1, 1]^2: the band from 0 to L is the disc of area pi L, approached by the mesh's
    // piecewise-linear field with an error that falls by four each time the mesh is halved.
    constexpr double kLevel = 0.5;
    auto field = [](double x, double y) { return x * x + y * y; };
    std::vector<double> errors;
    for (int n : {8, 16, 32, 64}) {
        TestMesh mesh = BuildRectangleMesh(MeshShape::Quad4, n, n, 2, 2, 0.0, field);
        for (ResultNode& node : mesh.nodes) {
            node.x -= 1;
            node.y -= 1;
            node.displayValue = static_cast<float>(field(node.x, node.y));
        }
        Generate(mesh, 0, static_cast<float>(kLevel), 2, 1, false, true);
        ASSERT_EQ(g_contours.bands.size(), 1u);
        errors.push_back(std::fabs(BandArea(g_contours.bands[0]) - std::numbers::pi * kLevel));
    }
    for (std::size_t i = 1; i < errors.size(); ++i) {
        const double order = std::log2(errors[i - 1] / errors[i]);
        EXPECT_GT(order, 1.8) << "halving " << i;
        EXPECT_LT(order, 2.2) << "halving " << i;
    }
    EXPECT_LT(errors.back(), 2e-3);
}

// One quad4 element with the given corner values (corners counter-clockwise from the upper right).
TestMesh OneSquare(float v1, float v2, float v3, float v4) {
    TestMesh mesh = BuildRectangleMesh(MeshShape::Quad4, 1, 1, 2, 2, 0.0, [](double, double) { return 0.0; });
    // Node order of the builder: lower left, lower right, upper left, upper right.
    mesh.nodes[3].displayValue = v1;
    mesh.nodes[2].displayValue = v2;
    mesh.nodes[0].displayValue = v3;
    mesh.nodes[1].displayValue = v4;
    return mesh;
}

TEST(ContourGeneration, NothingIsBuiltForAFlatFieldOrTooFewLevels) {
    const struct {
        const char* name;
        TestMesh mesh;
        int count;
        bool linesExpected, bandsExpected;
    } cases[] = {
        {"flat field", OneSquare(3, 3, 3, 3), 5, false, false},
        {"range within rounding", OneSquare(3, 3.0000001f, 3, 3), 5, false, false},
        {"no levels", OneSquare(0, 1, 2, 3), 0, false, false},
        {"one level: no bands", OneSquare(0, 1, 2, 3), 1, true, false},
        {"two levels", OneSquare(0, 1, 2, 3), 2, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Generate(c.mesh, 1, 1, c.count, 1);
        EXPECT_EQ(!g_contours.lines.empty(), c.linesExpected);
        EXPECT_EQ(!g_contours.bands.empty(), c.bandsExpected);
    }
}

TEST(ContourGeneration, UnusableLevelsAreRefusedWithoutDividingByTheIncrement) {
    // Levels as a newer or damaged drawing file may carry them: nothing is built, and the run succeeds.
    const TestMesh mesh = OneSquare(0, 1, 2, 3);
    for (float increment : {0.0f, -1.0f, std::nanf(""), INFINITY}) {
        SCOPED_TRACE(increment);
        Generate(mesh, 0.5f, increment, 4, 2);
        EXPECT_TRUE(g_contours.lines.empty());
        EXPECT_TRUE(g_contours.bands.empty());
    }
    // One level needs no increment.
    Generate(mesh, 1.5f, 0.0f, 1, 1);
    ASSERT_EQ(g_contours.lines.size(), 1u);
    EXPECT_EQ(g_contours.lines[0].size(), 2u);  // two of the square's four triangles meet 1.5

    // Below the settings check the window of levels a triangle can meet never divides by a zero step.
    ContourBuildParameters p;
    p.firstLevel = 1;
    p.levelCount = 3;
    p.increment = 0;
    p.linesWanted = true;
    PrepareContourBuild(p);
    std::vector<ContourLineSet> lines(3);
    const ContourPoint triangle[3] = {{0, 0, 0, 0}, {1, 0, 2, 2}, {0, 1, 2, 2}};
    AddTriangleContourSegments(p, triangle, lines);
    for (const ContourLineSet& level : lines) EXPECT_EQ(level.size(), 1u);  // all three levels lie at 1
}

TEST(ContourGeneration, NodeValuesThatAreNotNumbersBecomeNoIndex) {
    // A damaged result file may hold nan or inf: the triangles they touch come to nothing or to the
    // outermost levels, never to an index made from NaN.
    for (float bad : {std::nanf(""), INFINITY, -INFINITY}) {
        SCOPED_TRACE(bad);
        TestMesh mesh = OneSquare(0, 1, 2, 3);
        mesh.nodes[0].displayValue = bad;
        ResetContourState();
        g_contours.settings = ContourSettings{0, 0, 3, 4, 0, 1, 0x02FFC080, 0x028080FF, 0, 2};
        ASSERT_EQ(GenerateContours(ContourMesh{mesh.nodes, mesh.elements, mesh.materials}, true, true), 1);
        EXPECT_EQ(g_contours.lines.size(), 4u);
        EXPECT_EQ(g_contours.bands.size(), 6u);
    }
}

TEST(ContourGeneration, VerticesOnALevel) {
    auto segmentsOf = [](const ContourPoint* triangle, float level) {
        int signs[3];
        ContourSegment s;
        const bool cuts = ClassifyTriangleVertices(triangle, level, signs);
        return cuts && BuildTriangleSegment(triangle, level, signs, &s) ? std::vector<ContourSegment>{s}
                                                                        : std::vector<ContourSegment>{};
    };
    const ContourPoint oneOn[3] = {{0, 0, 1, 1}, {2, 0, 0, 0}, {0, 2, 2, 2}};
    auto s = segmentsOf(oneOn, 1);
    ASSERT_EQ(s.size(), 1u);  // through the vertex on the level and the crossing of the opposite side
    EXPECT_EQ(s[0].x1, 0.0f);
    EXPECT_EQ(s[0].y1, 0.0f);
    EXPECT_FLOAT_EQ(s[0].x2, 1.0f);
    EXPECT_FLOAT_EQ(s[0].y2, 1.0f);

    const ContourPoint twoOn[3] = {{0, 0, 1, 1}, {2, 0, 1, 1}, {0, 2, 3, 3}};
    s = segmentsOf(twoOn, 1);
    ASSERT_EQ(s.size(), 1u);  // that edge
    EXPECT_EQ(s[0].x1, 0.0f);
    EXPECT_EQ(s[0].x2, 2.0f);

    const ContourPoint touching[3] = {{0, 0, 1, 1}, {2, 0, 2, 2}, {0, 2, 3, 3}};
    EXPECT_TRUE(segmentsOf(touching, 1).empty());  // touches the level and turns back
    const ContourPoint inLevel[3] = {{0, 0, 1, 1}, {2, 0, 1, 1}, {0, 2, 1, 1}};
    EXPECT_TRUE(segmentsOf(inLevel, 1).empty());
}

TEST(ContourGeneration, WholeElementsInOneBandAndValuesOnElementSides) {
    // Values 1.2 .. 1.8 between the levels 1 and 2: every triangle is stored whole, four for a quad4.
    Generate(OneSquare(1.2f, 1.4f, 1.6f, 1.8f), 0, 1, 4, 1);
    ASSERT_EQ(g_contours.bands.size(), 3u);
    EXPECT_EQ(g_contours.bands[1].size(), 4u);
    for (const ShadingPolygon& p : g_contours.bands[1]) EXPECT_EQ(p.pointCount, 3);
    EXPECT_TRUE(g_contours.bands[0].empty());
    EXPECT_TRUE(g_contours.bands[2].empty());

    // Values 0 .. 2 with a level at 1: the line at value 1 belongs to the polygons of both bands.
    Generate(OneSquare(2, 2, 0, 0), 0, 1, 3, 1);
    ASSERT_EQ(g_contours.bands.size(), 2u);
    EXPECT_NEAR(BandArea(g_contours.bands[0]), 2.0, 1e-6);
    EXPECT_NEAR(BandArea(g_contours.bands[1]), 2.0, 1e-6);
    // The lowest and highest levels lie along the bottom and top sides: each is the segment of the
    // triangle on that side, found even though the level is the end of the triangle's value range.
    ASSERT_EQ(g_contours.lines.size(), 3u);
    ASSERT_EQ(g_contours.lines[0].size(), 1u);
    EXPECT_EQ(g_contours.lines[0][0].y1, 0.0f);
    EXPECT_EQ(g_contours.lines[0][0].y2, 0.0f);
    ASSERT_EQ(g_contours.lines[2].size(), 1u);
    EXPECT_EQ(g_contours.lines[2][0].y1, 2.0f);
    EXPECT_EQ(g_contours.lines[2][0].y2, 2.0f);
    EXPECT_EQ(g_contours.lines[1].size(), 2u);  // through the centre, which lies on the level
}

TEST(ContourGeneration, OnlyContouredElementsTakePart) {
    TestMesh mesh = BuildRectangleMesh(MeshShape::Quad4, 2, 1, 4, 2, 0.0, [](double x, double) { return x; });
    mesh.materials.resize(3);
    mesh.materials[1] = mesh.materials[0];
    mesh.materials[1].number = 2;
    mesh.materials[2].number = 3;  // no model
    const struct {
        const char* name;
        int material;
        bool hidden;
        bool infinite, infiniteShown;
        bool contoured;
    } cases[] = {
        {"shown material", 2, false, false, false, true},
        {"hidden material", 2, true, false, false, false},
        {"material without a model", 3, false, false, false, false},
        {"material number beyond the table", 9, false, false, false, false},
        {"infinite element, infinite elements off", 2, false, true, false, false},
        {"infinite element, infinite elements on", 2, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mesh.elements[1].material = static_cast<std::uint8_t>(c.material);
        mesh.materials[1].hidden = c.hidden ? 1 : 0;
        mesh.elements[1].xInfinity = c.infinite ? 1 : 0;
        ResetContourState();
        g_contours.settings = ContourSettings{0, 0, 4, 5, 0, 1, 0x02FFC080, 0x028080FF, 0, 1};
        ASSERT_EQ(GenerateContours(ContourMesh{mesh.nodes, mesh.elements, mesh.materials, c.infiniteShown},
                                   true, true),
                  1);
        // The second element covers x from 2 to 4: bands 2 and 3 and the level at 3.
        EXPECT_EQ(!g_contours.bands[2].empty(), c.contoured);
        EXPECT_EQ(!g_contours.lines[3].empty(), c.contoured);
        EXPECT_FALSE(g_contours.bands[0].empty());
    }
}

TEST(ContourGeneration, QuadraticCentreStaysWithinTheNodeValues) {
    // Corners 0 and mid-sides 1: the serendipity centre would be -1/4 x 0 x 4 + 1/2 x 1 x 4 = 2, above
    // every node; kept at 1, the element has no contour above 1.
    TestMesh mesh = BuildRectangleMesh(
        MeshShape::Quad8, 1, 1, 2, 2, 0.0, [](double, double) { return 0.0; }, 1, 0.0);
    for (int k = 4; k < 8; ++k) {
        ASSERT_NE(mesh.elements[0].nodes[k], 0);
        mesh.nodes[mesh.elements[0].nodes[k] - 1].displayValue = 1;
    }
    Generate(mesh, 0.5f, 0.5f, 4, 1);
    EXPECT_FALSE(g_contours.lines[0].empty());
    EXPECT_TRUE(g_contours.lines[2].empty());  // 1.5
    EXPECT_TRUE(g_contours.bands[1].empty());  // 1 to 1.5
}

TEST(ContourGeneration, FreezeThawLinesAreAppendedStepByStep) {
    ResetContourState();
    const TestMesh mesh = OneSquare(0, 1, 2, 3);
    ASSERT_EQ(GenerateSingleLevelContour(ContourMesh{mesh.nodes, mesh.elements, mesh.materials}, 1.5f), 1);
    ASSERT_EQ(GenerateSingleLevelContour(ContourMesh{mesh.nodes, mesh.elements, mesh.materials}, 9.0f), 1);
    ASSERT_EQ(g_contours.timeLines.size(), 2u);
    EXPECT_FALSE(g_contours.timeLines[0].empty());
    EXPECT_TRUE(g_contours.timeLines[1].empty());  // a level beyond the field: an empty line set
    EXPECT_TRUE(g_contours.lines.empty());
}

TEST(ContourSettingsCheck, LevelsAFileMayCarryAreBoundBeforeUse) {
    const struct {
        const char* name;
        std::int32_t count;
        float increment;
        std::int32_t shades, method;
        ContourSettingsFault fault;
    } cases[] = {
        {"usable", 12, 0.5f, 3, 4, ContourSettingsFault::None},
        {"one level needs no increment", 1, 0.0f, 1, 0, ContourSettingsFault::None},
        {"no levels", 0, -1.0f, 1, 0, ContourSettingsFault::None},
        {"negative count", -3, 1.0f, 1, 0, ContourSettingsFault::LevelCount},
        {"zero increment", 2, 0.0f, 1, 0, ContourSettingsFault::Increment},
        {"negative increment", 5, -0.5f, 1, 0, ContourSettingsFault::Increment},
        {"increment not a number", 5, std::nanf(""), 1, 0, ContourSettingsFault::Increment},
        {"no shades", 5, 1.0f, 0, 0, ContourSettingsFault::Shades},
        {"bands beyond any index", 100000, 1.0f, 100000, 0, ContourSettingsFault::BandCount},
        {"method 5", 5, 1.0f, 1, 5, ContourSettingsFault::ColourMethod},
        {"method -1", 5, 1.0f, 1, -1, ContourSettingsFault::ColourMethod},
    };
    for (const auto& c : cases) {
        ContourSettings s;
        s.levelCount = c.count;
        s.increment = c.increment;
        s.shadesPerInterval = c.shades;
        s.colourMethod = c.method;
        EXPECT_EQ(CheckContourSettings(s), c.fault) << c.name;
    }
    EXPECT_EQ(ContourBandCount(100000, 100000), -1);
    EXPECT_EQ(ContourBandCount(0, 5), 0);
    EXPECT_EQ(ContourBandCount(11, 3), 30);
}

}  // namespace
