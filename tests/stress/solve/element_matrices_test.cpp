// The element geometry, strain matrix, elastic matrices and element stiffness of the stress solver.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <vector>

#include "platform/base/string_table.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_element_matrices.h"
#include "stress/solve/stress_messages.h"
#include "tests/stress/solve/stress_mesh_fixture.h"

extern const vh::StringTable g_strova2StringTable;

namespace vh::stress::test {

namespace {

// One test element given by its node positions. The quadrilateral flag, not the (0, 0) itself,
// decides whether index 3 is skipped: the 6-node triangle lists seven entries, and its midsides
// land in slots 5 to 7.
struct Shape {
    const char* name;
    std::vector<std::pair<float, float>> nodes;  // slots 1.. in order, (0, 0) standing for none past 3
    bool quadrilateral;
    int pointCount;
};

// Distorted elements of each kind, counter-clockwise, away from the axis.
const Shape kShapes[] = {
    {"3-node triangle", {{1, 0}, {3, 0.5f}, {1.5f, 2}}, false, 3},
    {"6-node triangle", {{1, 0}, {3, 0.5f}, {1.5f, 2}, {}, {2, 0.25f}, {2.25f, 1.25f}, {1.25f, 1}}, false, 3},
    {"4-node quadrilateral", {{1, 0}, {3, 0.2f}, {3.2f, 2}, {0.8f, 1.7f}}, true, 4},
    {"8-node quadrilateral",
     {{1, 0}, {3, 0.2f}, {3.2f, 2}, {0.8f, 1.7f}, {2, 0.1f}, {3.1f, 1.1f}, {2, 1.85f}, {0.9f, 0.85f}},
     true,
     9},
};

// One element of the shape, material 1, in the given view.
void OneElement(StressProblem& problem, const Shape& shape, int view) {
    // Materials and elements are replaced, but nodes are appended: on a problem already filled,
    // the element gets node numbers that follow the old ones.
    problem.view = view;
    problem.analysisType = 1;
    problem.materials = {ElasticMaterial(1e4f, 0.3f, 0)};
    StressSolverElement element;
    element.thickness = 1;
    element.material = 1;
    element.integrationOrder = shape.pointCount;
    for (std::size_t k = 0; k < shape.nodes.size(); ++k) {
        if (k == 3 && !shape.quadrilateral) continue;
        element.nodes[k] = AddNode(problem, shape.nodes[k].first, shape.nodes[k].second);
    }
    problem.elements = {element};
}

}  // namespace

// A linear displacement field must give one and the same strain at every integration point,
// however distorted the element is. The hoop row fits in too, since u = a r divided by r is a at
// any radius.
TEST(StressElementMatricesTest, ConstantStrainPatchesGiveTheExactStrainAtEveryPoint) {
    const double a = 1e-3, b = -2e-3, c = 5e-4;
    for (const Shape& shape : kShapes) {
        for (int view : {1, 2}) {
            StressProblem problem;
            OneElement(problem, shape, view);
            const StressSolverElement& element = problem.elements[0];
            // Plane: u = a x, v = b y + c x. Axisymmetric: u = a r, v = b z (hoop strain a).
            double u[16] = {};
            // Absent slots keep zero displacement and so add nothing to the strain sums below.
            for (int slot = 0; slot < 8; ++slot) {
                if (element.nodes[slot] == 0) continue;
                const StressSolverNode& n = problem.nodes[static_cast<std::size_t>(element.nodes[slot] - 1)];
                u[2 * slot] = a * n.x;
                u[2 * slot + 1] = b * n.y + (view == 1 ? c * n.x : 0.0);
            }
            // The rows are x, y, out of plane (hoop in view 2) and shear, with compression
            // positive: the stretch a = 1e-3 is expected as -1e-3, the shortening b = -2e-3 as
            // +2e-3.
            const double expected[4] = {-a, -b, view == 1 ? 0.0 : -a, view == 1 ? -c : 0.0};
            float coordinates[16];
            const vh::fe::VectorElement vector = StressVectorElement(problem, 0, coordinates);
            for (int g = 0; g < shape.pointCount; ++g) {
                vh::fe::StrainPoint at;
                ASSERT_EQ(vh::fe::ComputeStrainPoint(vector, g, at), vh::fe::IntegrationResult::kDone);
                for (int i = 0; i < 4; ++i) {
                    double strain = 0;
                    for (int j = 0; j < 16; ++j) strain += at.b[16 * i + j] * u[j];
                    EXPECT_NEAR(strain, expected[i], 1e-9)
                        << shape.name << " view " << view << " point " << g;
                }
            }
        }
    }
}

TEST(StressElementMatricesTest, FreeElementStiffnessHasOnlyTheRigidModesFree) {
    for (const Shape& shape : kShapes) {
        for (int view : {1, 2}) {
            StressTestRun run;
            OneElement(run.problem, shape, view);
            double k[256];
            ASSERT_EQ(FormElasticElementStiffness(run.job, 0, k), 1);
            // Only the unknowns of present slots.
            std::vector<int> used;
            // Rows of absent slots could bring in zero eigenvalues that are no rigid modes, so the
            // matrix is cut down to the present ones: 6 unknowns for the 3-node triangle, 12 for
            // the 6-node one.
            for (int slot = 0; slot < 8; ++slot) {
                if (run.problem.elements[0].nodes[slot] == 0) continue;
                used.push_back(2 * slot);
                used.push_back(2 * slot + 1);
            }
            const int n = static_cast<int>(used.size());
            Eigen::MatrixXd m(n, n);
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) m(i, j) = k[16 * used[i] + used[j]];
            }
            // The eigenvalue solver below reads only the lower triangle, so it would not notice an
            // unsymmetric matrix.
            EXPECT_NEAR((m - m.transpose()).norm(), 0, 1e-9 * m.norm()) << shape.name;
            const Eigen::VectorXd values = Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd>(m).eigenvalues();
            // Eigenvalues come in ascending order, so values(n - 1) is the largest and sets the
            // scale for what counts as zero. Too few points would add zeros: the 6-node triangle
            // in plane strain has 12 unknowns and 3 points of 3 strains, rank 9 at most, which
            // leaves just the three rigid modes.
            int zeros = 0;
            for (int i = 0; i < n; ++i) {
                EXPECT_GT(values(i), -1e-8 * values(n - 1)) << shape.name;
                if (std::fabs(values(i)) < 1e-8 * values(n - 1)) ++zeros;
            }
            // Two translations and a rotation in plane strain; only the axial translation in axisymmetry.
            EXPECT_EQ(zeros, view == 1 ? 3 : 1) << shape.name << " view " << view;
        }
    }
}

