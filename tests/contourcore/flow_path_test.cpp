// Flow paths traced through nodal velocity fields whose particle paths are known in closed form, and the
// table of stored paths: found, deleted by a click and by a rectangle, freed records reused.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "contourcore/edgelist/result_edge_list.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/flowpaths/flow_path_trace.h"
#include "contourcore/flowpaths/flow_paths.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/reset/result_reset.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "tests/contourcore/contour_mesh_builder.h"
#include "tests/framework/page/fake_view.h"

extern const vh::StringTable g_wendal3StringTable;

using namespace vh::contourcore;
using vh::contourcore::testing::BuildRectangleMesh;
using vh::contourcore::testing::MeshShape;

namespace {

using Velocity = std::function<void(double x, double y, double& vx, double& vy)>;

// A mesh over the rectangle with the velocity at every node in the field programs' slots, a no-flow
// value of 1 everywhere (no side is a no-flow boundary) and its edge list.
struct FlowFixture {
    std::vector<ResultNode> nodes;
    std::vector<ResultNodeValues> values;
    std::vector<ResultElement> elements;
    std::vector<ResultMaterial> materials;
    std::vector<EdgeRecord> edges;

    FlowFixture(MeshShape shape, int columns, int rows, double x0, double y0, double width, double height,
                double wobble, const Velocity& velocity) {
        auto mesh = BuildRectangleMesh(shape, columns, rows, width, height, wobble,
                                       [](double, double) { return 0.0; });
        nodes = std::move(mesh.nodes);
        elements = std::move(mesh.elements);
        materials = std::move(mesh.materials);
        values.resize(nodes.size());
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            nodes[i].x = static_cast<float>(nodes[i].x + x0);
            nodes[i].y = static_cast<float>(nodes[i].y + y0);
            double vx = 0, vy = 0;
            velocity(nodes[i].x, nodes[i].y, vx, vy);
            values[i].values[4] = static_cast<float>(vx);
            values[i].values[5] = static_cast<float>(vy);
            values[i].values[1] = 1;
        }
        EXPECT_EQ(BuildResultEdgeList(edges, nodes, elements, ResultEdgeBuildOptions{.rebuild = true}), 0);
    }

    FlowField Field() const {
        return FlowField{nodes, values, elements, materials, edges, FlowPathSlots{}, false};
    }
};

double TravelTime(const FlowTrace& trace) {
    return trace.points.back().time - trace.points.front().time;
}

bool OnRectangleSide(const FlowPathPoint& p, double x0, double y0, double x1, double y1) {
    constexpr double kOn = 1e-4;
    return std::fabs(p.x - x0) < kOn || std::fabs(p.x - x1) < kOn || std::fabs(p.y - y0) < kOn ||
           std::fabs(p.y - y1) < kOn;
}

struct UniformCase {
    double degrees;
    MeshShape shape;
};

class UniformFlowPath : public ::testing::TestWithParam<UniformCase> {};

