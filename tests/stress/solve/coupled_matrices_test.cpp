// The element matrices of a consolidation run: stiffness, pore-pressure coupling and storage in the order
// of the element's equations, the coupled assembly, and pore pressures carried between points and nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fe/interpolation.h"
#include "stress/files/stress_data_layout.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_coupled_matrices.h"
#include "stress/solve/stress_element_matrices.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

namespace vh::stress::test {

namespace {

// One distorted 8-node quadrilateral (or a 6-node triangle) of a Linear-Elastic material in a
// consolidation problem, set up as a run sets it up.
class CoupledElement : public MeshRun {
  public:
    // Corners take slots 0 to 3 and midside nodes 4 to 7, each midway between its corners: slot 4
    // at (2, 0.1) between (1, 0) and (3, 0.2). A triangle leaves slots 3 and 7 empty and puts the
    // node between corners 2 and 0 in slot 6, at (1.9, 1.0) where the straight side's midpoint
    // would be (2.1, 1.0). Nodes are added in slot order, so for the quadrilateral a slot's number
    // is also its node's index.
    explicit CoupledElement(int view, bool triangle = false) {
        problem.analysisType = kConsolidationCode;
        problem.view = view;
        problem.unitWeightWater = 9.81f;
        problem.timeSteps = {{1, 1, 1}};
        problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
        const float corners[8][2] = {{1, 0},    {3, 0.2f},    {3.2f, 2},  {0.8f, 1.7f},
                                     {2, 0.1f}, {3.1f, 1.1f}, {2, 1.85f}, {0.9f, 0.85f}};
        StressSolverElement element;
        element.thickness = 1;
        element.material = 1;
        element.integrationOrder = triangle ? 3 : 9;
        for (int k = 0; k < 8; ++k) {
            if (triangle && (k == 3 || k == 6 || k == 7)) continue;
            element.nodes[k] = AddNode(problem, corners[k][0], corners[k][1]);
        }
        if (triangle) element.nodes[6] = AddNode(problem, 1.9f, 1.0f);
        problem.elements = {element};
        run.symmetricMatrix = 0;
    }

    // K, L, C and S of the element at its present pore pressures.
    bool Form() {
        // Stops at the first matrix that fails and leaves the later ones unformed, so callers must
        // assert the result before they read them. The layout has to be set up first.
        return FormElasticElementStiffness(job, 0, k) && FormCouplingMatrix(job, layout, 0, l) &&
               FormVolumeCouplingMatrix(job, layout, 0, c) && FormStorageMatrix(job, layout, 0, s);
    }
    // Present and saved pressures get the same value, so the points show no change since the saved
    // state. std::fill resizes nothing, hence the call belongs after SetUp.
    void SetPointPressures(float value) {
        std::fill(run.points.porePressure.begin(), run.points.porePressure.end(), value);
        std::fill(run.points.savedPorePressure.begin(), run.points.savedPorePressure.end(), value);
    }