TEST(StressElementMatricesTest, CrossAnisotropicMatrixOfEqualPropertiesIsIsotropicAndTurns) {
    const double e = 2e4, nu = 0.25;
    double iso[16], bulk = 0;
    FormIsotropicElasticMatrix(e, nu, bulk, iso);
    EXPECT_NEAR(bulk, e / (3 * (1 - 2 * nu)), 1e-9);
    CurrentMaterialParameters p;
    p.model = kAnisotropicElastic;
    // Isotropy ties G to E and nu, here 2e4 / 2.5 = 8000; with another G the two matrices would
    // differ in shear.
    const float g = static_cast<float>(e / (2 * (1 + nu)));
    const float slots[7] = {static_cast<float>(e), static_cast<float>(e), g, 0.25f, 0.25f, 1, 0};
    std::copy(slots, slots + 7, p.values);
    double d[16];
    ASSERT_TRUE(FormElasticMatrix(p, d));
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(d[i], iso[i], 1e-3) << i;

    // Stiffer along direction 1: turned by 90 degrees, x and y change places.
    const float stiff[7] = {3e4f, 1e4f, 4e3f, 0.2f, 0.3f, 1, 0};
    std::copy(stiff, stiff + 7, p.values);
    double local[16], turned[16];
    ASSERT_TRUE(FormElasticMatrix(p, local));
    // Slots 5 and 6 hold the material direction: (1, 0) lies along x, and (0, 1) is the quarter
    // turn.
    p.values[5] = 0;
    p.values[6] = 1;
    ASSERT_TRUE(FormElasticMatrix(p, turned));
    // Indices 0 and 1 change places while out of plane and shear stay, so turned[0] is compared
    // with local[5], the y stiffness before the turn.
    const int swap[4] = {1, 0, 2, 3};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(turned[4 * i + j], local[4 * swap[i] + swap[j]], 1e-6 * local[0]) << i << j;
    }
    EXPECT_GT(local[0], local[5]);
    // Ratios that admit no stiffness.
    p.values[3] = 0.9f;
    p.values[4] = 0.9f;
    EXPECT_FALSE(FormElasticMatrix(p, turned));
}

TEST(StressElementMatricesTest, ClockwiseElementIsReportedWholeWithItsNumber) {
    struct StrovaTexts {
        // The message is compared word for word, so the string table has to be active. The
        // destructor resets it even when an ASSERT leaves the test early, and later tests do not
        // inherit it.
        StrovaTexts() { vh::SetActiveStringTable(&g_strova2StringTable); }
        ~StrovaTexts() { vh::SetActiveStringTable(nullptr); }
    } texts;
    StressTestRun run;
    Shape clockwise = kShapes[2];
    // Exchanging corners 2 and 4 keeps the outline but reverses the way round it, which makes the
    // area negative.
    std::swap(clockwise.nodes[1], clockwise.nodes[3]);
    OneElement(run.problem, kShapes[2], 1);
    OneElement(run.problem, clockwise, 1);
    StressSolverElement good = run.problem.elements[0];
    run.problem.elements.insert(run.problem.elements.begin(), good);
    double k[256];
    // Index 1 is reported as number 2. The element has four integration points, yet exactly one
    // message may come.
    EXPECT_EQ(FormElasticElementStiffness(run.job, 1, k), 0);
    ASSERT_EQ(run.channel.messages.size(), 1u);
    EXPECT_EQ(run.channel.messages[0].first, kMsgElementArea);
    EXPECT_EQ(run.channel.messages[0].second, "2 is zero or negative.\nVerify data in Strova DEFINE.");
}

TEST(StressElementMatricesTest, InfiniteElementsTakeTheirGeometryFromThePole) {
    StressProblem problem;
    problem.poleX = 1;
    problem.poleY = 2;
    for (int i = 0; i < 8; ++i) AddNode(problem, 10.0f + i, 20.0f + 2 * i);
    StressSolverElement element;
    for (int i = 0; i < 8; ++i) element.nodes[i] = i + 1;
    element.infinityX = 1;
    element.infinityY = 1;
    problem.elements = {element};
    float table[16];
    StressVectorElement(problem, 0, table);
    // Node 3 (12, 24) relative to the pole, and twice each coordinate at nodes 6 and 7; the rest 0.
    const float expected[16] = {0, 0, 0, 0, 11, 22, 0, 0, 0, 0, 11, 44, 22, 22, 0, 0};
    // Every nonzero entry comes from node 3, with 12 - 1 = 11 and 24 - 2 = 22: slot 6 holds (11, 2
    // x 22 = 44) and slot 7 holds (2 x 11 = 22, 22). The other nodes' own coordinates do not
    // enter.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(table[i], expected[i]) << i;
}

}  // namespace vh::stress::test
