// Eigen's sparse LU is a reference below; only its modules under the Mozilla Public License 2.0 are in.
#define EIGEN_MPL2_ONLY
#include "fe/vector_integration.h"

#include <gtest/gtest.h>

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "fe/element_equations.h"
#include "fe/element_scatter.h"
#include "fe/equation_numbering.h"
#include "fe/interpolation.h"
#include "linalg/sparse_symmetric_system.h"
#include "linalg/sparse_unsymmetric_system.h"
#include "tests/linalg/dense_reference.h"
#include "tests/linalg/run_channel_recorder.h"

using namespace vh::fe;
using namespace vh::linalg;
using vh::linalg::testing::RelativeError;

namespace {

using ElementSlots = std::array<int32_t, 8>;

// The values index kKinds, so both lists must keep the same order.
enum class Kind { kQuad4, kQuad8, kTri3, kTri6 };

struct KindRow {
    Kind kind;
    const char* name;
    // Number of integration points; it is passed on to the element and sets how many points the
    // tests loop over.
    int pointCount;
};
constexpr KindRow kKinds[] = {{Kind::kQuad4, "4-node quadrilateral", 4},
                              {Kind::kQuad8, "8-node quadrilateral", 9},
                              {Kind::kTri3, "3-node triangle", 1},
                              {Kind::kTri6, "6-node triangle", 3}};

// Tells whether slots 4 and up hold mid-side nodes.
bool Quadratic(Kind kind) {
    return kind == Kind::kQuad8 || kind == Kind::kTri6;
}
bool Quadrilateral(Kind kind) {
    return kind == Kind::kQuad4 || kind == Kind::kQuad8;
}

// A mesh over the rectangle [x0, x0 + width] x [0, height] of cells x rows cells, each a quadrilateral or
// two triangles, counter-clockwise; mid-side nodes halfway along straight sides. `interior` moves the
// inner corner nodes off the grid (by dyadic amounts, exact in float).
struct Mesh {
    // Indexed from 0 while node numbers start at 1: node n lies at n - 1.
    std::vector<float> x, y;
    // Corners sit in slots 0 to 3 and the middle of the side after corner k in slot 4 + k. A
    // triangle leaves slots 3 and 7 at 0.
    std::vector<ElementSlots> elements;
    std::vector<char> onBoundary;
    int pointCount = 0;

    int NodeCount() const { return static_cast<int>(x.size()); }
    // Lays out x and y in pairs by slot, so slot 5 has its x at 10 and its y at 11. Empty slots
    // stay at zero.
    std::vector<float> Coordinates(int e) const {
        std::vector<float> table(16, 0.0f);
        for (int k = 0; k < 8; ++k) {
            if (const int n = elements[e][k]; n > 0) {
                table[2 * k] = x[n - 1];
                table[2 * k + 1] = y[n - 1];
            }
        }
        return table;
    }
    // The element points into this mesh and into the table and copies neither, so both must
    // outlive it. Callers therefore keep the table in a named variable rather than passing a
    // temporary.
    VectorElement Element(int e, const std::vector<float>& table, bool axisymmetric) const {
        VectorElement element;
        element.view.nodes = elements[e].data();
        element.coordinates = table.data();
        element.pointCount = pointCount;
        element.axisymmetric = axisymmetric;
        return element;
    }
};

// Numbers the corner nodes first, row by row, then appends mid-side nodes as the elements need
// them. The boundary flags come last because they must cover both.
Mesh MakeMesh(const KindRow& row, int cells, int rows, float x0, bool distorted) {
    Mesh mesh;
    mesh.pointCount = row.pointCount;
    const float width = 2, height = 2;
    // With 2 cells across, row 1, column 1 is node 5.
    auto corner = [&](int r, int c) { return r * (cells + 1) + c + 1; };
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= cells; ++c) {
            float px = x0 + width * c / cells, py = height * r / rows;
            // Boundary nodes never move, so the outline stays a rectangle. In a 2 x 2 mesh only
            // the centre node is inner; with x0 = 1 it goes from (2, 1) to (1.875, 0.875).
            const bool inner = r > 0 && r < rows && c > 0 && c < cells;
            if (distorted && inner) {
                px += ((r + 2 * c) % 3 - 1) * 0.125f;
                py += ((2 * r + c) % 3 - 1) * 0.125f;
            }
            mesh.x.push_back(px);
            mesh.y.push_back(py);
        }
    }
    // Keyed by the two corner numbers, smaller first. Neighbours run along their common side in
    // opposite directions, and must still find the same node there.
    std::map<std::pair<int, int>, int> midsides;
    auto midside = [&](int a, int b) {
        // minmax returns references, here to the parameters a and b, which live as long as key
        // does.
        const auto key = std::minmax(a, b);
        if (auto found = midsides.find(key); found != midsides.end()) return found->second;
        mesh.x.push_back((mesh.x[a - 1] + mesh.x[b - 1]) / 2);
        mesh.y.push_back((mesh.y[a - 1] + mesh.y[b - 1]) / 2);
        // The node has just been appended, so the new count is its one-based number.
        return midsides[key] = mesh.NodeCount();
    };
    auto add = [&](std::vector<int32_t> corners) {
        ElementSlots slots{};
        const int count = static_cast<int>(corners.size());
        for (int k = 0; k < count; ++k) slots[k] = corners[k];
        if (Quadratic(row.kind)) {
            // The modulo closes the ring: the last side runs from the last corner back to the
            // first.
            for (int k = 0; k < count; ++k) slots[4 + k] = midside(corners[k], corners[(k + 1) % count]);
        }
        mesh.elements.push_back(slots);
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cells; ++c) {
            // Counter-clockwise from the lower left: the first cell of a 2 x 2 mesh gives 1, 2, 5,
            // 4. Split into triangles it gives 1, 2, 5 and 1, 5, 4, joined along the diagonal 1-5.
            const int a = corner(r, c), b = corner(r, c + 1), d = corner(r + 1, c + 1), e = corner(r + 1, c);
            if (Quadrilateral(row.kind)) {
                add({a, b, d, e});
            } else {
                add({a, b, d});
                add({a, d, e});
            }
        }
    }
    for (int n = 0; n < mesh.NodeCount(); ++n) {
        // Exact comparison works here: width * c / cells is exactly width in the last column, and
        // the mean of two equal floats is that same float, so mid-side nodes on the outline match
        // as well.
        mesh.onBoundary.push_back(mesh.x[n] == x0 || mesh.x[n] == x0 + width || mesh.y[n] == 0 ||
                                  mesh.y[n] == height);
    }
    return mesh;
}