    // Stored row by row: k is 16 by 16 over the displacements, l has 16 displacement rows of 8
    // pressures, c has 8 pressure rows of 16 displacements, and s is 8 by 8 over the pressures.
    double k[256], l[128], c[128], s[64];
};

// Volumetric water content falling linearly with suction: slope `slope` per unit of pressure.
StressSolverFunction LinearWaterContent(float slope) {
    StressSolverFunction f;
    f.pointCount = 3;
    // With a slope of 0.001 the contents are 0.2, 0.3 and 0.4 at pressures of -200, -100 and 0. As
    // the three points lie on one line, the slope is the same wherever between them it is taken.
    f.points = {{-200, 0.4f - 200 * slope, 0}, {-100, 0.4f - 100 * slope, 0}, {0, 0.4f, 0}};
    return f;
}

double Volume(const StressProblem& problem, int e) {
    float coordinates[16];
    const vh::fe::VectorElement element = StressVectorElement(problem, e, coordinates);
    double volume = 0;
    for (int g = 0; g < element.pointCount; ++g) {
        vh::fe::StrainPoint at;
        vh::fe::ComputeStrainPoint(element, g, at);
        volume += at.volume;
    }
    return volume;
}

}  // namespace

TEST(StressCoupledMatricesTest, SaturatedElementCouplesSymmetricallyAndBalances) {
    for (int view : {1, 2}) {
        CoupledElement element(view);
        ASSERT_TRUE(element.SetUp());
        element.SetPointPressures(50);
        ASSERT_TRUE(element.Form());
        double largest = 0;
        for (double v : element.l) largest = std::max(largest, std::fabs(v));
        // Without this a coupling matrix of zeros would pass the comparisons below. The largest
        // term also sets the scale of their tolerances.
        ASSERT_GT(largest, 0);
        for (int i = 0; i < 16; ++i) {
            for (int j = 0; j < 8; ++j)
                EXPECT_NEAR(element.c[16 * j + i], element.l[8 * i + j], 1e-12 * largest) << view;
        }
        double ordered[576];
        OrderCoupledMatrix(element.k, element.l, element.c, element.s, ordered);
        for (int i = 0; i < 24; ++i) {
            for (int j = 0; j < i; ++j) EXPECT_NEAR(ordered[24 * i + j], ordered[24 * j + i], 1e-9) << view;
        }
        // Node by node: x, y and pore pressure; slot 2's pore pressure couples to slot 1's x as C does.
        EXPECT_EQ(ordered[24 * 5 + 0], element.c[16 * 1 + 0]);
        // Row 3 is the x equation of slot 1 and column 2 the pore pressure of slot 0; in L that is
        // displacement row 2, pressure column 0. In general slot s holds equations 3s, 3s + 1 and
        // 3s + 2.
        EXPECT_EQ(ordered[24 * 3 + 2], element.l[8 * 2 + 0]);
        if (view != 1) continue;
        // A uniform pore pressure pushes on the element's boundary only: its nodal forces balance, and a
        // rigid movement changes no volume.
        double fx = 0, fy = 0, moment = 0;
        // Adding a row of L over its 8 pressures gives the nodal force of a pressure of 1
        // everywhere, as the shape functions add up to 1.
        for (int slot = 0; slot < 8; ++slot) {
            const StressSolverNode& n = element.problem.nodes[static_cast<std::size_t>(slot)];
            double sx = 0, sy = 0;
            for (int j = 0; j < 8; ++j) {
                sx += element.l[8 * (2 * slot) + j];
                sy += element.l[8 * (2 * slot + 1) + j];
            }
            fx += sx;
            fy += sy;
            moment += n.x * sy - n.y * sx;
        }
        EXPECT_NEAR(fx, 0, 1e-12 * largest);
        EXPECT_NEAR(fy, 0, 1e-12 * largest);
        EXPECT_NEAR(moment, 0, 1e-11 * largest);
        // A shift of (0.3, -0.2) with a small turn of 0.01: the x movement falls by 0.01 y and the
        // y movement grows by 0.01 x, so both direct strains are zero and the shear strain is
        // -0.01 + 0.01 = 0.
        double rigid[16];
        for (int slot = 0; slot < 8; ++slot) {
            const StressSolverNode& n = element.problem.nodes[static_cast<std::size_t>(slot)];
            rigid[2 * slot] = 0.3 - 0.01 * n.y;
            rigid[2 * slot + 1] = -0.2 + 0.01 * n.x;
        }
        for (int i = 0; i < 8; ++i) {
            double change = 0;
            for (int j = 0; j < 16; ++j) change += element.c[16 * i + j] * rigid[j];
            EXPECT_NEAR(change, 0, 1e-12 * largest);
        }
    }
}

TEST(StressCoupledMatricesTest, TriangleCouplesOnlyItsPresentNodes) {
    CoupledElement element(1, true);
    ASSERT_TRUE(element.SetUp());
    ASSERT_TRUE(element.Form());
    double ordered[576];
    OrderCoupledMatrix(element.k, element.l, element.c, element.s, ordered);
    // Absent slots must leave zeros in their rows and in their columns alike: slot 3 covers
    // equations 9 to 11 and slot 7 covers 21 to 23.
    for (int slot : {3, 7}) {
        for (int j = 0; j < 24; ++j) {
            for (int f = 0; f < 3; ++f) {
                EXPECT_EQ(ordered[24 * (3 * slot + f) + j], 0.0) << slot;
                EXPECT_EQ(ordered[24 * j + 3 * slot + f], 0.0) << slot;
            }
        }
    }
    // The element table drops the absent slots' equations, so the assembly never reaches them.
    for (int slot : {3, 7}) EXPECT_EQ(element.layout.elementEquations.Of(0)[3 * slot + 2], -1);
}

TEST(StressCoupledMatricesTest, SuctionScalesTheCouplingAndStoresTheModulus) {
    struct Case {
        const char* name;
        float pressure;
        float hOverSkeleton;  // 0: no H-Modulus function
        int model;
        float expectedScale;  // of L and C against the saturated element
    };
    // The skeleton's modulus is 1e4 / 0.4 = 25000. A function giving H = 4 * 25000 scales the
    // coupling by 25000 / H = 0.25; without a function the scale stays 1. In the plastic model
    // suction leaves the coupling unscaled.
    const double skeleton = 1e4 / (1 - 2 * 0.3);
    const Case cases[] = {
        {"saturated", 20, 4, kLinearElastic, 1},
        {"suction, H below the skeleton's", -20, 0, kLinearElastic, 1},
        {"suction, H four times the skeleton's", -20, 4, kLinearElastic, 0.25f},
        {"suction in a plastic model", -20, 4, kElasticPlastic, 1},
    };
    CoupledElement saturated(1);
    ASSERT_TRUE(saturated.SetUp());
    ASSERT_TRUE(saturated.Form());
    for (const Case& test : cases) {
        CoupledElement element(1);
        element.problem.materials[0].model = test.model;
        if (test.hOverSkeleton > 0) {
            StressSolverFunction h;
            h.pointCount = 2;
            h.points = {{-500, static_cast<float>(test.hOverSkeleton * skeleton), 0},
                        {500, static_cast<float>(test.hOverSkeleton * skeleton), 0}};
            element.problem.hFunctions = {h};
            element.problem.materials[0].hFunction = 1;
        }
        ASSERT_TRUE(element.SetUp()) << test.name;
        element.SetPointPressures(test.pressure);
        ASSERT_TRUE(FormCouplingMatrix(element.job, element.layout, 0, element.l)) << test.name;
        ASSERT_TRUE(FormVolumeCouplingMatrix(element.job, element.layout, 0, element.c)) << test.name;
        for (int i = 0; i < 128; ++i) {
            EXPECT_NEAR(element.l[i], test.expectedScale * saturated.l[i],
                        1e-6 * std::fabs(saturated.l[i]) + 1e-12)
                << test.name;
            EXPECT_NEAR(element.c[i], test.expectedScale * saturated.c[i],
                        1e-6 * std::fabs(saturated.c[i]) + 1e-12)
                << test.name;
        }
        const bool unsaturated = test.pressure < 0 && test.model == kLinearElastic;
        // Without a function H is 1, raised to the skeleton's E / (1 - 2 nu) as every H is.
        const double expected =
            !unsaturated ? 0.0 : std::max(1.0, static_cast<double>(test.hOverSkeleton)) * skeleton;
        EXPECT_NEAR(element.run.points.suctionModulus[0], expected, 1e-3 * skeleton) << test.name;
    }
}

TEST(StressCoupledMatricesTest, StorageIsTheWaterContentSlopeBeyondTheSkeleton) {
    struct Case {
        const char* name;
        int model;
        float slope;
        float storedModulusOverSkeleton;  // 0: the point was never unsaturated
        double expected;                  // the storage coefficient c, as a multiple of 1 / K
    };
    // K is 1e4 / 1.2, about 8333, and the skeleton's H is 3 K = 25000. The expected coefficient is
    // the slope less the skeleton's share, which is 1 / K at that H: 3 - 1 = 2. With H twice as
    // large the share is 0.25 / K, hence 2.75. A slope of 0.5 / K is below the share, and the
    // result stops at 0 instead of changing sign.
    const double bulk = 1e4 / (3 * (1 - 2 * 0.3));
    const Case cases[] = {
        {"never unsaturated: H is the skeleton's", kLinearElastic, static_cast<float>(3 / bulk), 0, 2},
        {"a stored H twice the skeleton's", kLinearElastic, static_cast<float>(3 / bulk), 2, 2.75},
        {"slope below the skeleton's share", kLinearElastic, static_cast<float>(0.5 / bulk), 0, 0},
        {"a plastic model stores nothing", kElasticPlastic, static_cast<float>(3 / bulk), 0, 0},
        {"nor does a slip surface", kSlipSurface, static_cast<float>(3 / bulk), 0, 0},
    };
    for (const Case& test : cases) {
        CoupledElement element(2);
        element.problem.materials[0].model = test.model;
        element.problem.materials[0].waterContentFunction = 1;
        element.problem.waterContentFunctions = {LinearWaterContent(test.slope)};
        ASSERT_TRUE(element.SetUp()) << test.name;
        element.SetPointPressures(-50);
        // The present pressure moves from -50 to -60 while the saved one stays. Both lie on the
        // function's straight line between -100 and 0, so its slope holds over the whole change.
        element.run.points.porePressure.assign(element.run.points.porePressure.size(), -60.0f);
        std::fill(element.run.points.suctionModulus.begin(), element.run.points.suctionModulus.end(),
                  static_cast<float>(test.storedModulusOverSkeleton * 3 * bulk));
        ASSERT_TRUE(FormStorageMatrix(element.job, element.layout, 0, element.s)) << test.name;
        // The shape functions add up to 1, so the sum over all 64 terms is the storage coefficient
        // times the element's volume, with the minus sign the storage matrix carries.
        double sum = 0;
        for (int i = 0; i < 8; ++i) {
            for (int j = 0; j < 8; ++j) {
                sum += element.s[8 * i + j];
                EXPECT_DOUBLE_EQ(element.s[8 * i + j], element.s[8 * j + i]);
            }
        }
        EXPECT_NEAR(sum, -test.expected / bulk * Volume(element.problem, 0), 1e-5 * std::fabs(sum) + 1e-15)
            << test.name;
    }
}

TEST(StressCoupledMatricesTest, AssemblyPutsEachElementIntoTheCoupledSystem) {
    MeshRun column;
    BuildColumn(column.problem, 3, true, 9);
    column.problem.analysisType = kConsolidationCode;
    column.run.symmetricMatrix = 0;
    column.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    ASSERT_TRUE(column.SetUp());
    ASSERT_EQ(column.run.equationCount, 3 * column.problem.NodeCount());
    ASSERT_EQ(AssembleCoupledElements(column.job, column.layout, column.system, column.vectors, 1, nullptr),
              1);
    // Term by term the global matrix is the sum of its elements' matrices over their equations.
    std::vector<double> expected(
        static_cast<std::size_t>(column.run.equationCount * column.run.equationCount));
    // The element matrices are formed again with the same element functions, so this loop checks
    // where the assembly puts the terms and that those of shared nodes add up, not the terms
    // themselves.
    for (int e = 0; e < column.problem.ElementCount(); ++e) {
        double k[256], l[128], c[128], s[64], ordered[576];
        ASSERT_TRUE(FormElasticElementStiffness(column.job, e, k));
        ASSERT_TRUE(FormCouplingMatrix(column.job, column.layout, e, l));
        ASSERT_TRUE(FormVolumeCouplingMatrix(column.job, column.layout, e, c));
        ASSERT_TRUE(FormStorageMatrix(column.job, column.layout, e, s));
        OrderCoupledMatrix(k, l, c, s, ordered);
        const auto equations = column.layout.elementEquations.Of(e);
        for (int i = 0; i < 24; ++i) {
            for (int j = 0; j < 24; ++j) {
                // A negative number marks an equation that does not exist; using it as an index
                // would write outside the expected matrix.
                if (equations[i] < 0 || equations[j] < 0) continue;
                expected[static_cast<std::size_t>(equations[i] * column.run.equationCount + equations[j])] +=
                    ordered[24 * i + j];
            }
        }
    }
    const int n = column.run.equationCount;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j)
            ASSERT_NEAR(column.system.Term(i, j), expected[static_cast<std::size_t>(i * n + j)], 1e-9)
                << i << " " << j;
    }
}

