// A patch of plane-strain 4-node elements with two unknowns per node, its boundary displaced as a linear
// field: every element's strain is then the same constant, so the interior nodes must take the field's
// values exactly, however the interior is distorted. The element here is the test's own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fe/element_equations.h"
#include "fe/element_scatter.h"
#include "fe/equation_numbering.h"
#include "linalg/run_channel.h"
#include "linalg/skyline.h"
#include "linalg/sparse_symmetric_system.h"
#include "linalg/sparse_unsymmetric_system.h"
#include "linalg/unsymmetric_skyline.h"
#include "tests/linalg/run_channel_recorder.h"

using namespace vh::fe;
using namespace vh::linalg;

namespace {

// Gives 16 nodes and 9 elements. The interior indices written out in PatchNodes fit this value
// only.
constexpr int kSide = 4;  // nodes per side
constexpr int kNodes = kSide * kSide;

// Serves both as a position and as a displacement.
struct Point {
    double x, y;
};

// Nodes row by row on [0, 3] x [0, 3], the four interior ones moved off the grid.
std::vector<Point> PatchNodes() {
    std::vector<Point> nodes;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) nodes.push_back({double(c), double(r)});
    }
    // Index r * 4 + c with r and c both 1 or 2 gives 5, 6, 9 and 10. Each node moves by at most
    // 0.25 in either direction, which distorts all nine elements without touching the boundary.
    nodes[5] = {1.2, 0.9};
    nodes[6] = {1.85, 1.25};
    nodes[9] = {1.1, 2.15};
    nodes[10] = {1.8, 1.9};
    return nodes;
}

std::vector<ElementNodeSlots> PatchElements() {
    std::vector<ElementNodeSlots> elements;
    for (int r = 0; r + 1 < kSide; ++r) {
        for (int c = 0; c + 1 < kSide; ++c) {
            // Node numbers start at 1 and run counter-clockwise. For r = 1, c = 1 this gives 6, 7,
            // 11, 10; the four zeros are the absent mid-side nodes.
            const int32_t a = r * kSide + c + 1;
            elements.push_back({a, a + 1, a + kSide + 1, a + kSide, 0, 0, 0, 0});
        }
    }
    return elements;
}

// The linear field the boundary is given.
Point Displacement(Point p) {
    // The strains are the same everywhere: 2e-3 in x, 3e-3 in y and a shear of 1e-3 + 5e-4 =
    // 1.5e-3.
    return {1e-3 + 2e-3 * p.x + 1e-3 * p.y, -1e-3 + 5e-4 * p.x + 3e-3 * p.y};
}

// Plane-strain stiffness of a 4-node element, 2 x 2 Gauss points; rows and columns x1, y1, x2, y2 ...
std::array<std::array<double, 8>, 8> Stiffness(const std::array<Point, 4>& corner) {
    // With these constants f is 1000 / (1.3 * 0.4), about 1923, so the diagonal of d is about
    // 1346, 1346 and 385.
    const double e = 1000.0, nu = 0.3, f = e / ((1 + nu) * (1 - 2 * nu));
    const double d[3][3] = {
        {f * (1 - nu), f * nu, 0}, {f * nu, f * (1 - nu), 0}, {0, 0, f * (1 - 2 * nu) / 2}};
    // Corner positions in the element's own coordinates, in the same order as the nodes. The Gauss
    // points at plus and minus g have weight 1, which is why no weight appears in the sum below.
    const double xi[4] = {-1, 1, 1, -1}, eta[4] = {-1, -1, 1, 1}, g = 1 / std::sqrt(3.0);
    std::array<std::array<double, 8>, 8> k{};
    for (const double gx : {-g, g}) {
        for (const double gy : {-g, g}) {
            double dxi[4], deta[4];
            for (int a = 0; a < 4; ++a) {
                // Derivatives of the bilinear shape function (1 + xi[a] x)(1 + eta[a] y) / 4 at
                // the Gauss point.
                dxi[a] = xi[a] * (1 + gy * eta[a]) / 4;
                deta[a] = eta[a] * (1 + gx * xi[a]) / 4;
            }
            double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
            for (int a = 0; a < 4; ++a) {
                j11 += dxi[a] * corner[a].x;
                j12 += dxi[a] * corner[a].y;
                j21 += deta[a] * corner[a].x;
                j22 += deta[a] * corner[a].y;
            }
            // Positive because the corners run counter-clockwise; the other direction would turn
            // the sign of the whole stiffness. Added over the four points it gives the element's
            // area.
            const double det = j11 * j22 - j12 * j21;
            // The rows are the strain in x, the strain in y and the shear; even columns belong to
            // x displacements and odd ones to y.
            double b[3][8] = {};
            for (int a = 0; a < 4; ++a) {
                // Applies the inverse of the 2 x 2 Jacobian to turn local derivatives into
                // derivatives in x and y.
                const double dx = (j22 * dxi[a] - j12 * deta[a]) / det;
                const double dy = (-j21 * dxi[a] + j11 * deta[a]) / det;
                b[0][2 * a] = dx;
                b[1][2 * a + 1] = dy;
                b[2][2 * a] = dy;
                b[2][2 * a + 1] = dx;
            }
            for (int p = 0; p < 8; ++p) {
                for (int q = 0; q < 8; ++q) {
                    double sum = 0;
                    for (int s = 0; s < 3; ++s) {
                        for (int t = 0; t < 3; ++t) sum += b[s][p] * d[s][t] * b[t][q];
                    }
                    // Adds one point's share of B transposed times D times B, for unit thickness.
                    k[p][q] += sum * det;
                }
            }
        }
    }
    return k;
}