// A linear displacement field u = c + G (x, y).
struct LinearField {
    double cx, cy, gxx, gxy, gyx, gyy;

    std::array<double, 2> At(double x, double y) const {
        return {cx + gxx * x + gxy * y, cy + gyx * x + gyy * y};
    }
    // Extension-positive strains x, y, z, xy at (x, y); z is the hoop strain u_x / x when axisymmetric.
    std::array<double, 4> Strain(double x, double y, bool axisymmetric) const {
        // The shear is the sum of both cross gradients, not half of it: 1e-3 + 5e-4 = 1.5e-3 for
        // the general field. The hoop term divides by x, so axisymmetric use needs points off the
        // axis; those tests start their mesh at x = 1.
        return {gxx, gyy, axisymmetric ? At(x, y)[0] / x : 0.0, gxy + gyx};
    }
};
// Any linear field, for the strains.
constexpr LinearField kGeneralField{1e-3, -1e-3, 2e-3, 1e-3, 5e-4, 3e-3};
// Its stresses are in equilibrium in either view only when u_x is proportional to the radius and u_y
// does not vary with it: the hoop stress then equals the radial one and there is no shear.
constexpr LinearField kRadialField{0, -1e-3, 2e-3, 0, 0, 3e-3};

// Fills a 4 x 4 matrix by rows in the order x, y, z, xy, so d needs room for 16 values. nu must
// stay below 0.5, where f divides by zero. For e = 1000 and nu = 0.3, f is about 1923, the normal
// diagonal 1346, the terms beside it 577 and the shear term 385.
void IsotropicMatrix(double e, double nu, double* d) {
    const double f = e / ((1 + nu) * (1 - 2 * nu));
    std::fill_n(d, 16, 0.0);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) d[4 * i + j] = f * (i == j ? 1 - nu : nu);
    }
    d[15] = e / (2 * (1 + nu));
}

// Gives the same matrix at every point and always lets the integration go on. It keeps its own
// copy, so the caller's array may change afterwards.
class FixedMaterial : public PointMaterial {
  public:
    explicit FixedMaterial(const double* d) { std::copy_n(d, 16, d_); }
    bool Matrix(int, const StrainPoint&, double* d) override {
        std::copy_n(d_, 16, d);
        return true;
    }

  private:
    double d_[16];
};

// Gives the nodes the values of a linear field and multiplies them by each point's strain matrix.
// Every element here can represent a linear field exactly, even with moved nodes, so only rounding
// may remain.
TEST(VectorIntegration, StrainOfALinearFieldIsExactAtEveryPoint) {
    for (const KindRow& row : kKinds) {
        for (const bool axisymmetric : {false, true}) {
            for (const bool compressionPositive : {false, true}) {
                SCOPED_TRACE(std::string(row.name) + (axisymmetric ? ", axisymmetric" : ", plane strain") +
                             (compressionPositive ? ", compression positive" : ""));
                // Starting at x = 1 keeps every radius positive, which the hoop strain needs.
                const Mesh mesh = MakeMesh(row, 2, 2, 1.0f, true);
                for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
                    const std::vector<float> table = mesh.Coordinates(e);
                    VectorElement element = mesh.Element(e, table, axisymmetric);
                    element.compressionPositive = compressionPositive;
                    double u[16] = {};
                    for (int k = 0; k < 8; ++k) {
                        if (mesh.elements[e][k] == 0) continue;
                        // The field is taken at the float coordinates the element itself is given,
                        // so rounding them to float adds no error to the comparison.
                        const auto value = kGeneralField.At(table[2 * k], table[2 * k + 1]);
                        u[2 * k] = value[0];
                        u[2 * k + 1] = value[1];
                    }
                    for (int g = 0; g < row.pointCount; ++g) {
                        StrainPoint point;
                        ASSERT_EQ(ComputeStrainPoint(element, g, point), IntegrationResult::kDone);
                        // The point's position is rebuilt from the shape functions, because the
                        // hoop strain changes with x from point to point.
                        double px = 0, py = 0;
                        for (int k = 0; k < 8; ++k) {
                            px += point.n[k] * table[2 * k];
                            py += point.n[k] * table[2 * k + 1];
                        }
                        // In plane strain the radius is expected to be 1, not the point's x.
                        EXPECT_NEAR(point.radius, axisymmetric ? px : 1.0, 1e-14);
                        const auto exact = kGeneralField.Strain(px, py, axisymmetric);
                        for (int c = 0; c < kStrainComponents; ++c) {
                            double strain = 0;
                            // b has 4 rows of 16: column 2k belongs to the x displacement of slot
                            // k and column 2k + 1 to its y displacement.
                            for (int q = 0; q < 16; ++q) strain += point.b[16 * c + q] * u[q];
                            // Counting compression as positive flips the sign of all four
                            // components, the shear included.
                            EXPECT_NEAR(strain, (compressionPositive ? -1 : 1) * exact[c], 1e-14)
                                << "element " << e << " point " << g << " component " << c;
                        }
                    }
                }
            }
        }
    }
}