// A uniform field carries a particle along a straight line at constant speed, whatever its direction:
// along an axis one component is exactly 0, which is no reason to stop. The path runs from one side of
// the mesh to another, every point on the line through the start, each at its distance over the speed.
TEST_P(UniformFlowPath, IsStraightWithTimeDistanceOverSpeed) {
    const double angle = GetParam().degrees * std::numbers::pi / 180, speed = 2.0;
    const double ux = std::cos(angle), uy = std::sin(angle);
    // Exact zeros for the axis directions, as a solver writes them.
    const double vx = std::fabs(ux) < 1e-12 ? 0.0 : speed * ux, vy = std::fabs(uy) < 1e-12 ? 0.0 : speed * uy;
    const FlowFixture mesh(GetParam().shape, 10, 10, 0, 0, 10, 10, 0.2,
                           [&](double, double, double& x, double& y) {
                               x = vx;
                               y = vy;
                           });
    const float sx = 5.3f, sy = 4.7f;
    const FlowTrace trace = TraceFlowPoints(mesh.Field(), sx, sy);
    ASSERT_EQ(trace.outcome, FlowTraceOutcome::Traced);
    EXPECT_FALSE(trace.stopped);
    ASSERT_GE(trace.points.size(), 3u);
    for (std::size_t k = 0; k < trace.points.size(); ++k) {
        const FlowPathPoint& p = trace.points[k];
        const double along = (p.x - sx) * ux + (p.y - sy) * uy;
        const double across = -(p.x - sx) * uy + (p.y - sy) * ux;
        EXPECT_NEAR(across, 0, 2e-5) << "point " << k;
        EXPECT_NEAR(p.time, along / speed, 2e-5) << "point " << k;
        if (k > 0) {
            EXPECT_GE(p.time, trace.points[k - 1].time);
        }
    }
    EXPECT_TRUE(OnRectangleSide(trace.points.front(), 0, 0, 10, 10));
    EXPECT_TRUE(OnRectangleSide(trace.points.back(), 0, 0, 10, 10));
    const double length = std::hypot(trace.points.back().x - trace.points.front().x,
                                     trace.points.back().y - trace.points.front().y);
    EXPECT_NEAR(TravelTime(trace), length / speed, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, UniformFlowPath,
    ::testing::Values(UniformCase{0, MeshShape::Quad4}, UniformCase{90, MeshShape::Quad4},
                      UniformCase{180, MeshShape::Quad4}, UniformCase{270, MeshShape::Quad4},
                      UniformCase{30, MeshShape::Quad4}, UniformCase{135, MeshShape::Quad4},
                      UniformCase{200, MeshShape::Quad4}, UniformCase{333, MeshShape::Quad4},
                      UniformCase{0, MeshShape::Tri3}, UniformCase{90, MeshShape::Tri3},
                      UniformCase{60, MeshShape::Tri3}, UniformCase{250, MeshShape::Tri3}));

// The largest departure from the hyperbola x y = x0 y0 and from the time ln(x / x0) / a of stagnation
// flow v = (a x, -a y), over a path traced on a mesh of n x n elements.
struct StagnationError {
    double hyperbola = 0;
    double time = 0;
};

StagnationError TraceStagnation(int n) {
    const double a = 0.5;
    const FlowFixture mesh(MeshShape::Quad4, n, n, 1, 0.5, 4, 3.5, 0,
                           [&](double x, double y, double& vx, double& vy) {
                               vx = a * x;
                               vy = -a * y;
                           });
    const float x0 = 1.5f, y0 = 2.0f;
    const FlowTrace trace = TraceFlowPoints(mesh.Field(), x0, y0);
    EXPECT_EQ(trace.outcome, FlowTraceOutcome::Traced);
    EXPECT_FALSE(trace.stopped);
    StagnationError error;
    for (const FlowPathPoint& p : trace.points) {
        error.hyperbola = std::max(error.hyperbola, std::fabs(static_cast<double>(p.x) * p.y - x0 * y0));
        error.time = std::max(error.time, std::fabs(p.time - std::log(p.x / x0) / a));
    }
    // Upstream the path leaves through the top (x y = 3 meets y = 4 at x = 0.75, left of the mesh: the
    // left side x = 1 at y = 3), downstream through the right side x = 5 at y = 0.6.
    EXPECT_NEAR(trace.points.front().x, 1, 1e-4);
    EXPECT_NEAR(trace.points.back().x, 5, 1e-4);
    return error;
}

// The stepping is first order: each step moves an eighth of its element, so refining the mesh halves the
// departure from the exact path and from its time.
TEST(FlowPathTrace, StagnationFlowFollowsTheHyperbolaWithErrorHalvingAsTheMeshIsRefined) {
    const StagnationError coarse = TraceStagnation(8), fine = TraceStagnation(16),
                          finer = TraceStagnation(32);
    EXPECT_LT(coarse.hyperbola, 0.15);
    EXPECT_LT(coarse.time, 0.15);
    for (const auto& [big, small] : {std::pair{coarse, fine}, std::pair{fine, finer}}) {
        EXPECT_NEAR(big.hyperbola / small.hyperbola, 2, 0.4);
        EXPECT_NEAR(big.time / small.time, 2, 0.4);
    }
}

// A spiral sink: the forward pass winds into the centre and then hops about it within the few elements
// around it, which the loop check ends; the backward pass winds out to the mesh's side.
TEST(FlowPathTrace, LoopCheckEndsAPathCirclingAPoint) {
    const FlowFixture mesh(MeshShape::Quad4, 10, 10, -5, -5, 10, 10, 0,
                           [](double x, double y, double& vx, double& vy) {
                               vx = -y - 0.5 * x;
                               vy = x - 0.5 * y;
                           });
    const FlowTrace trace = TraceFlowPoints(mesh.Field(), 2.1f, 0.3f);
    ASSERT_EQ(trace.outcome, FlowTraceOutcome::Traced);
    EXPECT_TRUE(trace.stopped);
    EXPECT_LT(std::hypot(trace.points.back().x, trace.points.back().y), 1.5);
    EXPECT_TRUE(OnRectangleSide(trace.points.front(), -5, -5, 5, 5));
}

// A field whose particles circle for ever on a loop through some twenty elements, longer than the loop
// check looks back: the pass ends after its step limit instead of running on.
TEST(FlowPathTrace, StepLimitEndsACycleTheLoopCheckMisses) {
    const double radius = 3;
    const FlowFixture mesh(MeshShape::Quad4, 12, 12, -6, -6, 12, 12, 0,
                           [&](double x, double y, double& vx, double& vy) {
                               const double r = std::hypot(x, y), pull = r > 0 ? 2 * (radius - r) / r : 0;
                               vx = -y + pull * x;
                               vy = x + pull * y;
                           });
    const FlowTrace trace = TraceFlowPoints(mesh.Field(), static_cast<float>(radius), 0.0f);
    ASSERT_EQ(trace.outcome, FlowTraceOutcome::Traced);
    EXPECT_TRUE(trace.stopped);
    const auto downstream = std::count_if(trace.points.begin(), trace.points.end(),
                                          [](const FlowPathPoint& p) { return p.time > 0; });
    EXPECT_EQ(static_cast<std::size_t>(downstream), MaxFlowStepsPerPass(mesh.elements.size()));
    for (const FlowPathPoint& p : trace.points) {
        if (p.time > 0) {
            EXPECT_NEAR(std::hypot(p.x, p.y), radius, 1.0);
        }
    }
}

// A stop asked for (from any thread) ends both passes at once.
TEST(FlowPathTrace, StopRequestEndsTheTrace) {
    const FlowFixture mesh(MeshShape::Quad4, 4, 4, 0, 0, 4, 4, 0, [](double, double, double& vx, double& vy) {
        vx = 1;
        vy = 0;
    });
    const std::atomic<bool> stop{true};
    const FlowTrace trace = TraceFlowPoints(mesh.Field(), 1.5f, 1.5f, &stop);
    EXPECT_EQ(trace.outcome, FlowTraceOutcome::Traced);
    EXPECT_TRUE(trace.stopped);
    EXPECT_EQ(trace.points.size(), 1u);
}

struct EndCase {
    const char* name;
    double vx, vy;
    float x, y;
    FlowTraceOutcome outcome;
};

// A start outside the mesh or in a material without a model traces nothing; a zero field cannot be
// followed.
TEST(FlowPathTrace, StartsOnlyInsideAModelledElementWithAField) {
    const EndCase cases[] = {
        {"outside", 1, 0, 7.0f, 1.0f, FlowTraceOutcome::NotInMesh},
        {"no model", 1, 0, 2.5f, 2.5f, FlowTraceOutcome::NotInMesh},
        {"zero field", 0, 0, 1.5f, 1.5f, FlowTraceOutcome::ZeroVelocity},
    };
    for (const EndCase& c : cases) {
        FlowFixture mesh(MeshShape::Quad4, 4, 4, 0, 0, 4, 4, 0, [&](double, double, double& vx, double& vy) {
            vx = c.vx;
            vy = c.vy;
        });
        mesh.materials.push_back(ResultMaterial{.number = 2, .model = 0});
        for (ResultElement& e : mesh.elements) {
            float x = 0, y = 0;
            for (int k = 0; k < 4; ++k) {
                x += mesh.nodes[e.nodes[k] - 1].x / 4;
                y += mesh.nodes[e.nodes[k] - 1].y / 4;
            }
            if (x > 2 && y > 2) e.material = 2;
        }
        EXPECT_EQ(TraceFlowPoints(mesh.Field(), c.x, c.y).outcome, c.outcome) << c.name;
    }
}

// A path meeting a side whose two nodes carry no flux has met a no-flow boundary: it stops there, on the
// side, and says so.
TEST(FlowPathTrace, NoFlowBoundaryStopsThePathOnTheSide) {
    FlowFixture mesh(MeshShape::Quad4, 4, 4, 0, 0, 4, 4, 0.2, [](double, double, double& vx, double& vy) {
        vx = 1;
        vy = 1;
    });
    for (std::size_t i = 0; i < mesh.nodes.size(); ++i) {
        if (mesh.nodes[i].y == 4) mesh.values[i].values[1] = 0;
    }
    const FlowTrace trace = TraceFlowPoints(mesh.Field(), 1.0f, 3.1f);
    ASSERT_EQ(trace.outcome, FlowTraceOutcome::Traced);
    EXPECT_TRUE(trace.stopped);
    EXPECT_NEAR(trace.points.back().y, 4, 1e-5);
}

// The two passes, each in time order, merge into one list in time order.
TEST(FlowPathTrace, PassesMergeInTimeOrder) {
    const std::vector<FlowPathPoint> upstream = {{-3, 0, 0, 1}, {-2, 1, 0, 1}, {-0.5f, 2, 0, 2}};
    const std::vector<FlowPathPoint> downstream = {{0, 3, 0, 2}, {1, 4, 0, 2}, {4, 5, 0, 3}};
    const std::vector<FlowPathPoint> merged = MergeFlowPasses(upstream, downstream);
    ASSERT_EQ(merged.size(), 6u);
    for (std::size_t k = 0; k < merged.size(); ++k) EXPECT_FLOAT_EQ(merged[k].x, static_cast<float>(k));
}

struct CrossingCase {
    const char* name;
    double side[4];
    double step[4];
    bool meets;
    double x, y;
};

TEST(FlowPathTrace, StepMeetsSide) {
    const CrossingCase cases[] = {
        {"vertical side", {1, 0, 1, 2}, {0, 0.5, 2, 1.5}, true, 1, 1},
        {"horizontal side, vertical step", {0, 1, 2, 1}, {0.5, 0, 0.5, 3}, true, 0.5, 1},
        {"horizontal step", {0, 0, 2, 2}, {0, 1.5, 3, 1.5}, true, 1.5, 1.5},
        {"general", {0, 0, 2, 1}, {0, 1, 2, 0}, true, 1, 0.5},
        {"steep", {0, 0, 1, 4}, {0, 2, 2, 2.1}, true, 0.5066, 2.0253},
        {"end point included", {1, 0, 1, 2}, {0, 2, 1, 2}, true, 1, 2},
        {"short of the side", {1, 0, 1, 2}, {0, 1, 0.9, 1}, false, 0, 0},
        {"past the side's end", {0, 0, 2, 1}, {3, 0, 3, 3}, false, 0, 0},
        {"parallel", {0, 0, 2, 1}, {0, 1, 2, 2}, false, 0, 0},
        {"both vertical", {1, 0, 1, 2}, {1, 0, 1, 3}, false, 0, 0},
        {"degenerate step", {0, 0, 2, 1}, {1, 0.5, 1, 0.5}, false, 0, 0},
    };
    for (const CrossingCase& c : cases) {
        double x = 0, y = 0;
        const bool meets = IntersectStepWithSide(c.side[0], c.side[1], c.side[2], c.side[3], c.step[0],
                                                 c.step[1], c.step[2], c.step[3], x, y);
        EXPECT_EQ(meets, c.meets) << c.name;
        if (meets && c.meets) {
            EXPECT_NEAR(x, c.x, 1e-3) << c.name;
            EXPECT_NEAR(y, c.y, 1e-3) << c.name;
        }
    }
}

// The table of the shown problem: paths found by a click on them, deleted by it or by a rectangle; a
// freed record in the middle is reused, freed records at the end leave the table.
class FlowPathTable : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal3StringTable);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages_.push_back(text);
                return vh::DefaultMessageBoxAnswer(style);
            });
        ASSERT_EQ(ResetResultProblem(0, 0), 1);
        vh::framework::ResetPageState();
        FlowFixture mesh(MeshShape::Quad4, 10, 10, 0, 0, 10, 10, 0.2,
                         [](double, double, double& vx, double& vy) {
                             vx = 1;
                             vy = 0;
                         });
        ResultProblem& p = g_resultProblem;
        p.nodes = mesh.nodes;
        FieldOf(p).nodeValues = mesh.values;
        p.elements = mesh.elements;
        p.materials = mesh.materials;
        FieldOf(p).edges = mesh.edges;
    }
    void TearDown() override {
        ResetResultProblem(0, 0);
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
    }

    static std::vector<FlowPathRecord>& Paths() { return FieldOf(g_resultProblem).flowPaths; }

    std::vector<std::string> messages_;

  private:
    vh::MessageBoxHandler previous_;
};