TEST(StressCoupledMatricesTest, PorePressuresPassBetweenPointsAndNodes) {
    MeshRun column;
    BuildColumn(column.problem, 3, true, 9);
    column.problem.analysisType = kConsolidationCode;
    column.run.symmetricMatrix = 0;
    column.problem.materials = {ElasticMaterial(1e4f, 0.3f, 0), ElasticMaterial(1e4f, 0.3f, 0)};
    column.problem.materials[1].model = kSlipSurface;
    column.problem.elements[0].fillStep = 2;  // not yet present: still averaged
    column.problem.elements[2].material = 2;  // an active slip element: not averaged
    ASSERT_TRUE(column.SetUp());
    ASSERT_EQ(column.problem.elements[0].state, 0);

    // A pressure varying linearly with y: every node but those of the slip element alone gets its head.
    const float gw = column.problem.unitWeightWater;
    // The ordinary elements hold 30 at their points and the slip element 1e6, so that even a small
    // share of it in a node's average would show.
    for (int e = 0; e < column.problem.ElementCount(); ++e) {
        const StressSolverElement& element = column.problem.elements[static_cast<std::size_t>(e)];
        for (int g = 0; g < 9; ++g)
            column.run.points.porePressure[static_cast<std::size_t>(column.layout.firstGaussPoint[e] + g)] =
                element.material == 2 ? 1e6f : 30.0f;
    }
    std::vector<float> heads;
    for (bool totalHead : {false, true}) {
        ASSERT_EQ(AveragePorePressureToNodes(column.job, column.layout, column.run.points.porePressure, heads,
                                             totalHead),
                  1);
        for (int n = 0; n < column.problem.NodeCount(); ++n) {
            const StressSolverNode& node = column.problem.nodes[static_cast<std::size_t>(n)];
            // Nodes above 2.01 belong to the slip element alone and get a head of 0, without their
            // y even when the total head is asked for. The margin of 0.01 keeps a node at y = 2
            // among those that must get the head of the pressure 30.
            const float expected = node.y > 2.01f ? 0.0f : 30.0f / gw + (totalHead ? node.y : 0.0f);
            EXPECT_NEAR(heads[static_cast<std::size_t>(n)], expected, 1e-4) << n << " y " << node.y;
        }
    }

    // Nodal increments linear in x and y reach the points of the present elements exactly.
    std::fill(column.run.points.porePressure.begin(), column.run.points.porePressure.end(), 5.0f);
    std::vector<double> increments;
    for (const StressSolverNode& node : column.problem.nodes)
        increments.push_back(2.0 + 3.0 * node.x - node.y);
    InterpolatePorePressureIncrement(column.job, column.layout, increments);
    for (int e = 0; e < column.problem.ElementCount(); ++e) {
        const StressSolverElement& element = column.problem.elements[static_cast<std::size_t>(e)];
        float coordinates[16];
        const vh::fe::VectorElement vector = StressVectorElement(column.problem, e, coordinates);
        for (int g = 0; g < 9; ++g) {
            const std::size_t p = static_cast<std::size_t>(column.layout.firstGaussPoint[e] + g);
            vh::fe::StrainPoint at;
            ASSERT_EQ(vh::fe::ComputeStrainPoint(vector, g, at), vh::fe::IntegrationResult::kDone);
            // The point's position comes from the nodes' coordinates through the shape functions,
            // which reproduce a linear field exactly; the expected change can therefore be worked
            // out from x and y directly.
            double x = 0, y = 0;
            for (int slot = 0; slot < 8; ++slot) {
                x += at.n[slot] * coordinates[2 * slot];
                y += at.n[slot] * coordinates[2 * slot + 1];
            }
            // The element not yet present takes no change, though its pressures were averaged
            // above; the slip element is the other way round, left out of the average but given
            // its increments.
            const double change = element.state == 0 ? 0.0 : 2.0 + 3.0 * x - y;
            // The pressure keeps its 5 and adds the change, while the excess pressure holds the
            // change alone. A point at (0.5, 1.5) would get 2 + 1.5 - 1.5 = 2 and go from 5 to 7.
            EXPECT_NEAR(column.run.points.porePressure[p], 5.0 + change, 1e-5) << e << " " << g;
            EXPECT_NEAR(column.run.points.excessPorePressure[p], change, 1e-5) << e << " " << g;
        }
    }
}

}  // namespace vh::stress::test