// The dense matrix of a mesh's stiffness, each element integrated with the material.
struct Assembly {
    // Gives the equation of each node and field; the table below lists them per element, with a
    // negative entry where there is no equation.
    EquationNumbering numbering;
    ElementEquationTable table;
    std::vector<std::vector<double>> matrices;  // 16 x 16 per element
};

// Numbers the equations, builds the element table from that numbering, then integrates every
// element. Checks use EXPECT because ASSERT returns without a value and so cannot stand in a
// function that returns one. A failure is therefore recorded and the function carries on.
Assembly Assemble(const Mesh& mesh, bool axisymmetric, PointMaterial& material) {
    Assembly a;
    // Every node is given both displacement fields, whether or not it will be prescribed;
    // prescribing is left to the codes each test sets.
    a.numbering =
        NumberEquations(std::vector<uint8_t>(mesh.NodeCount(), FieldBit(kFieldX) | FieldBit(kFieldY)), 2);
    const int fields[] = {kFieldX, kFieldY};
    EXPECT_TRUE(a.table.Build(mesh.elements.data()->data(), sizeof(ElementSlots),
                              static_cast<int>(mesh.elements.size()), a.numbering, fields));
    EXPECT_EQ(a.table.Order(), kVectorElementOrder);
    for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
        // Must stay in scope until IntegrateStiffness returns, since the element only points to
        // it.
        const std::vector<float> table = mesh.Coordinates(e);
        std::vector<double> k(16 * 16);
        EXPECT_EQ(IntegrateStiffness(mesh.Element(e, table, axisymmetric), material, k.data()),
                  IntegrationResult::kDone);
        a.matrices.push_back(std::move(k));
    }
    return a;
}

