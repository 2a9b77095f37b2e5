/*
 * Checks the pore pressure that ComputeBasePoreWaterPressure writes to the slice's u for the pore
 * options listed, then the fallback NearestGridValue by itself. The tests are driven by tables of
 * cases. A case of the first two tests starts from a fresh problem, slice and fake source, sets
 * its inputs, runs the computation and compares u with a value worked out by hand. The slice
 * geometry is the same throughout, so the expected numbers below all rest on a base at (5, -3),
 * width 2 and weight 100.
 */
#include "slope/solve/base_pore_pressure.h"

#include <gtest/gtest.h>

#include "testsupport/slope_test_problem.h"

namespace vh::slope {
namespace {

// Answers the mesh options with 3x + y and the grid options with a fixed value, when it has one.
class FakeSource : public PorePressureSource {
  public:
    explicit FakeSource(bool hasGrid, float gridValue = 0) : hasGrid_(hasGrid), gridValue_(gridValue) {}
    // At the base centre this gives 3 * 5 - 3 = 12, the value options 7 and 8 expect unscaled.
    float MeshPorePressureAt(float x, float y) override { return 3 * x + y; }
    bool GridValueAt(float, float, float& value) override {
        // The value is written even when the return is false, so a caller that ignored the return
        // would show up with the wrong pressure.
        value = gridValue_;
        return hasGrid_;
    }

