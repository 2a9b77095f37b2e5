#include "slope/solve/factor_methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "slope/solve/trial_surfaces.h"
#include "tests/slope/solve/solve_test_support.h"
#include "testsupport/slope_test_problem.h"

namespace vh::slope {
namespace {

using test::MakeLine;
using test::MakeProblem;
using test::MessageLog;

class RowLog : public FactorRowSink {
  public:
    int WriteRow(const FactorRow& row) override {
        rows.push_back(row);
        return 1;
    }
    std::vector<FactorRow> rows;
};

struct Solved {
    std::vector<int> results;  // per surface: the engine's result, or -1 for a rejected surface
    std::vector<TrialSurface> surfaces;
    MethodMinima minima;
    struct {
        std::vector<FactorRow> rows;
    } log;
    SliceForceResults forces;
};

// Every trial surface of the problem through the chain of the search.
Solved SolveAll(const SlopeSolverProblem& p, MethodPass pass = MethodPass::Search) {
    Solved out;
    SurfaceWork work;
    PrepareSurfaceWork(p, work);
    SurfaceAnalysis analysis;
    MessageLog messages;
    RowLog rows;
    ForEachTrialSurface(p, work, [&](TrialSurface& s) {
        EXPECT_EQ(PrepareTrialSurface(p, s, work, messages), 1);
        out.surfaces.push_back(s);
        if (s.code != 0 || AnalyseSurfaceSlices({p, s, work}, analysis) != kSliceDone) {
            out.results.push_back(-1);
            return true;
        }
        MethodContext c{p, s, analysis, messages, ProblemLambdaList(p)};
        c.pass = pass;
        c.rows = &rows;
        c.minima = &out.minima;
        c.sliceForces = &out.forces;
        out.results.push_back(SolveOrdinaryBishopJanbu(c));
        return true;
    });
    EXPECT_TRUE(messages.shown.empty());
    out.log.rows = rows.rows;
    return out;
}

void SetSoil(SlopeSolverProblem& p, float c, float phi) {
    p.soils[1].cohesion = c;
    p.soils[1].phi = phi;
}

void OneCircle(SlopeSolverProblem& p, Point2 centre, float radius) {
    p.slipOption = 1;
    p.grid.lowerLeft = p.grid.lowerRight = p.grid.upperLeft = centre;
    p.radius.upperLeft = p.radius.upperRight = p.radius.lowerLeft =
        p.radius.lowerRight = {centre.x, centre.y - radius};
}

void OnePolyline(SlopeSolverProblem& p, std::initializer_list<Point2> points, Point2 axis) {
    p.slipOption = 2;
    p.axisDefined = true;
    p.axis = axis;
    PolylineSlots line{};
    std::size_t k = 0;
    for (const Point2& q : points) line[k++] = q;
    for (; k < line.size(); ++k) line[k] = line[k - 1];
    p.slipSurfaces.push_back(line);
}

void SetLambda(SlopeSolverProblem& p, std::initializer_list<float> values) {
    p.lambda = {};
    std::size_t k = 0;
    for (float v : values) p.lambda[k++] = v;
}

// A 2:1 slope 10 high, the crest on the left: the mass moves left to right.
SlopeSolverProblem CrestOnTheLeft(float c, float phi, int method) {
    SlopeSolverProblem p = MakeProblem({{{0, 10}, {20, 10}, {40, 0}, {60, 0}}}, 18, 30);
    SetSoil(p, c, phi);
    p.method = method;
    p.tolerance = 0.0001f;
    return p;
}

float GroundY(float x) {
    if (x <= 20) return 10;
    if (x >= 40) return 0;
    return 10 - 0.5f * (x - 20);
}

TEST(FactorMethods, WithoutFrictionEveryMomentMethodIsCohesionTimesArcTimesRadiusOverDrivingMoment) {
    const Point2 centre{30, 25};
    const float r = 26;
    const float c = 20, gamma = 18;
    struct Case {
        const char* name;
        int method, side;
        int row;  // the row that carries the method's moment factor
    };
    const Case cases[] = {{"Ordinary", 1, 1, 0},
                          {"Bishop", 1, 1, 1},
                          {"Spencer", 2, 1, 2},
                          {"Morgenstern-Price, half-sine", 3, 2, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SlopeSolverProblem p = CrestOnTheLeft(c, 0, k.method);
        p.sideFunction = k.side;
        if (k.method > 1) SetLambda(p, {0, 999});
        OneCircle(p, centre, r);
        Solved s = SolveAll(p);
        ASSERT_EQ(s.results, std::vector<int>{1});
        const TrialSurface& t = s.surfaces[0];
        // Arc length and the weight's moment about the centre, integrated finely and apart from the slices.
        const double a1 = std::atan2(t.leftEnd.y - centre.y, t.leftEnd.x - centre.x);
        const double a2 = std::atan2(t.rightEnd.y - centre.y, t.rightEnd.x - centre.x);
        const double arc = r * std::fabs(a2 - a1);
        double moment = 0;
        const int n = 20000;
        const double dx = (t.rightEnd.x - t.leftEnd.x) / n;
        for (int i = 0; i < n; ++i) {
            const double x = t.leftEnd.x + (i + 0.5) * dx;
            const double base = centre.y - std::sqrt(r * r - (x - centre.x) * (x - centre.x));
            moment += gamma * (GroundY(static_cast<float>(x)) - base) * dx * (x - centre.x);
        }
        const double expected = c * arc * r / std::fabs(moment);
        ASSERT_GT(s.log.rows.size(), static_cast<std::size_t>(k.row));
        EXPECT_NEAR(s.log.rows[static_cast<std::size_t>(k.row)].moment, expected, 0.0025 * expected);
    }
}

TEST(FactorMethods, ForceMethodsOnAPlanarWedgeGiveTheWedgeFactor) {
    // The plane y = 12 - 0.3 (x - 5) enters the crest at x = 11.667 and leaves the face at (32.5, 3.75).
    const float c = 8, phi = 25, gamma = 18;
    const double xa = 5 + 2.0 / 0.3, ya = 10, xb = 20, yb = 10, xc = 32.5, yc = 3.75;
    const double area = 0.5 * std::fabs((xb - xa) * (yc - ya) - (xc - xa) * (yb - ya));
    const double w = gamma * area, length = std::hypot(xc - xa, yc - ya), alpha = std::atan(0.3);
    const double expected =
        (c * length + w * std::cos(alpha) * std::tan(phi * M_PI / 180)) / (w * std::sin(alpha));
    struct Case {
        const char* name;
        int method, side;
        bool force;  // the force factor of the last row; the Janbu row of method 1 is its second
    };
    const Case cases[] = {{"Janbu", 1, 1, true},
                          {"Spencer", 2, 1, true},
                          {"Corps of Engineers #1", 5, 6, true},
                          {"Corps of Engineers #2", 6, 7, true},
                          {"Lowe-Karafiath", 7, 8, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SlopeSolverProblem p = CrestOnTheLeft(c, phi, k.method);
        p.sideFunction = k.side;
        SetLambda(p,
                  k.method == 2 ? std::initializer_list<float>{0, 999} : std::initializer_list<float>{0, 1});
        if (k.method == 1) SetLambda(p, {0});
        OnePolyline(p, {{5, 12}, {38, 12 - 0.3f * 33}}, {22, 30});
        Solved s = SolveAll(p);
        ASSERT_EQ(s.results, std::vector<int>{1});
        ASSERT_FALSE(s.log.rows.empty());
        EXPECT_NEAR(s.log.rows.back().force, expected, 0.002 * expected);
    }
}

// A slope of gradient 1:4, 2000 long, cut by a surface 2 below the ground for all but its ends: the ends
// weigh a few thousandths of the whole.
struct InfiniteSlope {
    float c = 5, phi = 30, gamma = 20, z = 2;
    float tanBeta = 0.25f;
    float G(float x) const { return 500 - tanBeta * x; }
    SlopeSolverProblem Problem(int method, bool seepage) const {
        SlopeSolverProblem p = MakeProblem({{{0, 500}, {2000, 0}}}, gamma, 150);
        SetSoil(p, c, phi);
        p.method = method;
        p.tolerance = 0.0001f;
        OnePolyline(p, {{20, G(20) + 1}, {23, G(23) - z}, {1977, G(1977) - z}, {1980, G(1980) + 1}},
                    {1000, 2000});
        if (seepage) {
            // Flow parallel to the slope with the water table at the ground: the equipotentials stand
            // normal to the slope, so the pressure head at the surface is z cos²β, and the piezometric
            // line lies that high above it.
            const float cos2 = 1.0f / (1.0f + tanBeta * tanBeta);
            const float h = z * cos2 - z;
            p.poreOption = 2;
            p.soils[1].piezometricLine = 1;
            p.piezometricLines.push_back(MakeLine({{0, G(0) + h}, {2000, G(2000) + h}}, 2000));
        }
        return p;
    }
    double Expected(bool seepage) const {
        const double beta = std::atan(tanBeta), gw = 9.81;
        const double hw = seepage ? z : 0;
        const double cos2 = std::cos(beta) * std::cos(beta);
        return (c + (gamma * z - gw * hw) * cos2 * std::tan(phi * M_PI / 180)) /
               (gamma * z * std::sin(beta) * std::cos(beta));
    }
};

TEST(FactorMethods, ALongShallowSurfaceGivesTheInfiniteSlopeFactorDryAndWithParallelSeepage) {
    const InfiniteSlope slope;
    struct Case {
        const char* name;
        int method, side;
        std::size_t row;
    };
    const Case cases[] = {{"Bishop", 1, 1, 1}, {"Spencer", 2, 1, 2}, {"Morgenstern-Price", 3, 2, 2}};
    for (bool seepage : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (seepage ? " with seepage" : " dry"));
            SlopeSolverProblem p = slope.Problem(k.method, seepage);
            p.sideFunction = k.side;
            if (k.method > 1) SetLambda(p, {0, 999});
            Solved s = SolveAll(p);
            ASSERT_EQ(s.results, std::vector<int>{1});
            ASSERT_GT(s.log.rows.size(), k.row);
            const double expected = slope.Expected(seepage);
            EXPECT_NEAR(s.log.rows[k.row].moment, expected, 0.01 * expected);
        }
    }
}

TEST(FactorMethods, SpencerIsMorgensternPriceWithAConstantSideFunctionAndGleCrossesAtItsLambda) {
    auto run = [](int method, std::initializer_list<float> lambda) {
        SlopeSolverProblem p = CrestOnTheLeft(10, 20, method);
        p.sideFunction = 1;
        SetLambda(p, lambda);
        OneCircle(p, {30, 25}, 26);
        return SolveAll(p);
    };
    const Solved spencer = run(2, {0, 999});
    const Solved mp = run(3, {0, 999});
    ASSERT_EQ(spencer.log.rows.size(), 3u);
    ASSERT_EQ(mp.log.rows.size(), 3u);
    const FactorRow& sr = spencer.log.rows[2];
    EXPECT_LT(sr.moment, kFirstCode);
    EXPECT_NEAR(sr.moment, sr.force, 0.0001f);
    EXPECT_EQ(sr.moment, mp.log.rows[2].moment);
    EXPECT_EQ(sr.lambda, mp.log.rows[2].lambda);

    const Solved gle = run(4, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f});
    ASSERT_EQ(gle.log.rows.size(), 8u);  // first iteration, λ = 0, five λ values, the crossing
    const FactorRow& cross = gle.log.rows.back();
    EXPECT_NEAR(cross.lambda, sr.lambda, 0.02f);
    EXPECT_NEAR(cross.moment, sr.moment, 0.005f * sr.moment);
    EXPECT_EQ(gle.minima.method.lambda, cross.lambda);
}

// The same slope moving the other way: every method gives the same factors, and λ keeps its sign
// convention, negative for a slope that moves from right to left. The mirror takes the λ list as the
// DEFINE program writes it for that direction (GLE values negated) and as it writes it for either (the
// Corps of Engineers and Lowe-Karafiath λ of 1), and as a user may key a GLE list in for the other
// direction.
TEST(FactorMethods, ASlopeAndItsMirrorImageGiveTheSameFactorsByEveryMethod) {
    struct Case {
        const char* name;
        int method, side;
        std::initializer_list<float> lambda, mirrored;
    };
    const Case cases[] = {
        {"Ordinary, Bishop and Janbu", 1, 1, {0}, {0}},
        {"Spencer", 2, 1, {0, 999}, {0, 999}},
        {"Morgenstern-Price", 3, 2, {0, 999}, {0, 999}},
        {"GLE", 4, 1, {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}, {0, -0.1f, -0.2f, -0.3f, -0.4f, -0.5f}},
        {"GLE keyed in for the other direction",
         4,
         1,
         {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
         {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f}},
        {"Corps of Engineers #1", 5, 6, {0, 1}, {0, 1}},
        {"Corps of Engineers #2", 6, 7, {0, 1}, {0, 1}},
        {"Lowe-Karafiath", 7, 8, {0, 1}, {0, 1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SlopeSolverProblem p = CrestOnTheLeft(10, 20, k.method);
        p.sideFunction = k.side;
        SetLambda(p, k.lambda);
        SlopeSolverProblem m = test::Mirror(p);
        SetLambda(m, k.mirrored);
        OneCircle(p, {30, 25}, 26);
        OneCircle(m, {-30, 25}, 26);
        const Solved a = SolveAll(p), b = SolveAll(m);
        ASSERT_EQ(a.results, std::vector<int>{1});
        ASSERT_EQ(b.results, std::vector<int>{1});
        ASSERT_EQ(a.log.rows.size(), b.log.rows.size());
        for (std::size_t r = 0; r < a.log.rows.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const FactorRow &x = a.log.rows[r], &y = b.log.rows[r];
            EXPECT_LT(x.moment, kFirstCode);
            EXPECT_LT(x.force, kFirstCode);
            EXPECT_NEAR(y.moment, x.moment, 0.0005f * x.moment);
            EXPECT_NEAR(y.force, x.force, 0.0005f * x.force);
            EXPECT_NEAR(y.lambda, -x.lambda, 0.0005f);
            EXPECT_GE(x.lambda, 0.0f);
        }
    }
}

// A GLE list whose first value is not 0: the factors of the λ = 0 iteration stand at λ = 0, and the
// crossing is Spencer's.
TEST(FactorMethods, GleCrossesWhereSpencerSettlesWhateverValueItsListBeginsWith) {
    SlopeSolverProblem p = test::Mirror(CrestOnTheLeft(10, 20, 2));
    SetLambda(p, {0, 999});
    OneCircle(p, {-30, 25}, 26);
    const Solved spencer = SolveAll(p);
    ASSERT_EQ(spencer.log.rows.size(), 3u);
    const FactorRow& settled = spencer.log.rows[2];
    ASSERT_LT(settled.lambda, -0.1f);
    for (auto list : {std::initializer_list<float>{-0.5f, -0.4f, -0.3f, -0.2f, -0.1f, 0},
                      std::initializer_list<float>{-1.25f, -1, -0.75f, -0.5f, -0.25f, 0}}) {
        SCOPED_TRACE(testing::PrintToString(std::vector<float>(list)));
        p.method = 4;
        SetLambda(p, list);
        const Solved gle = SolveAll(p);
        ASSERT_FALSE(gle.log.rows.empty());
        const FactorRow& cross = gle.log.rows.back();
        EXPECT_NEAR(cross.lambda, settled.lambda, 0.02f);
        EXPECT_NEAR(cross.moment, settled.moment, 0.005f * settled.moment);
        EXPECT_EQ(gle.minima.method.lambda, cross.lambda);
    }
}

TEST(FactorMethods, EdgeCasesOfTheIteration) {
    {
        SCOPED_TRACE("a first factor below 0.1 records the Ordinary factors as 999");
        SlopeSolverProblem p = CrestOnTheLeft(0.2f, 0, 1);
        OneCircle(p, {30, 25}, 26);
        Solved s = SolveAll(p);
        ASSERT_EQ(s.log.rows.size(), 2u);
        EXPECT_EQ(s.log.rows[0].moment, kNoSolution);
        EXPECT_EQ(s.log.rows[0].force, kNoSolution);
        EXPECT_EQ(s.minima.ordinary.moment, kNoSolution);
    }
    {
        SCOPED_TRACE("a very stable slope reports its true factor, not a tenth of it");
        SlopeSolverProblem p = CrestOnTheLeft(200000, 0, 1);
        OneCircle(p, {30, 25}, 26);
        Solved s = SolveAll(p);
        ASSERT_EQ(s.log.rows.size(), 2u);
        SlopeSolverProblem unit = CrestOnTheLeft(20, 0, 1);
        OneCircle(unit, {30, 25}, 26);
        const float f20 = SolveAll(unit).log.rows[1].moment;
        EXPECT_NEAR(s.log.rows[1].moment, f20 * 10000, f20 * 10);
        EXPECT_GT(s.log.rows[1].moment, 999.0f);
    }
    {
        SCOPED_TRACE("GLE curves that do not cross over the list give 994 and record no GLE minimum");
        SlopeSolverProblem p = CrestOnTheLeft(10, 20, 4);
        SetLambda(p, {0, 0.01f, 0.02f});
        OneCircle(p, {30, 25}, 26);
        Solved s = SolveAll(p);
        ASSERT_EQ(s.log.rows.size(), 5u);
        EXPECT_EQ(s.log.rows.back().moment, kNoCrossing);
        EXPECT_EQ(s.log.rows.back().force, kNoCrossing);
        EXPECT_FALSE(s.minima.method.recorded);
        // Bishop and Janbu keep their own factors of the λ = 0 row.
        EXPECT_EQ(s.minima.bishop.moment, s.log.rows[1].moment);
        EXPECT_EQ(s.minima.janbu.force, s.log.rows[1].force);
        // A Monte Carlo trial of the surface counts it as without a GLE factor, and keeps its Bishop
        // and Janbu factors.
        SurfaceWork work;
        PrepareSurfaceWork(p, work);
        TrialSurface t = s.surfaces[0];
        MessageLog messages;
        ASSERT_EQ(PrepareTrialSurface(p, t, work, messages), 1);
        SurfaceAnalysis analysis;
        ASSERT_EQ(AnalyseSurfaceSlices({p, t, work}, analysis), kSliceDone);
        TrialFactors trial;
        MethodContext c{p, t, analysis, messages, ProblemLambdaList(p)};
        c.pass = MethodPass::Trial;
        c.trial = &trial;
        ASSERT_EQ(SolveOrdinaryBishopJanbu(c), kMethodDone);
        EXPECT_EQ(trial.moment, kNoCrossing);
        EXPECT_EQ(trial.force, kNoCrossing);
        EXPECT_EQ(trial.bishop, s.log.rows[1].moment);
        EXPECT_EQ(trial.janbu, s.log.rows[1].force);
    }
    {
        SCOPED_TRACE("the slice-force pass writes no rows and keeps every slice's forces");
        SlopeSolverProblem p = CrestOnTheLeft(10, 20, 2);
        SetLambda(p, {0, 999});
        OneCircle(p, {30, 25}, 26);
        Solved s = SolveAll(p, MethodPass::SliceForces);
        EXPECT_TRUE(s.log.rows.empty());
        ASSERT_EQ(s.forces.slices.size(), 30u);
        EXPECT_TRUE(s.forces.factors.method.recorded);
        EXPECT_NEAR(s.forces.factors.method.moment, s.forces.factors.method.force, 0.001f);
        // The last slice's right side is the free toe: force equilibrium leaves no thrust there.
        EXPECT_NEAR(s.forces.slices.back().method.eRight, 0, 1.0f);
        float weight = 0;
        for (const SliceForceBlocks& f : s.forces.slices) weight += f.method.normal;
        EXPECT_GT(weight, 0);
    }
    {
        SCOPED_TRACE("of two surfaces with equal factors the first is the critical one");
        SlopeSolverProblem p = CrestOnTheLeft(8, 25, 1);
        OnePolyline(p, {{5, 12}, {38, 2.1f}}, {22, 30});
        p.slipSurfaces.push_back(p.slipSurfaces[0]);
        Solved s = SolveAll(p);
        ASSERT_EQ(s.log.rows.size(), 4u);
        EXPECT_EQ(s.log.rows[1].moment, s.log.rows[3].moment);
        EXPECT_EQ(s.minima.ordinary.slipNumber, 1);
        EXPECT_EQ(s.minima.bishop.slipNumber, 1);
        EXPECT_EQ(s.minima.janbu.slipNumber, 1);
    }
}

// A base without strength gives an Ordinary factor of 0, by which every later iteration would divide:
// the surface has no solution (995 in its rows, written by the search), nothing is said and nothing of it
// is written or recorded here.
TEST(FactorMethods, ASurfaceWhoseOrdinaryFactorVanishesHasNoSolutionAndNoRows) {
    struct Case {
        const char* name;
        int method, side;
        std::initializer_list<float> lambda;
    };
    const Case cases[] = {{"Bishop", 1, 1, {0}},
                          {"Spencer", 2, 1, {0, 999}},
                          {"GLE", 4, 1, {0, 0.1f, 0.2f}},
                          {"Corps of Engineers #1", 5, 6, {0, 1}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SlopeSolverProblem p = CrestOnTheLeft(0, 0, k.method);
        p.sideFunction = k.side;
        SetLambda(p, k.lambda);
        OneCircle(p, {30, 25}, 26);
        const Solved s = SolveAll(p);
        EXPECT_EQ(s.results, std::vector<int>{kMethodNoSolution});
        EXPECT_TRUE(s.log.rows.empty());
        EXPECT_FALSE(s.minima.ordinary.recorded);
        EXPECT_FALSE(s.minima.method.recorded);
    }
}

TEST(FactorMethods, TheRefereeSlopeOfTheAcadsStudyFallsInItsAcceptedBand) {
    // ACADS example 1(a) (Giam and Donald, 1989): a homogeneous 2:1 slope 10 high, c' = 3 kPa, phi' = 19.6
    // degrees, unit weight 20; the referee factor is 1.00, and
    // careful searches with these methods report 0.98 to 0.99. Circles through the toe from a grid of centres
    // over the slope.
    SlopeSolverProblem p = MakeProblem({{{20, 25}, {30, 25}, {50, 35}, {70, 35}}}, 20, 30);
    SetSoil(p, 3, 19.6f);
    p.direction = 1;
    p.directionSign = 1;
    p.tolerance = 0.001f;
    SlipGrid& g = p.grid;
    g.lowerLeft = {25, 35};
    g.lowerRight = {55, 35};
    g.upperLeft = {25, 65};
    g.xIncrements = g.yIncrements = 30;
    g.xStep = g.yStep = 1;
    p.radius.upperLeft = p.radius.upperRight = p.radius.lowerLeft = p.radius.lowerRight = {30, 25};
    struct Case {
        const char* name;
        int method, side;
        float low, high;
    };
    const Case cases[] = {{"Bishop", 1, 1, 0.97f, 1.03f},
                          {"Spencer", 2, 1, 0.97f, 1.03f},
                          {"Morgenstern-Price", 3, 2, 0.97f, 1.03f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        p.method = k.method;
        p.sideFunction = k.side;
        SetLambda(p, k.method == 1 ? std::initializer_list<float>{0} : std::initializer_list<float>{0, 999});
        const Solved s = SolveAll(p);
        const CriticalSurface& least = k.method == 1 ? s.minima.bishop : s.minima.method;
        ASSERT_TRUE(least.recorded);
        EXPECT_GE(least.moment, k.low);
        EXPECT_LE(least.moment, k.high);
    }
}

TEST(FactorMethods, ABilinearStrengthIsTakenAgainAtEachIterationsNormalStress) {
    // With its break at zero stress every base of a bilinear soil is on the second segment: the factors
    // are those of a Mohr-Coulomb soil with the second friction angle, at every iteration and method.
    struct Case {
        const char* name;
        int method;
    };
    const Case cases[] = {{"Bishop and Janbu", 1}, {"Spencer", 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SlopeSolverProblem linear = CrestOnTheLeft(10, 22, k.method);
        SetLambda(linear,
                  k.method == 1 ? std::initializer_list<float>{0} : std::initializer_list<float>{0, 999});
        OneCircle(linear, {30, 25}, 26);
        SlopeSolverProblem bilinear = linear;
        bilinear.soils[1].model = 5;
        bilinear.soils[1].phi = 35;
        bilinear.soils[1].phi2 = 22;
        bilinear.soils[1].normalBreak = 0;
        const Solved a = SolveAll(linear), b = SolveAll(bilinear);
        ASSERT_EQ(a.log.rows.size(), b.log.rows.size());
        for (std::size_t r = 0; r < a.log.rows.size(); ++r) {
            EXPECT_NEAR(b.log.rows[r].moment, a.log.rows[r].moment, 0.0005f) << "row " << r;
            EXPECT_NEAR(b.log.rows[r].force, a.log.rows[r].force, 0.0005f) << "row " << r;
        }
    }
}

}  // namespace
}  // namespace vh::slope