// A patch of each element, its boundary given a linear field whose stresses are in equilibrium: the
// interior nodes, however moved, must take the field's values, through the symmetric and the unsymmetric
// system alike; and the nodal forces of the field's stresses must cancel at every interior node.
TEST(VectorIntegration, PatchOfEveryElementReproducesALinearFieldThroughBothSystems) {
    // Two checks share each mesh: the forces of the exact stresses must balance inside it, and
    // solving with the boundary values must return the field. The first rests on the stress forces
    // alone, the second on the stiffness, the scatter and the solvers as well.
    double d[16];
    IsotropicMatrix(1000.0, 0.3, d);
    for (const KindRow& row : kKinds) {
        for (const bool axisymmetric : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (axisymmetric ? ", axisymmetric" : ", plane strain"));
            // In the radial field u_x = 2e-3 x, so the hoop strain u_x / x is 2e-3 everywhere,
            // equal to the x strain.
            const LinearField field = axisymmetric ? kRadialField : kGeneralField;
            const Mesh mesh = MakeMesh(row, 2, 2, 1.0f, true);
            FixedMaterial material(d);
            const Assembly a = Assemble(mesh, axisymmetric, material);
            const int n = a.numbering.equationCount;

            std::vector<uint8_t> prescribed(n, 0);
            std::vector<double> load(n, 0.0), exact(n, 0.0);
            for (int i = 0; i < mesh.NodeCount(); ++i) {
                const auto value = field.At(mesh.x[i], mesh.y[i]);
                for (int f : {kFieldX, kFieldY}) {
                    const int eq = a.numbering.nodes[i].equation[f];
                    exact[eq] = value[f];
                    // On the boundary the load entry holds the displacement itself, not a force,
                    // which is what solving with kImposed expects of a prescribed equation. Inner
                    // equations keep a load of 0.
                    if (mesh.onBoundary[i]) {
                        prescribed[eq] = 1;
                        load[eq] = value[f];
                    }
                }
            }
            std::vector<int32_t> codes(n);
            SetEquationCodes(a.table, std::vector<uint8_t>(mesh.elements.size(), 1), prescribed, codes);

            // The stresses of the field at every point give forces that cancel inside the patch.
            std::vector<double> residual(n, 0.0);
            for (int e = 0; e < static_cast<int>(mesh.elements.size()); ++e) {
                const std::vector<float> table = mesh.Coordinates(e);
                const VectorElement element = mesh.Element(e, table, axisymmetric);
                // Four stresses per point, appended in the order of the points;
                // IntegrateStressForces takes them in that arrangement.
                std::vector<double> stresses;
                for (int g = 0; g < row.pointCount; ++g) {
                    StrainPoint point;
                    ASSERT_EQ(ComputeStrainPoint(element, g, point), IntegrationResult::kDone);
                    double px = 0, py = 0;
                    for (int k = 0; k < 8; ++k) {
                        px += point.n[k] * table[2 * k];
                        py += point.n[k] * table[2 * k + 1];
                    }
                    const auto strain = field.Strain(px, py, axisymmetric);
                    for (int r = 0; r < 4; ++r) {
                        double s = 0;
                        for (int c = 0; c < 4; ++c) s += d[4 * r + c] * strain[c];
                        stresses.push_back(s);
                    }
                }
                double forces[16];
                ASSERT_EQ(IntegrateStressForces(element, stresses.data(), forces), IntegrationResult::kDone);
                const auto equations = a.table.Of(e);
                for (int p = 0; p < 16; ++p) {
                    // A negative equation marks an empty slot and would index before the vector.
                    if (equations[p] >= 0) residual[equations[p]] += forces[p];
                }
            }
            for (int eq = 0; eq < n; ++eq) {
                // Only free equations, those of code 0, must balance. At prescribed nodes the sum
                // is the reaction of the support and need not vanish.
                if (codes[eq] == 0) {
                    EXPECT_NEAR(residual[eq], 0.0, 1e-12) << "equation " << eq;
                }
            }

            std::vector<int32_t> start, rows;
            // One pattern serves both systems, so they differ only in how they store and solve the
            // same terms.
            ASSERT_TRUE(BuildEquationPattern(a.table, n, start, rows));
            SparseSymmetricSystem symmetric;
            SparseUnsymmetricSystem unsymmetric;
            ASSERT_TRUE(symmetric.LayOut(n, start, rows));
            ASSERT_TRUE(unsymmetric.LayOut(n, start, rows));
            ElementScatter intoSymmetric, intoUnsymmetric;
            // Each system has its own scatter, placed after LayOut, because the positions of the
            // terms depend on that system's storage.
            ASSERT_TRUE(intoSymmetric.Place(a.table, symmetric));
            ASSERT_TRUE(intoUnsymmetric.Place(a.table, unsymmetric));
            for (int e = 0; e < a.table.ElementCount(); ++e) {
                intoSymmetric.Add(e, a.matrices[e].data(), symmetric.Values());
                intoUnsymmetric.Add(e, a.matrices[e].data(), unsymmetric.Values());
            }
            RunChannelRecorder monitor;
            // Solve replaces the load by the solution, so each system works on a copy of its own.
            std::vector<double> x = load;
            ASSERT_EQ(symmetric.Solve(x.data(), codes.data(), SparseSymmetricSystem::Prescribed::kImposed,
                                      monitor, kSolverMessages),
                      1);
            std::vector<double> y = load;
            ASSERT_EQ(unsymmetric.Solve(y.data(), codes.data(), SparseUnsymmetricSystem::Prescribed::kImposed,
                                        monitor, UnsymmetricSolverMessages{569, 550}, kLoadPivots),
                      1);
            // Checked after both solves, so neither may have sent a message.
            EXPECT_TRUE(monitor.Messages().empty());
            for (int eq = 0; eq < n; ++eq) {
                // The displacements stay below 0.01 in size, so this allows an error of about
                // 1e-11 of the largest.
                EXPECT_NEAR(x[eq], exact[eq], 1e-13) << "symmetric, equation " << eq;
                EXPECT_NEAR(y[eq], exact[eq], 1e-13) << "unsymmetric, equation " << eq;
            }
        }
    }
}