// A click outside the mesh draws nothing and says nothing. A path that ends at a no-flow boundary is
// stored; traced by a click it says why it ended there, traced again (as a problem opens) it does not. A
// start where the field is zero stores nothing and says so.
TEST_F(FlowPathTable, PathsEndingShortAreToldOfWhenClicked) {
    EXPECT_EQ(TraceFlowPath(20, 20, true), 0);
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(Paths().empty());
    std::vector<ResultNodeValues>& values = FieldOf(g_resultProblem).nodeValues;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (g_resultProblem.nodes[i].x == 10) values[i].values[1] = 0;
    }
    ASSERT_EQ(TraceFlowPath(4.1, 5.3, true), 1);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("no-flow boundary"), std::string::npos);
    RetraceStoredFlowPaths(g_resultProblem);
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_FALSE(Paths()[0].points.empty());

    for (ResultNodeValues& v : values) v.values[4] = 0;
    EXPECT_EQ(TraceFlowPath(4.1, 2.3, true), 0);
    EXPECT_EQ(messages_.size(), 2u);
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(FlowPathTable, ClickAndRectangleDeletePathsAndFreedRecordsAreReused) {
    for (float y : {2.3f, 5.3f, 8.3f}) ASSERT_EQ(TraceFlowPath(4.1, y, true), 1);
    ASSERT_EQ(Paths().size(), 3u);
    const FlowPathRecord& middle = Paths()[1];
    EXPECT_EQ(middle.number, 2);
    EXPECT_FLOAT_EQ(middle.startY, 5.3f);
    EXPECT_FLOAT_EQ(middle.points.front(), 0);  // upstream end on the left side
    EXPECT_FLOAT_EQ(middle.points[middle.points.size() - 2], 10);
    EXPECT_EQ(middle.segmentElements.size(), middle.points.size() / 2 - 1);
    EXPECT_TRUE(
        std::all_of(middle.segmentShown.begin(), middle.segmentShown.end(), [](auto s) { return s == 1; }));

    // A click on the middle path finds it; one far from every path finds none.
    EXPECT_EQ(FindFlowPathAtPoint(7.7, 5.3), 1);
    EXPECT_EQ(FindFlowPathAtPoint(7.7, 6.8), -1);
    ASSERT_EQ(DeleteFlowPath(1), 1);
    ASSERT_EQ(Paths().size(), 3u);
    EXPECT_EQ(Paths()[1].number, 0);
    EXPECT_TRUE(Paths()[1].points.empty());
    EXPECT_EQ(DeleteFlowPath(1), 0);

    // The next path takes the free record.
    ASSERT_EQ(TraceFlowPath(4.1, 6.1, true), 1);
    EXPECT_EQ(Paths()[1].number, 2);
    EXPECT_FLOAT_EQ(Paths()[1].startY, 6.1f);

    // A rectangle round the lower two paths deletes them, not the one that leaves it; the upper path
    // goes next and the table empties.
    ASSERT_EQ(DeleteFlowPathsInRectangle(-1, 1, 11, 7), 1);
    ASSERT_EQ(Paths().size(), 3u);
    EXPECT_EQ(Paths()[0].number, 0);
    EXPECT_EQ(Paths()[1].number, 0);
    EXPECT_EQ(Paths()[2].number, 3);
    ASSERT_EQ(DeleteFlowPathsInRectangle(-1, 8, 5, 9), 1);  // holds only part of the path
    EXPECT_EQ(Paths()[2].number, 3);
    EXPECT_EQ(DeleteFlowPathsInRectangle(-1, 8, -1, 9), 0);  // no area
    ASSERT_EQ(DeleteFlowPath(2), 1);
    EXPECT_TRUE(Paths().empty());
}