// Assembles the same element matrices into four storages, solves each with its own solver and
// compares all of them with the field at every node. A difference in a single solution points to
// that storage or solver; one in all four points to the shared numbering, codes or element.
TEST(ElasticPatch, TwoUnknownsPerNodeReproduceALinearField) {
    const std::vector<Point> nodes = PatchNodes();
    const std::vector<ElementNodeSlots> elements = PatchElements();
    // Both fields at each of the 16 nodes give 32 equations.
    const EquationNumbering numbering =
        NumberEquations(std::vector<uint8_t>(kNodes, FieldBit(kFieldX) | FieldBit(kFieldY)), 2);
    const int n = numbering.equationCount;
    const int fields[] = {kFieldX, kFieldY};
    ElementEquationTable table;
    ASSERT_TRUE(table.Build(elements.data()->data(), sizeof(ElementNodeSlots),
                            static_cast<int>(elements.size()), numbering, fields));
    ASSERT_EQ(table.Order(), 16);

    // The boundary is prescribed, the interior free and unloaded.
    std::vector<uint8_t> prescribed(n, 0);
    std::vector<float> load(n, 0.0f);
    std::vector<Point> exact;
    for (int i = 0; i < kNodes; ++i) {
        // Stored for interior nodes too, before they are skipped below, so that exact stays
        // indexed by node.
        exact.push_back(Displacement(nodes[i]));
        const int r = i / kSide, c = i % kSide;
        // Skips the 4 interior nodes: 8 equations stay free with a load of 0. The 12 boundary
        // nodes fix the other 24, whose load entries carry the prescribed values instead.
        if (r != 0 && c != 0 && r != kSide - 1 && c != kSide - 1) continue;
        const NodeDofRecord& node = numbering.nodes[i];
        prescribed[node.equation[kFieldX]] = prescribed[node.equation[kFieldY]] = 1;
        load[node.equation[kFieldX]] = static_cast<float>(exact[i].x);
        load[node.equation[kFieldY]] = static_cast<float>(exact[i].y);
    }
    std::vector<int32_t> codes(n);
    SetEquationCodes(table, std::vector<uint8_t>(elements.size(), 1), prescribed, codes);

    std::vector<int32_t> diag(n);
    ASSERT_GT(ComputeEquationSkylineAddresses(table, n, diag.data()), 0);
    const UnsymmetricLowerRows lower(diag.data(), n);
    // The symmetric array holds only terms with i <= j. The unsymmetric one uses the same
    // addresses for those and further ones, given by lower, for the terms below the diagonal.
    std::vector<double> symmetric(SkylineProfileSize(diag.data(), n), 0.0),
        unsymmetric(lower.ProfileSize(), 0.0);
    std::vector<int32_t> start, rows;
    ASSERT_TRUE(BuildEquationPattern(table, n, start, rows));
    SparseSymmetricSystem sparse;
    ASSERT_TRUE(sparse.LayOut(n, start, rows));
    SparseUnsymmetricSystem sparseUnsymmetric;
    ASSERT_TRUE(sparseUnsymmetric.LayOut(n, start, rows));
    ElementScatter intoSparse, intoUnsymmetric;
    ASSERT_TRUE(intoSparse.Place(table, sparse));
    ASSERT_TRUE(intoUnsymmetric.Place(table, sparseUnsymmetric));
    for (int el = 0; el < table.ElementCount(); ++el) {
        std::array<Point, 4> corner;
        for (int a = 0; a < 4; ++a) corner[a] = nodes[elements[el][a] - 1];
        const auto k = Stiffness(corner);
        const std::span<const int32_t> equations = table.Of(el);
        // The table's rows are those of eight slots; the mid-side ones are absent (-1) and dropped.
        ASSERT_EQ(table.Order(), 16);
        // Laid out with a stride of 16, the table's order, although only the first 8 rows and
        // columns are filled. Those are the corners' equations as x1, y1, x2, y2 and so on, the
        // order Stiffness uses.
        double flat[16 * 16] = {};
        for (int p = 0; p < 8; ++p) {
            for (int q = 0; q < 8; ++q) {
                const int i = equations[p], j = equations[q];
                ASSERT_GE(i, 0);
                // The loops meet each pair of equations both ways round, so without this test the
                // off-diagonal terms would be added twice.
                if (i <= j) symmetric[SkylineTermAddress(diag.data(), i, j)] += k[p][q];
                unsymmetric[i <= j ? SkylineTermAddress(diag.data(), i, j) : lower.Address(i, j)] += k[p][q];
                flat[16 * p + q] = k[p][q];
            }
        }
        intoSparse.Add(el, flat, sparse.Values());
        intoUnsymmetric.Add(el, flat, sparseUnsymmetric.Values());
    }

    struct Solution {
        std::string name;
        std::vector<float> x;
    };
    std::vector<Solution> solutions;
    RunChannelRecorder monitor;
    {
        // Each solver works in place and leaves the solution in x, so each starts from its own
        // copy of the load. The prescribed values have to be applied to the matrix before it is
        // solved.
        std::vector<float> x = load;
        ASSERT_EQ(ApplyPrescribedValuesDouble(symmetric.data(), x.data(), codes.data(), diag.data(), n,
                                              monitor, kSolverMessages),
                  1);
        ASSERT_EQ(SolveSkylineSymmetricDouble(symmetric.data(), x.data(), codes.data(), diag.data(), n,
                                              monitor, kSolverMessages),
                  1);
        solutions.push_back({"symmetric skyline", x});
    }
    {
        std::vector<float> x = load;
        const UnsymmetricSolverMessages messages{569, 550};
        ASSERT_EQ(ApplyPrescribedValuesUnsymmetric(unsymmetric.data(), x.data(), codes.data(), diag.data(), n,
                                                   monitor, messages),
                  1);
        ASSERT_EQ(SolveSkylineUnsymmetricBanded(unsymmetric.data(), x.data(), codes.data(), diag.data(), n,
                                                monitor, messages),
                  1);
        solutions.push_back({"unsymmetric profile", x});
    }
    {
        std::vector<double> x(load.begin(), load.end());
        // There is no separate step for the prescribed values here: the sparse systems are told to
        // impose them within the solve.
        ASSERT_EQ(sparse.Solve(x.data(), codes.data(), SparseSymmetricSystem::Prescribed::kImposed, monitor,
                               kSolverMessages),
                  1);
        solutions.push_back({"sparse pattern", std::vector<float>(x.begin(), x.end())});
    }
    {
        std::vector<double> x(load.begin(), load.end());
        ASSERT_EQ(
            sparseUnsymmetric.Solve(x.data(), codes.data(), SparseUnsymmetricSystem::Prescribed::kImposed,
                                    monitor, UnsymmetricSolverMessages{569, 550}, kLoadPivots),
            1);
        solutions.push_back({"sparse pattern, both triangles", std::vector<float>(x.begin(), x.end())});
    }
    EXPECT_TRUE(monitor.Messages().empty());
    for (const Solution& solution : solutions) {
        SCOPED_TRACE(solution.name);
        for (int i = 0; i < kNodes; ++i) {
            const NodeDofRecord& node = numbering.nodes[i];
            // The displacements reach 1e-2, where floats are about 1e-9 apart, so the tolerance
            // leaves room for some ten float steps and no more.
            EXPECT_NEAR(solution.x[node.equation[kFieldX]], exact[i].x, 1e-8) << "node " << i + 1;
            EXPECT_NEAR(solution.x[node.equation[kFieldY]], exact[i].y, 1e-8) << "node " << i + 1;
        }
    }
}

}  // namespace