// The forces a uniform stress gives one element are the tractions s.n on its sides, shared among each
// side's nodes as a side of two nodes (1/2 each) or three (1/6 at the ends, 2/3 in the middle) shares them.
TEST(VectorIntegration, StressForcesOfAUniformStressAreTheSideTractions) {
    const double stress[4] = {3.0, -2.0, 7.0, 1.5};  // the z stress does no work in plane strain
    for (const KindRow& row : kKinds) {
        for (const bool compressionPositive : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (compressionPositive ? ", compression positive" : ""));
            // Node 4, at index 3, is the upper right corner (2, 2) and belongs to element 0
            // whether that is a quadrilateral or a triangle.
            Mesh mesh = MakeMesh(row, 1, 1, 0.0f, false);
            // One element, a corner moved so that no side is parallel to another.
            mesh.x[3] = 2.5f;
            mesh.y[3] = 1.75f;
            const ElementSlots& slots = mesh.elements[0];
            const int corners = slots[3] != 0 ? 4 : 3;
            for (int k = 0; k < corners; ++k) {
                if (Quadratic(row.kind)) {
                    // The mid-side nodes were placed before the corner moved. Left there, they
                    // would bend the two sides that meet in it, and the shares for straight sides
                    // would no longer hold.
                    const int a = slots[k] - 1, b = slots[(k + 1) % corners] - 1, m = slots[4 + k] - 1;
                    mesh.x[m] = (mesh.x[a] + mesh.x[b]) / 2;
                    mesh.y[m] = (mesh.y[a] + mesh.y[b]) / 2;
                }
            }
            // Read only after the nodes have been moved, because the table is a copy.
            const std::vector<float> table = mesh.Coordinates(0);
            VectorElement element = mesh.Element(0, table, false);
            element.compressionPositive = compressionPositive;
            std::vector<double> stresses;
            for (int g = 0; g < row.pointCount; ++g) {
                for (double s : stress) stresses.push_back(s);
            }
            double forces[16];
            ASSERT_EQ(IntegrateStressForces(element, stresses.data(), forces), IntegrationResult::kDone);

            // A stress given positive in compression is the extension-positive stress of the other sign.
            const double sign = compressionPositive ? -1 : 1;
            // stress[2], the z component, is left out of the expected forces, so any contribution
            // from it would fail the comparison.
            const double sx = sign * stress[0], sy = sign * stress[1], txy = sign * stress[3];
            double expected[16] = {};
            for (int k = 0; k < corners; ++k) {
                const int a = k, b = (k + 1) % corners;
                // The side from (2, 0) to (2.5, 1.75) has dx = 0.5 and dy = 1.75. With extension
                // positive, tx = 3 * 1.75 - 1.5 * 0.5 = 4.5 and ty = 1.5 * 1.75 + 2 * 0.5 = 3.625.
                const double dx = table[2 * b] - table[2 * a], dy = table[2 * b + 1] - table[2 * a + 1];
                // s.n times the side's length, n = (dy, -dx) / length outward of a counter-clockwise side.
                const double tx = sx * dy - txy * dx, ty = txy * dy - sy * dx;
                // Either way a side's shares add up to 1: 1/2 + 1/2, or 1/6 + 2/3 + 1/6.
                const double end = Quadratic(row.kind) ? 1.0 / 6 : 0.5;
                for (int node : {a, b}) {
                    // Added, not assigned, because every corner belongs to two sides.
                    expected[2 * node] += end * tx;
                    expected[2 * node + 1] += end * ty;
                }
                if (Quadratic(row.kind)) {
                    expected[2 * (4 + k)] += 2.0 / 3 * tx;
                    expected[2 * (4 + k) + 1] += 2.0 / 3 * ty;
                }
            }
            // All 16 terms are compared, so empty slots must come out as 0.
            for (int p = 0; p < 16; ++p) EXPECT_NEAR(forces[p], expected[p], 1e-12) << "term " << p;
        }
    }
}

// A load per unit volume goes to the nodes by the integrals of their shape functions: on a rectangle of
// eight nodes -1/12 of it to each corner and 1/3 to each mid-side node, on a triangle of six nothing to
// the corners; in an axisymmetric view the whole is the load times the area times the centroid's radius.
TEST(VectorIntegration, BodyForceGoesToTheNodesAsTheirShapeFunctionsShareTheVolume) {
    struct Case {
        Kind kind;
        // The shares of one element add up to 1: for the 8-node quadrilateral, 4 * (-1/12) + 4 *
        // 1/3.
        double corner, midside;  // shares of the whole load
    };
    const Case cases[] = {{Kind::kQuad4, 0.25, 0},
                          {Kind::kQuad8, -1.0 / 12, 1.0 / 3},
                          {Kind::kTri3, 1.0 / 3, 0},
                          {Kind::kTri6, 0, 1.0 / 3}};
    const double bx = 0.5, by = -20;
    for (const Case& c : cases) {
        // Relies on kKinds standing in the order of Kind.
        const KindRow& row = kKinds[static_cast<int>(c.kind)];
        for (const bool axisymmetric : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (axisymmetric ? ", axisymmetric" : ", plane strain"));
            // A rectangle 3 wide and 2 high whose left side lies at x = 1, or the triangle of its first half.
            Mesh mesh = MakeMesh(row, 1, 1, 1.0f, false);
            // Stretches the width from 2 to 3 about x = 1, so x = 3 becomes 4. Mid-side nodes are
            // stretched along with the corners and stay halfway.
            for (float& x : mesh.x) x = 1 + (x - 1) * 1.5f;
            const std::vector<float> table = mesh.Coordinates(0);
            VectorElement element = mesh.Element(0, table, axisymmetric);
            element.thickness = 0.5;
            double forces[16];
            ASSERT_EQ(IntegrateBodyForce(element, bx, by, forces), IntegrationResult::kDone);
            const bool triangle = !Quadrilateral(c.kind);
            const double area = triangle ? 3.0 : 6.0;
            // The first triangle has corners (1, 0), (4, 0), (4, 2): its centroid lies at x = 3.
            const double centroid = triangle ? 3.0 : 2.5;
            // In plane strain this is 3 for the rectangle and 1.5 for the triangle; in the
            // axisymmetric view 6 * 0.5 * 2.5 = 7.5 and 3 * 0.5 * 3 = 4.5. There is no factor 2
            // pi, so axisymmetric forces are per radian.
            const double volume = area * 0.5 * (axisymmetric ? centroid : 1.0);
            double totalX = 0, totalY = 0;
            for (int k = 0; k < 8; ++k) {
                totalX += forces[2 * k];
                totalY += forces[2 * k + 1];
                // The radius weights the shape functions unevenly, so the fixed shares hold in
                // plane strain only. The totals hold in both views, because the shape functions
                // add up to 1 at every point.
                if (axisymmetric || mesh.elements[0][k] == 0) continue;
                const double share = k < 4 ? c.corner : c.midside;
                EXPECT_NEAR(forces[2 * k], share * bx * volume, 1e-12) << "slot " << k + 1;
                EXPECT_NEAR(forces[2 * k + 1], share * by * volume, 1e-12) << "slot " << k + 1;
            }
            EXPECT_NEAR(totalX, bx * volume, 1e-12);
            EXPECT_NEAR(totalY, by * volume, 1e-12);
        }
    }
}