// A path added or deleted repaints the view area it covers with a margin for its line, never the whole
// view: a horizontal path across the mesh gives a wide, low area round its two ends.
TEST_F(FlowPathTable, APathAddedOrDeletedRepaintsOnlyTheAreaItCovers) {
    FakeView view(1000, 800);
    StartPage();
    const auto device = [](float x, float y) {
        return vh::framework::ViewConversionDc(true)->LPtoDP(vh::framework::WorldToPage(x, y, 1));
    };
    const auto covers = [](const vh::Rect& area, vh::Point p, int margin) {
        return area.left <= p.x - margin && p.x + margin <= area.right && area.top <= p.y - margin &&
               p.y + margin <= area.bottom;
    };
    for (float y : {2.3f, 5.3f}) ASSERT_EQ(TraceFlowPath(4.1, y, true), 1);
    ASSERT_EQ(view.areas.size(), 2u);
    const vh::Rect added = view.areas[1];
    const vh::Point upstream = device(0, 5.3f), downstream = device(10, 5.3f);
    // 35 page units are 13 pixels on the 96 dots per inch screen.
    EXPECT_TRUE(covers(added, upstream, 12));
    EXPECT_TRUE(covers(added, downstream, 12));
    EXPECT_LE(added.Height(), 28 + 2);
    EXPECT_FALSE(covers(added, device(4.1f, 2.3f), 0));  // the other path's area is not this one's
    EXPECT_EQ(view.invalidations, 0);

    ASSERT_EQ(DeleteFlowPath(1), 1);
    ASSERT_EQ(view.areas.size(), 3u);
    EXPECT_EQ(view.areas[2], added);

    ASSERT_EQ(DeleteFlowPathsInRectangle(-1, 1, 11, 3), 1);
    ASSERT_EQ(view.areas.size(), 4u);
    EXPECT_EQ(view.areas[3], view.areas[0]);
    EXPECT_EQ(view.invalidations, 0);
}

