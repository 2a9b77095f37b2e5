// What the slope solver writes is what the CONTOUR problem loads: the solver program solves the examples
// and fixtures of every kind of slip surface, and their factor-of-safety and slice-force files load into
// the display's tables, critical surfaces and contours; and the display numbers block surfaces in the
// order the solver generates them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "slope/contour/block_surfaces.h"
#include "slope/contour/result_open.h"
#include "slope/contour/shown_surfaces.h"
#include "slope/contour/slip_surface_geometry.h"
#include "slope/files/data_file_reader.h"
#include "slope/solve/data_file_reader.h"
#include "slope/solve/ground_intersection.h"
#include "slope/solve/slip_definitions.h"
#include "slope/solve/trial_surfaces.h"
#include "testsupport/solver_batch.h"

namespace vh::slope {
namespace {

class QuietSink : public SlopeMessageSink {
  public:
    void ShowMessage(int, std::string_view) override {}
    void ShowBox(std::string_view, std::string_view) override {}
};

std::string Fixture(const std::string& name) {
    return std::string(VH_SLOPE_FIXTURES) + "/" + name;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The rebuilt outline's points on the slip surface, from its left end to its right end.
std::vector<SliceBoundaryEntry> SlipSurfaceBase(const SlipSurfaceRecord& r) {
    const std::vector<SliceBoundaryEntry>& b = r.boundaries;
    std::size_t i = b.size() >= 2 && b[1].x == b[0].x ? 1 : 0;
    std::vector<SliceBoundaryEntry> out;
    for (; i < b.size() && (out.empty() || b[i].x > out.back().x); ++i) out.push_back(b[i]);
    return out;
}

std::vector<float> BaseXs(const std::vector<SliceBoundaryEntry>& base) {
    std::vector<float> xs;
    for (const SliceBoundaryEntry& e : base) xs.push_back(e.x);
    return xs;
}

#ifdef VH_BRAVIK2
// What a pick at the default zoom of the examples tells apart, in world units.
constexpr PickTolerance kPick{0.05f, 0.05f};

// A problem the solver program solves: a data file with the files it reads beside it, edited by text
// replacements.
struct SolvedCase {
    const char* name;
    const char* source;
    std::vector<const char*> beside;  // files copied under the data file's base name
    std::vector<std::pair<const char*, const char*>> edits;
    bool contoured = false;  // the least factor lies inside a grid of solved centres
};

void PrintTo(const SolvedCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kHomogeneousAnalysis = "     1     0     1 +9.8100e+000     1     0";
// Eight more points of the homogeneous slope: a specified surface from above the toe to behind the crest
// with its axis, and two blocks under the face.
constexpr const char* kHomogeneousPoints = " POINT          7\r\n";
constexpr const char* kSeventeenPoints = " POINT         17\r\n";
constexpr const char* kLastPoint = "     7 +2.5000e+001 +6.5000e+001\r\n";
constexpr const char* kMorePoints =
    "     7 +2.5000e+001 +6.5000e+001\r\n"
    "     8 +2.6000e+001 +2.7000e+001\r\n     9 +3.5000e+001 +2.0000e+001\r\n"
    "    10 +5.0000e+001 +2.4000e+001\r\n    11 +6.0000e+001 +3.8000e+001\r\n"
    "    12 +4.0000e+001 +5.0000e+001\r\n"
    "    13 +3.2000e+001 +2.1000e+001\r\n    14 +3.6000e+001 +2.1000e+001\r\n    15 +3.2000e+001 "
    "+2.3000e+001\r\n"
    "    16 +4.4000e+001 +2.4000e+001\r\n    17 +4.8000e+001 +2.4000e+001\r\n";
constexpr const char* kNoSlip = " SLIP           0\r\n";
constexpr const char* kOneSlip =
    " SLIP           1\r\n     1     4\r\n     8\r\n     9\r\n    10\r\n    11\r\n";
constexpr const char* kNoAxis = " AXIS      \r\n     0";
constexpr const char* kAxis = " AXIS      \r\n    12";
constexpr const char* kNoBlocks =
    "     0     0     0     0     0 +0.0000e+000 +0.0000e+000 0 0\r\n"
    "     0     0     0     0     0 +0.0000e+000 +0.0000e+000 0 3";
constexpr const char* kBlocks =
    "    13    14    15     2     1 +1.2000e+002 +1.3500e+002 1 0\r\n"
    "    16    17    16     1     0 +5.0000e+001 +7.0000e+001 2 3";

class SolvedResultsTest : public vh::test::SolverBatch, public testing::WithParamInterface<SolvedCase> {
  protected:
    // The case's data file in the test's folder, edited.
    std::string Prepare(const SolvedCase& c) {
        const std::string source = c.source;
        const std::string name = source.substr(source.find_last_of('/') + 1);
        const std::string base = name.substr(0, name.find_last_of('.'));
        const std::string data = Copy(source, name);
        for (const char* ext : c.beside) Copy(source.substr(0, source.find_last_of('.')) + ext, base + ext);
        std::string text = Slurp(data);
        for (const auto& [from, to] : c.edits) {
            const std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos) text.replace(at, std::string(from).size(), to);
        }
        std::ofstream(data, std::ios::binary | std::ios::trunc) << text;
        return data;
    }
};

TEST_P(SolvedResultsTest, LoadIntoTheDisplaysTablesWithTheirCriticalSurfaces) {
    const SolvedCase& c = GetParam();
    const std::string data = Prepare(c);
    // The solver asks for the other product's result file it reads.
    std::string script;
    for (const char* ext : c.beside) script += "file " + data.substr(0, data.size() - 4) + ext + "\n";
    const vh::test::RunOutcome run = RunSolver(VH_BRAVIK2, data, script + "click 234\nwait run-end\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << testing::PrintToString(run.lines);

    SlopeResultProblem problem;
    ResultLoadOutcome outcome;
    ASSERT_EQ(LoadSlopeResultProblem(problem, data, outcome), 1)
        << static_cast<int>(outcome.failedAt) << " " << outcome.failure.message << " "
        << outcome.failure.line;
    const SlipSurfaceTables& t = problem.surfaces;
    ASSERT_FALSE(t.surfaces.empty());

    // Each critical surface is the first with the slot's least factor, as the solver keeps the first of
    // equal factors; the summary prints the factor to three decimals.
    const CriticalSearch all = FindCriticalSlipSurfaces(t, 0);
    const int slots = t.method == AnalysisMethod::Bishop ? 3 : kMethodSlots;
    for (int slot = 0; slot < slots; ++slot) {
        const SlipSurfaceRecord& critical = t.critical[static_cast<std::size_t>(slot)];
        ASSERT_GE(critical.number, 1) << slot;
        ASSERT_LE(critical.number, static_cast<int>(t.surfaces.size()));
        EXPECT_NEAR(SlotFactor(t, critical.number - 1, slot), critical.factor, 0.0006f) << "slot " << slot;
        EXPECT_NEAR(all.minimum[static_cast<std::size_t>(slot)], critical.factor, 0.0006f) << "slot " << slot;
    }

    // The slice-force file's slices follow each other along the critical surface, and the outline it
    // closes belongs to the surface of the own method (Bishop's for the Bishop method).
    ASSERT_TRUE(problem.forcesAvailable);
    const int target = t.method == AnalysisMethod::Bishop ? 1 : 3;
    const SlipSurfaceRecord& shown = problem.shown[static_cast<std::size_t>(target)];
    EXPECT_EQ(shown.number, problem.forces.surface.number);
    EXPECT_EQ(shown.boundaries.size(), problem.forces.surface.boundaries.size());
    ASSERT_FALSE(problem.forces.slices.empty());
    for (std::size_t i = 1; i < problem.forces.slices.size(); ++i) {
        EXPECT_EQ(problem.forces.slices[i][kXLeft], problem.forces.slices[i - 1][kXRight]) << i;
        EXPECT_LT(problem.forces.slices[i][kXLeft], problem.forces.slices[i][kXRight]) << i;
    }
    EXPECT_NEAR(problem.forces.factor[static_cast<std::size_t>(target)],
                t.critical[static_cast<std::size_t>(target)].factor, 0.0006f);

    // The display rebuilds the critical surface's slices by its own construction; they stand where the
    // solver's stand, every base point within the pick tolerance.
    SlipSurfaceRecord rebuilt = t.critical[static_cast<std::size_t>(target)];
    ASSERT_EQ(BuildShownSlipSurface(problem.data, rebuilt, kPick), 1);
    const std::vector<SliceBoundaryEntry> base = SlipSurfaceBase(rebuilt);
    ASSERT_EQ(base.size(), problem.forces.slices.size() + 1) << testing::PrintToString(BaseXs(base));
    for (std::size_t i = 0; i < base.size(); ++i) {
        const SliceForceRecord& s = problem.forces.slices[std::min(i, problem.forces.slices.size() - 1)];
        const bool right = i == problem.forces.slices.size();
        EXPECT_NEAR(base[i].x, s[right ? kXRight : kXLeft], kPick.x) << i;
        EXPECT_NEAR(base[i].y, s[right ? kYRight : kYLeft], kPick.y) << i;
    }

    // Rebuilt once loaded, every critical surface shows a sliding mass; the one the slice-force file
    // describes keeps the solver's outline with its slice numbers.
    RebuildCriticalSurfaces(problem, kPick);
    EXPECT_EQ(SliceForceSlot(problem), target);
    for (int slot = 0; slot < kMethodSlots; ++slot) {
        const SlipSurfaceRecord& s = problem.shown[static_cast<std::size_t>(slot)];
        if (t.critical[static_cast<std::size_t>(slot)].radius == 0) continue;
        EXPECT_GT(s.boundaries.size(), 2u) << slot;
    }
    const std::vector<SliceBoundaryEntry>& kept = problem.shown[static_cast<std::size_t>(target)].boundaries;
    ASSERT_EQ(kept.size(), problem.forces.surface.boundaries.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i].tag, problem.forces.surface.boundaries[i].tag);

    if (c.contoured) {
        // The least centre minimum is the critical factor, and a level just above it draws a contour
        // round that centre.
        const float least = *std::min_element(problem.centreMinima.begin(), problem.centreMinima.end());
        EXPECT_NEAR(least, t.critical[1].factor, 0.0006f);
        problem.levels = {1, least + 0.01f, 0.1f};
        RebuildFactorContours(problem, 1e-4f);
        ASSERT_EQ(problem.contours.size(), 1u);
        EXPECT_FALSE(problem.contours[0].empty());
    }
    if (problem.data.settings.slipOption == SlipSurfaceOption::BlockSpecified) {
        const BlockNumbering n = BlockNumberingOf(problem.data);
        EXPECT_EQ(static_cast<long long>(t.surfaces.size()),
                  static_cast<long long>(n.leftPoints) * n.leftAngles * n.rightPoints * n.rightAngles);
        EXPECT_EQ(static_cast<int>(problem.blockPoints[0].size()), n.leftPoints);
    }
    if (problem.data.settings.probabilistic != 0) {
        // Every trial of the run is in the probability file, each slot's statistics among them.
        ASSERT_TRUE(problem.probabilityAvailable) << outcome.probabilityFailure.line;
        for (int slot = 0; slot < slots; ++slot) {
            const ProbabilitySummary& s = problem.probability[static_cast<std::size_t>(slot)];
            EXPECT_EQ(static_cast<int>(s.trials.size()), problem.data.settings.monteCarloTrials) << slot;
            EXPECT_LE(s.minimum, s.mean + 0.0005f) << slot;
            EXPECT_GE(s.maximum, s.mean - 0.0005f) << slot;
        }
        // A probability file that cannot be read is told with its line, and the rest stays loaded.
        std::ofstream(data.substr(0, data.size() - 4) + ".pro", std::ios::binary | std::ios::app)
            << "ninety-nine more trials\r\n";
        ASSERT_EQ(LoadSlopeResultProblem(problem, data, outcome), 1);
        EXPECT_TRUE(outcome.probabilityUnreadable);
        EXPECT_NE(outcome.probabilityFailure.line.find("ninety-nine"), std::string::npos);
        EXPECT_FALSE(problem.probabilityAvailable);
        EXPECT_TRUE(problem.forcesAvailable);
    }
    if (problem.data.settings.poreOption == PorePressureOption::SeepageHeads) {
        // The mesh carries pressures of both signs, so a zero-pressure line runs through it, and every
        // point of it lies where the pressures of its element's nodes change sign.
        const std::vector<float>& pwp = problem.forces.nodePressures;
        ASSERT_EQ(static_cast<int>(pwp.size()), problem.data.meshNodes.Count());
        ASSERT_LT(*std::min_element(pwp.begin(), pwp.end()), 0.0f);
        ASSERT_GT(*std::max_element(pwp.begin(), pwp.end()), 0.0f);
        EXPECT_FALSE(problem.zeroPressure.empty());
        EXPECT_EQ(outcome.oddZeroPressureCells, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExamplesAndFixtures, SolvedResultsTest,
    testing::Values(SolvedCase{"homogeneous", VH_SLOPE_EXAMPLES "/homogeneous.brv", {}, {}, true},
                    SolvedCase{"clay_circle", VH_SLOPE_EXAMPLES "/clay-circle.brv", {}, {}},
                    SolvedCase{"probabilistic",
                               VH_SLOPE_EXAMPLES "/homogeneous.brv",
                               {},
                               {{kHomogeneousAnalysis, "     2     0     1 +9.8100e+000     1     1"}}},
                    SolvedCase{"spencer",
                               VH_SLOPE_EXAMPLES "/homogeneous.brv",
                               {},
                               {{kHomogeneousAnalysis, "     2     0     1 +9.8100e+000     1     0"}},
                               true},
                    SolvedCase{"gle",
                               VH_SLOPE_EXAMPLES "/homogeneous.brv",
                               {},
                               {{kHomogeneousAnalysis, "     4     0     1 +9.8100e+000     1     0"}},
                               true},
                    SolvedCase{"corps_1",
                               VH_SLOPE_EXAMPLES "/homogeneous.brv",
                               {},
                               {{kHomogeneousAnalysis, "     5     0     1 +9.8100e+000     1     0"}},
                               true},
                    SolvedCase{"specified",
                               VH_SLOPE_EXAMPLES "/homogeneous.brv",
                               {},
                               {{kHomogeneousAnalysis, "     1     0     2 +9.8100e+000     1     0"},
                                {kHomogeneousPoints, kSeventeenPoints},
                                {kLastPoint, kMorePoints},
                                {kNoAxis, kAxis},
                                {kNoSlip, kOneSlip}}},
                    SolvedCase{"blocks",
                               VH_SLOPE_EXAMPLES "/homogeneous.brv",
                               {},
                               {{kHomogeneousAnalysis, "     2     0     3 +9.8100e+000     1     0"},
                                {kHomogeneousPoints, kSeventeenPoints},
                                {kLastPoint, kMorePoints},
                                {kNoAxis, kAxis},
                                {kNoBlocks, kBlocks}}},
                    SolvedCase{"stress_method", VH_SLOPE_FIXTURES "/stress_plane.brv", {".s01"}, {}},
                    SolvedCase{"seepage_heads", VH_SLOPE_FIXTURES "/dam_heads.brv", {".h00"}, {}}),
    [](const testing::TestParamInfo<SolvedCase>& info) { return std::string(info.param.name); });
#endif

// A ground from the first point to the second and soil line 2 from the third to the fourth, over soils
// with strength.
SlopeProblem TwoLines(const float (&xy)[4][2]) {
    SlopeProblem p;
    for (int n = 1; n <= 4; ++n) {
        SlopePointRecord point;
        point.number = n;
        point.x = xy[n - 1][0];
        point.y = xy[n - 1][1];
        p.points.Append(point);
    }
    for (int n = 1; n <= 2; ++n) {
        LineRecord line;
        line.number = n;
        line.points[0] = 2 * n - 1;
        line.points[1] = 2 * n;
        p.lines.Append(line);
        SlopeSoilRecord soil;
        soil.number = n;
        soil.unitWeight = 18;
        soil.parameters[0] = 10;
        p.soils.Append(soil);
    }
    return p;
}

// A level ground from (0, 10) to (100, 10); soil line 2 runs straight down from its middle.
SlopeProblem LevelGround() {
    return TwoLines({{0, 10}, {100, 10}, {50, 10}, {50, -100}});
}

TEST(CircularSlipSurfaceGeometry, CutsTheSlidingMassOnlyWhereTheCircleCutsTheGroundTwice) {
    struct Case {
        const char* name;
        float x, y, radius;
        PickTolerance tolerance;
        int built;
    };
    const Case cases[] = {
        // Enters and leaves the level ground; soil line 2 cuts it at mid-width.
        {"through the ground", 50, 20, 15, {0.01f, 0.01f}, 1},
        // Touches the right end's vertical (its two points there lie within the tolerance) and crosses
        // the ground once: no left end, so no sliding mass rather than slices from an empty end.
        {"meets the ground once", 109.998f, 10, 10, {0.5f, 0.5f}, 0},
        {"wholly underground", 50, -20, 10, {0.01f, 0.01f}, 0},
    };
    const SlopeProblem p = LevelGround();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlipSurfaceRecord r;
        r.number = 1;
        r.x = c.x;
        r.y = c.y;
        r.radius = c.radius;
        r.boundaries.resize(3);
        ASSERT_EQ(BuildCircularSlipSurface(p, r, c.tolerance), c.built);
        if (!c.built) {
            EXPECT_TRUE(r.boundaries.empty());
            continue;
        }
        // 30 slices, 15 on each side of the soil line's crossing at x = 50, every base on the circle and
        // every top on the ground; the outline closes along the ground.
        const float half = std::sqrt(15.0f * 15.0f - 10.0f * 10.0f);
        ASSERT_EQ(r.boundaries.size(), 31u + 1u);
        for (int i = 0; i <= 30; ++i) {
            const SliceBoundaryEntry& e = r.boundaries[static_cast<std::size_t>(i)];
            EXPECT_EQ(e.tag, 1);
            EXPECT_NEAR(e.x, 50 - half + static_cast<float>(i) * half / 15, 1e-3f) << i;
            EXPECT_NEAR(e.y, 20 - std::sqrt(std::max(0.0f, 225 - (e.x - 50) * (e.x - 50))), 1e-3f) << i;
            EXPECT_NEAR(e.top, 10, 1e-4f) << i;
        }
        EXPECT_NEAR(r.boundaries.back().x, 0, 1e-6f);
    }
}

TEST(CircularSlipSurfaceGeometry, ASoilLineTheCircleOnlyTouchesGetsASliceSide) {
    // Ground y = 20 - x / 5; the circle round (50, 20) of radius 20 enters it near x = 31.0, leaves it
    // near 65.2 and touches soil line 2 (y = 0) at x = 50, 16.7 even slices from the left end. The solver
    // puts a side there, so the display does, with whole slices on each side of it.
    const SlopeProblem p = TwoLines({{0, 20}, {100, 0}, {0, 0}, {100, 0}});
    SlipSurfaceRecord r;
    r.number = 1;
    r.x = 50;
    r.y = 20;
    r.radius = 20;
    ASSERT_EQ(BuildCircularSlipSurface(p, r, {0.01f, 0.01f}), 1);
    const std::vector<SliceBoundaryEntry> base = SlipSurfaceBase(r);
    ASSERT_GE(base.size(), 2u);
    const auto touch = std::find_if(base.begin(), base.end(),
                                    [](const SliceBoundaryEntry& e) { return std::fabs(e.x - 50) < 1e-3f; });
    ASSERT_NE(touch, base.end()) << testing::PrintToString(BaseXs(base));
    EXPECT_NEAR(touch->y, 0, 1e-3f);
    const double width = base.back().x - base.front().x;
    for (std::size_t i = 1; i < base.size(); ++i) EXPECT_LT(base[i].x - base[i - 1].x, 1.5 * width / 30) << i;
}

// A ground at y = 12 with a trench down to y = 0 between x = 47 and 53, rising beyond it to y = 20, or
// that ground mirrored about x = 50.
SlopeProblem TrenchedGround(bool mirrored) {
    SlopeProblem p;
    float ground[][2] = {{0, 12}, {45, 12}, {47, 0}, {53, 0}, {55, 20}, {100, 20}};
    if (mirrored) {
        std::reverse(std::begin(ground), std::end(ground));
        for (auto& g : ground) g[0] = 100 - g[0];
    }
    LineRecord line;
    line.number = 1;
    for (int n = 1; n <= 6; ++n) {
        SlopePointRecord point;
        point.number = n;
        point.x = ground[n - 1][0];
        point.y = ground[n - 1][1];
        p.points.Append(point);
        line.points[static_cast<std::size_t>(n - 1)] = n;
    }
    p.lines.Append(line);
    SlopeSoilRecord soil;
    soil.number = 1;
    soil.unitWeight = 18;
    soil.parameters[0] = 10;
    p.soils.Append(soil);
    return p;
}

TEST(CircularSlipSurfaceGeometry, TheSlipSurfaceLimitsKeepTheSlidingMassBetweenThem) {
    // The circle round (50, 30) of radius 25 meets the ground at y = 12 at 32.65, crosses into the trench
    // on its left wall, out on its right wall and meets the ground at y = 20 at 72.9; its arc lies above
    // the trench floor, so the sliding mass is the left pair of crossings or the steeper right one.
    // Mirrored, the steeper pair comes first: 27.1 to the left wall, then the right wall to 67.35.
    const float low = std::sqrt(625.0f - 18 * 18), high = std::sqrt(625.0f - 10 * 10);
    struct Range {
        float from, to;
    };
    const Range leftWall{45, 47}, rightWall{53, 55};
    const auto at = [](float x) { return Range{x - 1e-3f, x + 1e-3f}; };
    struct Case {
        const char* name;
        bool mirrored;
        SlipSurfaceLimits limits;
        Range left, right;  // where the ends of the sliding mass lie
    };
    const Case cases[] = {
        {"no limits: the steeper pair", false, {0, 0, 0}, rightWall, at(50 + high)},
        {"the steeper pair leaves past the right limit", false, {1, 0, 70}, at(50 - low), leftWall},
        {"the first pair enters left of the left limit", false, {1, 35, 100}, rightWall, at(50 + high)},
        {"both within the limits: the steeper pair", false, {1, 30, 80}, rightWall, at(50 + high)},
        {"the flag is not read: limits apply whenever they span something",
         false,
         {0, 0, 70},
         at(50 - low),
         leftWall},
        {"mirrored, no limits: the steeper first pair stays", true, {0, 0, 0}, at(50 - high), leftWall},
        {"mirrored, the first pair outside: a gentler one inside replaces it",
         true,
         {1, 30, 100},
         rightWall,
         at(50 + low)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeProblem p = TrenchedGround(c.mirrored);
        p.limits = c.limits;
        SlipSurfaceRecord r;
        r.number = 1;
        r.x = 50;
        r.y = 30;
        r.radius = 25;
        ASSERT_EQ(BuildCircularSlipSurface(p, r, {0.01f, 0.01f}), 1);
        const std::vector<SliceBoundaryEntry> base = SlipSurfaceBase(r);
        ASSERT_GE(base.size(), 2u);
        EXPECT_GE(base.front().x, c.left.from);
        EXPECT_LE(base.front().x, c.left.to);
        EXPECT_GE(base.back().x, c.right.from);
        EXPECT_LE(base.back().x, c.right.to);
    }
}

// The trenched ground written as a data file whose LIMIT line has the flag 0, as a file keyed by hand may
// have it: the solver applies the limits whatever the flag says, and the surface the display rebuilds
// from the circle is the one the solver analysed.
TEST(CircularSlipSurfaceGeometry, TheDisplayCutsACircleWhereTheSolverCutsIt) {
    std::string text = Slurp(VH_SLOPE_EXAMPLES "/homogeneous.brv");
    const auto section = [&](const std::string& from, const std::string& to, const std::string& by) {
        const std::size_t a = text.find(from), b = text.find(to, a);
        ASSERT_NE(a, std::string::npos);
        ASSERT_NE(b, std::string::npos);
        text.replace(a, b - a, by);
    };
    section(" POINT", " TENSION",
            " POINT          7\r\n"
            "     1 +0.0000e+000 +1.2000e+001\r\n     2 +4.5000e+001 +1.2000e+001\r\n"
            "     3 +4.7000e+001 +0.0000e+000\r\n     4 +5.3000e+001 +0.0000e+000\r\n"
            "     5 +5.5000e+001 +2.0000e+001\r\n     6 +1.0000e+002 +2.0000e+001\r\n"
            "     7 +2.5000e+001 +6.5000e+001\r\n"
            " LINE           1\r\n     1     6\r\n     1\r\n     2\r\n     3\r\n     4\r\n     5\r\n"
            "     6\r\n");
    std::string folder = testing::TempDir() + "limit_flag_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const char* limits[] = {" 0 +0.0000e+000 +7.0000e+001", " 0 +3.5000e+001 +1.0000e+002",
                            " 0 +3.0000e+001 +8.0000e+001", " 1 +0.0000e+000 +7.0000e+001"};
    for (const char* limit : limits) {
        SCOPED_TRACE(limit);
        std::string variant = text;
        const std::size_t at = variant.find("\n", variant.find(" LIMIT")) + 1;
        variant.replace(at, variant.find("\r\n", at) - at, limit);
        const std::string path = folder + "/limits.brv";
        std::ofstream(path, std::ios::binary) << variant;

        QuietSink log;
        SlopeSolverProblem solver;
        solver.dataFilePath = path;
        ASSERT_EQ(ReadSlopeDataFile(solver, kReadProblem, log), 1);
        TrialSurface circle;
        circle.centre = circle.axis = {50, 30};
        circle.radius = 25;
        SurfaceWork work;
        ASSERT_EQ(IntersectSurfaceWithGround(solver, circle, work, log), 1);
        ASSERT_FALSE(circle.rejected);

        SlopeProblem display;
        std::string line;
        float version = 0;
        {
            const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
            ASSERT_GE(fd, 0);
            vh::framework::FileReader reader(fd);
            ASSERT_EQ(ReadSlopeDataFile(reader, display, line, ContourReadRules(), version), 1) << line;
            vh::CloseFile(fd);
        }
        SlipSurfaceRecord r;
        r.number = 1;
        r.x = 50;
        r.y = 30;
        r.radius = 25;
        ASSERT_EQ(BuildCircularSlipSurface(display, r, {0.01f, 0.01f}), 1);
        const std::vector<SliceBoundaryEntry> base = SlipSurfaceBase(r);
        ASSERT_GE(base.size(), 2u);
        EXPECT_NEAR(base.front().x, circle.leftEnd.x, 1e-3f);
        EXPECT_NEAR(base.back().x, circle.rightEnd.x, 1e-3f);
    }
    std::filesystem::remove_all(folder);
}

TEST(CircularSlipSurfaceGeometry, ATensionCrackClosesTheSlidingMassWithAVerticalSide) {
    SlopeProblem p = LevelGround();
    p.tensionCrack.option = TensionCrackOption::Angle;
    p.tensionCrack.angle = 60;
    SlipSurfaceRecord r;
    r.number = 1;
    r.x = 50;
    r.y = 5;
    r.radius = 15;
    ASSERT_EQ(BuildCircularSlipSurface(p, r, {0.01f, 0.01f}), 1);
    // The crack's foot is the circle's point at -30 degrees; the slices run from the circle's entry to
    // the foot, and the side goes straight up from it to the ground.
    const float footX = 50 + 15 * std::cos(std::numbers::pi_v<float> / 6), footY = 5 - 7.5f;
    const std::vector<SliceBoundaryEntry>& b = r.boundaries;
    ASSERT_GE(b.size(), 3u);
    EXPECT_NEAR(b.front().x, 50 - std::sqrt(200.0f), 1e-3f);
    std::size_t foot = 0;
    while (foot + 1 < b.size() && b[foot + 1].x > b[foot].x) ++foot;
    EXPECT_EQ(foot, 30u);
    EXPECT_NEAR(b[foot].x, footX, 1e-3f);
    EXPECT_NEAR(b[foot].y, footY, 1e-3f);
    ASSERT_LT(foot + 1, b.size());
    EXPECT_NEAR(b[foot + 1].x, footX, 1e-3f);
    EXPECT_NEAR(b[foot + 1].y, 10, 1e-3f);
}

TEST(SpecifiedSlipSurfaceGeometry, KeepsEveryPointOfLongSurfacesAndGrounds) {
    // A ground of 50 points on y = 10 and a specified surface of 50 points dipping under it: the
    // outline holds them all, however many entries that takes.
    SlopeProblem p;
    SpecifiedSlipSurface surface;
    surface.number = 1;
    LineRecord ground;
    ground.number = 1;
    for (int i = 0; i < kPointListLength; ++i) {
        SlopePointRecord point;
        point.number = i + 1;
        point.x = static_cast<float>(2 * i);
        point.y = 10;
        p.points.Append(point);
        ground.points[static_cast<std::size_t>(i)] = i + 1;
    }
    for (int i = 0; i < kPointListLength; ++i) {
        SlopePointRecord point;
        point.number = kPointListLength + i + 1;
        point.x = static_cast<float>(2 * i + 1);
        point.y =
            12 - 10 * std::sin(std::numbers::pi_v<float> * static_cast<float>(i) / (kPointListLength - 1));
        p.points.Append(point);
        surface.points[static_cast<std::size_t>(i)] = point.number;
    }
    p.lines.Append(ground);
    p.slipSurfaces.Append(surface);
    SlopeSoilRecord soil;
    soil.number = 1;
    soil.unitWeight = 18;
    soil.parameters[0] = 10;
    p.soils.Append(soil);

    SlipSurfaceRecord r;
    ASSERT_EQ(BuildSpecifiedSlipSurface(p, r, 1, {0.01f, 0.01f}), 1);
    const std::vector<SliceBoundaryEntry>& b = r.boundaries;
    std::size_t end = 0;
    while (end + 1 < b.size() && b[end + 1].x > b[end].x) ++end;
    const float left = b.front().x, right = b[end].x;
    const auto has = [&](std::size_t from, std::size_t to, float x, float y) {
        return std::any_of(b.begin() + static_cast<std::ptrdiff_t>(from),
                           b.begin() + static_cast<std::ptrdiff_t>(to), [&](const SliceBoundaryEntry& e) {
                               return std::fabs(e.x - x) < 1e-4f && std::fabs(e.y - y) < 1e-4f;
                           });
    };
    for (int n = 1; n <= 2 * kPointListLength; ++n) {
        const SlopePointRecord& q = *p.points.Find(n);
        if (q.x <= left || q.x >= right) continue;
        if (n <= kPointListLength) {
            EXPECT_TRUE(has(end + 1, b.size(), q.x, q.y)) << "ground point " << n;
        } else {
            EXPECT_TRUE(has(0, end + 1, q.x, q.y)) << "surface point " << n;
        }
    }
}

// A BLOCK section of the block fixture replaced by one of the case.
std::string WithBlocks(const std::string& text, const std::string& left, const std::string& right) {
    const std::size_t at = text.find(" BLOCK");
    const std::size_t first = text.find('\n', at) + 1;
    const std::size_t second = text.find('\n', first) + 1;
    const std::size_t end = text.find('\n', second) + 1;
    return text.substr(0, first) + left + "\r\n" + right + "\r\n" + text.substr(end);
}

TEST(BlockSurfaceNumbering, FollowsTheSolversOrderOfSurfaces) {
    struct Case {
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {"     7     8     9     0     0 +1.1000e+002 +1.3000e+002 0 0",
         "     7     8     9     0     0 +2.0e+001 +4.0e+001 0 3"},
        {"     7     8     9     2     1 +1.1000e+002 +1.3000e+002 2 0",
         "     7     8     9     1     0 +2.0e+001 +4.0e+001 0 3"},
        {"     7     8     9     1     2 +1.1000e+002 +1.3000e+002 1 0",
         "     7     8     9     2     1 +2.0e+001 +4.0e+001 3 3"},
        {"     7     8     9     3     0 +1.1000e+002 +1.1000e+002 0 0",
         "     7     8     9     0     2 +2.0e+001 +4.0e+001 2 3"},
    };
    const std::string fixture = Slurp(Fixture("block_surfaces.brv"));
    std::string folder = testing::TempDir() + "block_numbering_XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        const std::string path = folder + "/blocks.brv";
        std::ofstream(path, std::ios::binary) << WithBlocks(fixture, c.left, c.right);

        QuietSink log;
        SlopeSolverProblem solver;
        solver.dataFilePath = path;
        ASSERT_EQ(ReadSlopeDataFile(solver, kReadProblem, log), 1);
        GenerateBlockSurfaces(solver);

        SlopeProblem display;
        std::string line;
        float version = 0;
        {
            const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
            ASSERT_GE(fd, 0);
            vh::framework::FileReader reader(fd);
            ASSERT_EQ(ReadSlopeDataFile(reader, display, line, ContourReadRules(), version), 1) << line;
            vh::CloseFile(fd);
        }
        const BlockNumbering n = BlockNumberingOf(display);
        const std::vector<SlipCentre> left = BuildBlockPointGrid(display, display.leftBlock);
        const std::vector<SlipCentre> right = BuildBlockPointGrid(display, display.rightBlock);
        ASSERT_EQ(static_cast<long long>(solver.blockBases.size()),
                  static_cast<long long>(n.leftPoints) * n.leftAngles * n.rightPoints * n.rightAngles);
        for (std::size_t s = 0; s < solver.blockBases.size(); ++s) {
            BlockSurfaceParts parts;
            ASSERT_TRUE(SplitBlockSurfaceNumber(n, static_cast<long long>(s) + 1, parts));
            EXPECT_EQ(BlockSurfaceNumber(n, parts), static_cast<long long>(s) + 1);
            const SlipCentre& l = left[static_cast<std::size_t>(parts.leftPoint)];
            const SlipCentre& r = right[static_cast<std::size_t>(parts.rightPoint)];
            EXPECT_NEAR(l.x, solver.blockBases[s][1].x, 1e-4f) << s;
            EXPECT_NEAR(l.y, solver.blockBases[s][1].y, 1e-4f) << s;
            EXPECT_NEAR(r.x, solver.blockBases[s][2].x, 1e-4f) << s;
            EXPECT_NEAR(r.y, solver.blockBases[s][2].y, 1e-4f) << s;
        }
        EXPECT_FALSE(SplitBlockSurfaceNumber(n, static_cast<long long>(solver.blockBases.size()) + 1,
                                             *std::make_unique<BlockSurfaceParts>()));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vh::slope