// A non-associated flow makes D, and with it K, unsymmetric: the unsymmetric system assembled from the
// element matrices solves as a library LU does the matrix assembled directly, prescribed rows made
// identities.
TEST(VectorIntegration, AnUnsymmetricMaterialSolvesAsALibraryLuDoes) {
    double d[16];
    IsotropicMatrix(1000.0, 0.3, d);
    // Each change touches only one term of a mirrored pair, which is what makes the matrix
    // unsymmetric.
    d[4 * 0 + 3] += 40;
    d[4 * 3 + 1] -= 25;
    d[4 * 1 + 0] += 60;
    const Mesh mesh = MakeMesh(kKinds[static_cast<int>(Kind::kQuad8)], 4, 3, 0.0f, true);
    FixedMaterial material(d);
    const Assembly a = Assemble(mesh, false, material);
    const int n = a.numbering.equationCount;
    // Makes sure the asymmetry really reaches the element matrix; otherwise the rest would prove
    // no more than a symmetric case. Row 0 is the x term of slot 0 and row 7 the y term of slot 3.
    EXPECT_NE(a.matrices[0][16 * 0 + 7], a.matrices[0][16 * 7 + 0]);
    // K u of a linear field is the forces of the stress D e its constant strain e makes, D taken as it
    // stands, not transposed.
    const auto strain = kGeneralField.Strain(0, 0, false);
    // The strain is constant, so one list of point stresses serves every element.
    std::vector<double> stresses;
    for (int g = 0; g < mesh.pointCount; ++g) {
        for (int r = 0; r < 4; ++r) {
            double s = 0;
            for (int c = 0; c < 4; ++c) s += d[4 * r + c] * strain[c];
            stresses.push_back(s);
        }
    }
    for (int e = 0; e < a.table.ElementCount(); ++e) {
        const std::vector<float> table = mesh.Coordinates(e);
        double forces[16];
        ASSERT_EQ(IntegrateStressForces(mesh.Element(e, table, false), stresses.data(), forces),
                  IntegrationResult::kDone);
        for (int p = 0; p < 16; ++p) {
            double ku = 0;
            for (int k = 0; k < 8; ++k) {
                const auto u = kGeneralField.At(table[2 * k], table[2 * k + 1]);
                // Row p of the matrix times the nodal displacements. All eight slots of this
                // element are filled, so none has to be skipped.
                ku += a.matrices[e][16 * p + 2 * k] * u[0] + a.matrices[e][16 * p + 2 * k + 1] * u[1];
            }
            // A matrix integrated with D transposed would differ here, although it would be just
            // as unsymmetric.
            EXPECT_NEAR(ku, forces[p], 1e-11) << "element " << e << " term " << p;
        }
    }

    // The bottom held, the top loaded and pulled sideways by a prescribed value at one corner.
    std::vector<uint8_t> prescribed(n, 0);
    std::vector<double> load(n, 0.0);
    for (int i = 0; i < mesh.NodeCount(); ++i) {
        const NodeDofRecord& node = a.numbering.nodes[i];
        // Holds every node of the bottom row, mid-side nodes included, in both directions. The
        // exact test works because their y is a plain 0.
        if (mesh.y[i] == 0) prescribed[node.equation[kFieldX]] = prescribed[node.equation[kFieldY]] = 1;
        // The load grows with the node number, so it is not symmetric about the middle of the
        // mesh.
        if (mesh.y[i] == 2) load[node.equation[kFieldY]] = -1.0 - 0.1 * i;
    }
    prescribed[a.numbering.nodes[4].equation[kFieldX]] = 1;
    // With 4 cells across, index 4 is the last corner of the bottom row. Its x equation is held
    // like its neighbours', but at 2e-3 instead of 0.
    load[a.numbering.nodes[4].equation[kFieldX]] = 2e-3;
    std::vector<int32_t> codes(n);
    SetEquationCodes(a.table, std::vector<uint8_t>(mesh.elements.size(), 1), prescribed, codes);

    std::vector<int32_t> start, rows;
    ASSERT_TRUE(BuildEquationPattern(a.table, n, start, rows));
    SparseUnsymmetricSystem system;
    ASSERT_TRUE(system.LayOut(n, start, rows));
    ElementScatter scatter;
    ASSERT_TRUE(scatter.Place(a.table, system));
    for (int e = 0; e < a.table.ElementCount(); ++e) scatter.Add(e, a.matrices[e].data(), system.Values());
    RunChannelRecorder monitor;
    // Solved in place on a copy, because the reference below needs the untouched load.
    std::vector<double> x = load;
    ASSERT_EQ(system.Solve(x.data(), codes.data(), SparseUnsymmetricSystem::Prescribed::kImposed, monitor,
                           UnsymmetricSolverMessages{569, 550}, kLoadPivots),
              1);

    // Built straight from the element matrices, without the pattern or the scatter, so a term
    // those two misplace shows up as a difference.
    std::vector<Eigen::Triplet<double>> terms;
    for (int e = 0; e < a.table.ElementCount(); ++e) {
        const auto equations = a.table.Of(e);
        for (int p = 0; p < 16; ++p) {
            // Drops the whole row of a prescribed equation but keeps its column in the other rows,
            // so the value still acts on the free equations.
            if (equations[p] < 0 || prescribed[equations[p]]) continue;
            for (int q = 0; q < 16; ++q) {
                if (equations[q] >= 0)
                    terms.emplace_back(equations[p], equations[q], a.matrices[e][16 * p + q]);
            }
        }
    }
    for (int eq = 0; eq < n; ++eq) {
        // One unit term makes the row read x = load[eq], the prescribed value. It is added here
        // once per equation, not per element, since repeated terms would add up.
        if (prescribed[eq]) terms.emplace_back(eq, eq, 1.0);
    }
    Eigen::SparseMatrix<double> matrix(n, n);
    // setFromTriplets sums terms of the same row and column, and that sum is the assembly over
    // neighbouring elements.
    matrix.setFromTriplets(terms.begin(), terms.end());
    Eigen::SparseLU<Eigen::SparseMatrix<double>, Eigen::COLAMDOrdering<int>> lu;
    lu.compute(matrix);
    ASSERT_EQ(lu.info(), Eigen::Success);
    // The map reads the load where it lies, without copying it.
    const Eigen::VectorXd reference = lu.solve(Eigen::Map<const Eigen::VectorXd>(load.data(), n));
    EXPECT_LE(RelativeError(x, std::vector<double>(reference.data(), reference.data() + n)), 1e-10);
}