// Stored start points are traced again into their own records; one that lies in no element stays,
// untraced, so the drawing file keeps it.
TEST_F(FlowPathTable, StoredPathsAreTracedAgainIntoTheirRecords) {
    Paths().resize(3);
    const float starts[3][2] = {{2.5f, 3.5f}, {20, 20}, {6.5f, 7.5f}};
    for (int i = 0; i < 3; ++i) {
        Paths()[i].number = i + 1;
        Paths()[i].startX = starts[i][0];
        Paths()[i].startY = starts[i][1];
    }
    RetraceStoredFlowPaths(g_resultProblem);
    ASSERT_EQ(Paths().size(), 3u);
    for (int i : {0, 2}) {
        EXPECT_EQ(Paths()[i].number, i + 1);
        ASSERT_FALSE(Paths()[i].points.empty());
        EXPECT_FLOAT_EQ(Paths()[i].points[1], starts[i][1]);
    }
    EXPECT_EQ(Paths()[1].number, 2);
    EXPECT_TRUE(Paths()[1].points.empty());

    // With its material hidden by Element Regions a path starts nowhere; shown again, it is back.
    g_resultProblem.materials[0].hidden = 1;
    RefreshFlowPathsAfterRegionChange();
    EXPECT_TRUE(Paths()[0].points.empty());
    g_resultProblem.materials[0].hidden = 0;
    RefreshFlowPathsAfterRegionChange();
    EXPECT_FALSE(Paths()[0].points.empty());
}

}  // namespace