  private:
    bool hasGrid_;
    float gridValue_;
};

// A slice of width 2 and weight 100 whose base centre lies at (5, -3), 3 below the ground, in soil 1.
SliceState BaseSlice() {
    SliceState s;
    s.mid = 5;
    s.width = 2;
    s.weight = 100;
    s.baseY = -3;
    s.groundY = 0;
    s.soil = 1;
    return s;
}

SlopeSolverProblem Problem(int option) {
    SlopeSolverProblem p = test::MakeProblem({{{-100, 0}, {100, 0}}}, 20, 10);
    p.poreOption = option;
    return p;
}

void AddPiezometricLine(SlopeSolverProblem& p, float y) {
    p.piezometricLines.push_back(test::MakeLine({{-100, y}, {100, y}}, 200));
    // Soils refer to lines by a number that starts at 1, so the size must be read after the push.
    p.soils[1].piezometricLine = static_cast<int>(p.piezometricLines.size());
}

TEST(BasePorePressure, EachOptionGivesItsHandFormula) {
    struct Case {
        const char* what;
        int option;
        // A plain function pointer: the lambdas in the table cannot capture anything.
        void (*set)(SlopeSolverProblem&);
        float expected;
    };
    const float gw = 9.81f;
    const Case cases[] = {
        {"0 none", 0, [](SlopeSolverProblem&) {}, 0},
        {"1 Ru: W Ru / b", 1, [](SlopeSolverProblem& p) { p.soils[1].ru = 0.25f; }, 12.5f},
        {"2 piezometric line 4 above the base", 2, [](SlopeSolverProblem& p) { AddPiezometricLine(p, 1); },
         4 * gw},
        {"2 with the Ru flag: Ru added", 2,
         [](SlopeSolverProblem& p) {
             AddPiezometricLine(p, 1);
             p.soils[1].ru = 0.1f;
             p.soils[1].ruFlag = 1;
         },
         4 * gw + 5},
        {"2 a line below the base, no phi B: no suction", 2,
         [](SlopeSolverProblem& p) { AddPiezometricLine(p, -5); }, 0},
        {"2 a line below the base with phi B: suction kept", 2,
         [](SlopeSolverProblem& p) {
             // The value of phi B does not enter the pressure; being set is enough to keep the 2 *
             // 9.81 of suction.
             AddPiezometricLine(p, -5);
             p.soils[1].phiB = 10;
         },
         -2 * gw},
        {"2 a line below the base with the Ru flag: the suction goes, the Ru stays", 2,
         [](SlopeSolverProblem& p) {
             // Without phi B the suction of -19.62 is cut to 0 before the Ru part 100 * 0.1 / 2 =
             // 5 is added; adding first would give -14.62.
             AddPiezometricLine(p, -5);
             p.soils[1].ru = 0.1f;
             p.soils[1].ruFlag = 1;
         },
         5},
        {"2 no line for the soil", 2, [](SlopeSolverProblem&) {}, 0},
        {"3 between two contours, by distance", 3,
         [](SlopeSolverProblem& p) {
             // The base is 4 below the upper contour and 2 above the lower one: 10 + (70 - 10) * 4
             // / 6 = 50.
             p.pressureContours = {test::MakeLine({{-100, 1}, {100, 1}}, 200),
                                   test::MakeLine({{-100, -5}, {100, -5}}, 200)};
             p.contourPressures = {10, 70};
         },
         50},
        {"3 below both contours, extrapolated", 3,
         [](SlopeSolverProblem& p) {
             // The base is 9 below the upper contour and the contours are 6 apart: 10 + 60 * 9 / 6
             // = 100.
             p.pressureContours = {test::MakeLine({{-100, 6}, {100, 6}}, 200),
                                   test::MakeLine({{-100, 0}, {100, 0}}, 200)};
             p.contourPressures = {10, 70};
         },
         100},
        {"7 seepage heads from the mesh", 7, [](SlopeSolverProblem&) {}, 12},
        {"8 stress-program pressures from the mesh", 8, [](SlopeSolverProblem&) {}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlopeSolverProblem p = Problem(c.option);
        c.set(p);
        SliceState s = BaseSlice();
        FakeSource source(false);
        ComputeBasePoreWaterPressure(p, s, &source);
        EXPECT_NEAR(s.u, c.expected, 1e-3f);
    }
}

TEST(BasePorePressure, GridOptionsTakeTheInterpolantOrTheNearestPointsAroundTheBase) {
    struct Case {
        const char* what;
        int option;
        bool interpolant;
        float expected;
    };
    // The interpolant gives 2; the four grid points around (5, -3) hold 1, 2, 3 and 6 at equal distances,
    // which weigh them alike: (1 + 2 + 3 + 6) / 4 = 3.
    const Case cases[] = {
        {"4 heads from the interpolant", 4, true, 2 * 9.81f},
        {"5 pressures from the interpolant", 5, true, 2},
        {"6 Ru from the interpolant: W v / b", 6, true, 100},
        {"4 heads from the nearest points", 4, false, 3 * 9.81f},
        {"5 pressures from the nearest points", 5, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SlopeSolverProblem p = Problem(c.option);
        // The last point shares the upper right quadrant with (6, -2) and must not count; its 1000
        // would swamp the mean.
        p.gridValues = {{6, -2, 1}, {4, -2, 2}, {4, -4, 3}, {6, -4, 6}, {900, 900, 1000}};
        SliceState s = BaseSlice();
        // The fake holds 2 in the fallback cases as well, so a result built on 3 proves that the
        // refusal was respected.
        FakeSource source(c.interpolant, 2);
        ComputeBasePoreWaterPressure(p, s, &source);
        EXPECT_NEAR(s.u, c.expected, 1e-3f);
    }
}

TEST(BasePorePressure, NearestGridValueWeighsTheQuadrantsByDistance) {
    struct Case {
        const char* what;
        std::vector<GridValuePoint> points;
        float expected;
    };
    // Weights go with the inverse distance: (3 * 8 + 1 * 4) / 4 = 7. A point at distance zero has
    // no finite weight, so its value is taken as it is. The point at 400 has a squared distance of
    // 160000, beyond the limit, which leaves no data and gives 0.
    const Case cases[] = {
        {"a point at the base itself", {{0, 0, 7}, {1, 1, 100}}, 7},
        {"one quadrant", {{1, 1, 4}, {2, 2, 100}}, 4},
        {"two quadrants at distances 1 and 3: (3 v1 + 1 v2) / 4", {{1, 0, 8}, {-3, 0, 4}}, 7},
        {"points beyond a squared distance of 100000 are never used", {{400, 0, 9}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(NearestGridValue(c.points, 0, 0), c.expected, 1e-5f);
    }
}

}  // namespace
}  // namespace vh::slope