// The double geometry is the float one carried further: every element the integrators meet, infinite ones
// included, at the points of its rules.
TEST(VectorIntegration, TheDoubleGeometryIsTheFloatOneCarriedFurther) {
    struct Case {
        const char* name;
        ElementSlots slots;
        // The direction in which the element runs to infinity, as 1 or -1 along each axis; 0 means
        // it is finite there.
        int infinityX, infinityY;
        std::vector<float> table;
        // The point counts to try on this element: 1 and 3 for the triangle, 4 and 9 for the
        // others.
        std::vector<int> rules;
    };
    // Coordinates stand in pairs by slot. The triangle has 0 in slots 3 and 7; the infinite
    // elements have all slots filled, though some of their coordinate pairs are zero.
    const std::vector<Case> cases = {
        {"8-node quadrilateral",
         {1, 2, 3, 4, 5, 6, 7, 8},
         0,
         0,
         {2.5f, 1.75f, 0, 2, 0, 0, 2, 0, 1.25f, 1.875f, 0, 1, 1, 0, 2.25f, 0.875f},
         {4, 9}},
        {"6-node triangle",
         {1, 2, 3, 0, 5, 6, 7, 0},
         0,
         0,
         {0, 0, 2, 0.25f, 0.5f, 1.5f, 0, 0, 1, 0.125f, 1.25f, 0.875f, 0.25f, 0.75f, 0, 0},
         {1, 3}},
        {"infinite in x",
         {1, 2, 3, 4, 5, 6, 7, 8},
         1,
         0,
         {0, 0, 1, 1, 1, 0, 0, 0, 2, 1, 1, 0.5f, 2, 0, 0, 0},
         {4, 9}},
        {"infinite in y",
         {1, 2, 3, 4, 5, 6, 7, 8},
         0,
         -1,
         {0, 0, 0, 1, 1, 1, 0, 0, 0, 2, 0.5f, 1, 1, 2, 0, 0},
         {4, 9}},
        {"infinite in both",
         {1, 2, 3, 4, 5, 6, 7, 8},
         1,
         1,
         {0, 0, 0, 0, 1, 1.5f, 0, 0, 0, 0, 1, 3, 2, 1.5f, 0, 0},
         {4, 9}},
    };
    for (const Case& c : cases) {
        // Points at the case's slots, so the cases must outlive it.
        const ElementView view{c.slots.data(), c.infinityX, c.infinityY};
        for (const int rule : c.rules) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(rule) + " points");
            IntegrationPoint single[kMaxIntegrationPoints];
            DoubleIntegrationPoint precise[kMaxIntegrationPoints];
            GetIntegrationPoints(single, rule);
            GetIntegrationPoints(precise, rule);
            double weights = 0;
            for (int g = 0; g < rule; ++g) {
                // The points themselves may differ only by the rounding of a float, about 6e-8
                // near 1.
                EXPECT_NEAR(precise[g].s, single[g].s, 1e-7);
                EXPECT_NEAR(precise[g].t, single[g].t, 1e-7);
                weights += precise[g].ws * precise[g].wt;
                PointGeometry f;
                DoublePointGeometry d;
                ComputePointGeometry(view, c.table.data(), single[g].s, single[g].t, f);
                // Uses the float point widened to double, not precise[g]. Both geometries are then
                // taken at the very same place and differ only by their arithmetic.
                ComputePointGeometry(view, c.table.data(), double{single[g].s}, double{single[g].t}, d);
                const auto near = [](double a, double b) {
                    // Absolute for small values and relative for large ones: near 0 it allows
                    // 1e-5, near 100 about 1e-3.
                    return std::fabs(a - b) <= 1e-5 * (1 + std::fabs(b));
                };
                EXPECT_TRUE(near(d.determinant, f.determinant)) << d.determinant << " " << f.determinant;
                EXPECT_TRUE(near(d.radius, f.radius)) << d.radius << " " << f.radius;
                for (int k = 0; k < 8; ++k) EXPECT_TRUE(near(d.n[k], f.n[k])) << "n " << k;
                for (int k = 0; k < 16; ++k) EXPECT_TRUE(near(d.dN[k], f.dN[k])) << "dN " << k;
                for (int k = 0; k < 4; ++k) EXPECT_TRUE(near(d.jInverse[k], f.jInverse[k])) << "J^-1 " << k;
            }
            // The weights add up to the area of the reference shape: 1/2 for the unit triangle,
            // with 1 or 3 points, and 4 for the square of side 2.
            EXPECT_NEAR(weights, rule < 4 ? 0.5 : 4.0, 1e-15);
        }
    }
}

// Notes every point it is asked about and refuses from point 2 on. It fills the matrix even when
// it refuses, so only the returned value can stop the integration.
class StoppingMaterial : public PointMaterial {
  public:
    std::vector<int> asked;
    bool Matrix(int point, const StrainPoint&, double* d) override {
        asked.push_back(point);
        IsotropicMatrix(1000.0, 0.3, d);
        return point < 2;
    }
};

TEST(VectorIntegration, RefusesAnElementItCannotIntegrateAndStopsWhenTheMaterialSaysNo) {
    const Mesh mesh = MakeMesh(kKinds[static_cast<int>(Kind::kQuad8)], 1, 1, 0.0f, false);
    // Not const, because its x values are negated further down; the element keeps pointing at this
    // same storage.
    std::vector<float> table = mesh.Coordinates(0);
    VectorElement element = mesh.Element(0, table, false);
    StoppingMaterial material;
    double k[256], forces[16];
    EXPECT_EQ(IntegrateStiffness(element, material, k), IntegrationResult::kPropertyStopped);
    // The rule has nine points. Exactly 0, 1 and 2 shows that they are asked in order and that
    // none follows the refusal.
    EXPECT_EQ(material.asked, (std::vector<int>{0, 1, 2}));

    // A point the rule lacks, and a count no rule has, are not read from beyond the rule's table.
    StrainPoint point;
    // The nine points are numbered 0 to 8, so 9 is the first one past the end.
    EXPECT_EQ(ComputeStrainPoint(element, 9, point), IntegrationResult::kBadJacobian);
    EXPECT_EQ(ComputeStrainPoint(element, -1, point), IntegrationResult::kBadJacobian);
    VectorElement unknownRule = element;
    // The rules used in these tests have 1, 3, 4 or 9 points; these counts lie below, between and
    // above them.
    for (const int count : {0, 2, 5, 10}) {
        unknownRule.pointCount = count;
        material.asked.clear();
        // Four stresses for each of ten points, enough for the largest count tried.
        const std::vector<double> stresses(4 * 10, 1.0);
        EXPECT_EQ(IntegrateStiffness(unknownRule, material, k), IntegrationResult::kBadJacobian) << count;
        EXPECT_EQ(IntegrateStressForces(unknownRule, stresses.data(), forces),
                  IntegrationResult::kBadJacobian);
        EXPECT_EQ(IntegrateBodyForce(unknownRule, 0, -1, forces), IntegrationResult::kBadJacobian);
        // The rule must be refused before the material is asked for anything.
        EXPECT_TRUE(material.asked.empty());
    }

    // The element mirrored in x: its nodes run clockwise.
    for (int k = 0; k < 8; ++k) table[2 * k] = -table[2 * k];
    // The element needs no update: it points at the table, whose values were changed in place.
    // Running clockwise turns the sign of the Jacobian determinant, which all three integrators
    // must refuse.
    material.asked.clear();
    const std::vector<double> stresses(4 * 9, 1.0);
    EXPECT_EQ(IntegrateStiffness(element, material, k), IntegrationResult::kBadJacobian);
    // The material would have refused only at point 2, so an empty list shows that the geometry is
    // checked before the first call to it.
    EXPECT_TRUE(material.asked.empty());
    EXPECT_EQ(IntegrateStressForces(element, stresses.data(), forces), IntegrationResult::kBadJacobian);
    EXPECT_EQ(IntegrateBodyForce(element, 0, -1, forces), IntegrationResult::kBadJacobian);
}

}  // namespace
