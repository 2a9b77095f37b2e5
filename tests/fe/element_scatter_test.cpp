/*
 * Checks that ElementScatter adds element matrices to the right terms of both the symmetric and
 * the unsymmetric sparse system. MixedMesh numbers a small mesh, builds three equation tables of
 * different orders over it and merges them into one pattern, from which the systems are laid out.
 * Each table then gets its own positions in each system through Place, and Add uses them to
 * scatter random matrices. The sums are compared with a dense matrix filled in the same order, so
 * exact equality can be asked for. Further tests cover double input and layouts that lack the
 * needed terms.
 */
#include "fe/element_scatter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "fe/element_equations.h"
#include "fe/equation_numbering.h"
#include "linalg/sparse_symmetric_system.h"
#include "linalg/sparse_unsymmetric_system.h"

using namespace vh::fe;
using vh::linalg::SparseSymmetricSystem;
using vh::linalg::SparseUnsymmetricSystem;

namespace {

using Slots = std::array<int32_t, 8>;

// Seven nodes: a quadrilateral of four corner nodes (1 2 3 4, its mid-side slots absent), a triangle
// (2 5 3) beside it, a three-node member (5 6 7) whose nodes carry rotations, and a coupled element over
// (3 4 6 7) in which only nodes 3, 4 and 6 carry a pore pressure.
struct MixedMesh {
    MixedMesh();
    // The list of tables points at this object's own members, so a copy would point into the mesh
    // it was copied from.
    MixedMesh(const MixedMesh&) = delete;
    MixedMesh& operator=(const MixedMesh&) = delete;

    EquationNumbering numbering;
    ElementEquationTable members, solids, coupled;
    std::vector<const ElementEquationTable*> tables;
    std::vector<int32_t> columnStart, rows;
};

MixedMesh::MixedMesh() {
    MixedMesh& m = *this;
    const uint8_t xy = FieldBit(kFieldX) | FieldBit(kFieldY);
    const uint8_t rotating = xy | FieldBit(kFieldRotation);
    const uint8_t draining = xy | FieldBit(kFieldPorePressure);
    // Entry i belongs to node i + 1. The nodes carry 2, 2, 3, 3, 3, 4 and 3 unknowns, which makes
    // 20 equations.
    const std::vector<uint8_t> masks = {xy, xy, draining, draining, rotating, rotating | draining, rotating};
    m.numbering = NumberEquations(masks, 4);
    const std::vector<Slots> members = {{5, 6, 7}};
    const std::vector<Slots> solids = {{1, 2, 3, 4}, {2, 5, 3}};
    const std::vector<Slots> coupled = {{3, 4, 6, 7}};
    const int memberFields[] = {kFieldX, kFieldY, kFieldRotation};
    const int solidFields[] = {kFieldX, kFieldY};
    const int coupledFields[] = {kFieldX, kFieldY, kFieldPorePressure};
    // Only the first three slots of the member are read, but the stride is still the full eight; 3
    // slots of 3 fields give order 9.
    EXPECT_TRUE(m.members.Build(members[0].data(), sizeof(Slots), 1, m.numbering, memberFields, 3));
    EXPECT_TRUE(m.solids.Build(solids[0].data(), sizeof(Slots), 2, m.numbering, solidFields));
    EXPECT_TRUE(m.coupled.Build(coupled[0].data(), sizeof(Slots), 1, m.numbering, coupledFields));
    m.tables = {&m.members, &m.solids, &m.coupled};
    // One pattern covers the three tables, so a system laid out from it has a term for each pair
    // of unknowns that an element of any of them couples.
    EXPECT_TRUE(BuildEquationPattern(m.tables, m.numbering.equationCount, m.columnStart, m.rows));
}

// Random element matrices of each table's order (9, 16, 24), in single precision.
std::vector<std::vector<float>> RandomMatrices(const ElementEquationTable& table, std::mt19937& random) {
    std::uniform_real_distribution<float> term(-1.0f, 1.0f);
    std::vector<std::vector<float>> matrices(table.ElementCount());
    for (auto& matrix : matrices) {
        // Stored row by row: term (a, b) is at a * order + b, which is how the dense reference
        // reads it.
        matrix.resize(static_cast<std::size_t>(table.Order()) * table.Order());
        for (float& t : matrix) t = term(random);
    }
    return matrices;
}

TEST(ElementScatter, PatternOfSeveralTablesHoldsExactlyThePairsTheirElementsCouple) {
    // The unknowns of one node share their column but for the node's own rows; a rotation only the member
    // has and a pore pressure only the coupled element has break that sharing.
    const MixedMesh m;
    const int n = m.numbering.equationCount;
    ASSERT_EQ(static_cast<int>(m.columnStart.size()), n + 1);
    // Marks the coupled pairs by brute force in a full n by n table; pairs with an absent unknown
    // (-1) are left out.
    std::vector<std::vector<bool>> expected(n, std::vector<bool>(n, false));
    for (const ElementEquationTable* table : m.tables) {
        for (int e = 0; e < table->ElementCount(); ++e) {
            for (const int32_t a : table->Of(e)) {
                for (const int32_t b : table->Of(e)) {
                    if (a >= 0 && b >= 0) expected[a][b] = true;
                }
            }
        }
    }
    // Column j holds its rows between columnStart[j] and columnStart[j + 1]. Comparing whole
    // vectors also proves that the rows ascend and that none is repeated.
    for (int j = 0; j < n; ++j) {
        const std::vector<int32_t> column(m.rows.begin() + m.columnStart[j],
                                          m.rows.begin() + m.columnStart[j + 1]);
        std::vector<int32_t> want;
        // The pattern keeps only the upper triangle with the diagonal, so rows below j are not
        // expected.
        for (int i = 0; i <= j; ++i) {
            if (expected[i][j]) want.push_back(i);
        }
        EXPECT_EQ(column, want) << "column " << j;
    }
}

TEST(ElementScatter, TablesOfEveryOrderGiveTheDenseAssemblyInBothSystems) {
    const MixedMesh m;
    ASSERT_EQ(m.members.Order(), 9);
    ASSERT_EQ(m.solids.Order(), 16);
    ASSERT_EQ(m.coupled.Order(), 24);
    const int n = m.numbering.equationCount;
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(5);
    std::vector<std::vector<std::vector<float>>> matrices;
    for (const ElementEquationTable* table : m.tables) matrices.push_back(RandomMatrices(*table, random));

    // The reference, added in the same order in double: table by table, element by element, term by term.
    std::vector<double> dense(static_cast<std::size_t>(n) * n, 0.0);
    for (std::size_t t = 0; t < m.tables.size(); ++t) {
        const ElementEquationTable& table = *m.tables[t];
        for (int e = 0; e < table.ElementCount(); ++e) {
            const auto equations = table.Of(e);
            for (int a = 0; a < table.Order(); ++a) {
                for (int b = 0; b < table.Order(); ++b) {
                    if (equations[a] < 0 || equations[b] < 0) continue;
                    // Widening a float to double is exact, so rounding happens only in the sums,
                    // and these run in the same order as in the scatter below.
                    dense[equations[a] * n + equations[b]] += matrices[t][e][a * table.Order() + b];
                }
            }
        }
    }

    SparseSymmetricSystem symmetric;
    SparseUnsymmetricSystem unsymmetric;
    ASSERT_TRUE(symmetric.LayOut(n, m.columnStart, m.rows));
    ASSERT_TRUE(unsymmetric.LayOut(n, m.columnStart, m.rows));
    // Positions belong to one table in one system, so there is one scatter for each pairing.
    std::vector<ElementScatter> intoSymmetric(m.tables.size()), intoUnsymmetric(m.tables.size());
    for (std::size_t t = 0; t < m.tables.size(); ++t) {
        ASSERT_TRUE(intoSymmetric[t].Place(*m.tables[t], symmetric));
        ASSERT_TRUE(intoUnsymmetric[t].Place(*m.tables[t], unsymmetric));
    }
    const auto scatter = [&] {
        for (std::size_t t = 0; t < m.tables.size(); ++t) {
            for (int e = 0; e < m.tables[t]->ElementCount(); ++e) {
                intoSymmetric[t].Add(e, matrices[t][e].data(), symmetric.Values());
                intoUnsymmetric[t].Add(e, matrices[t][e].data(), unsymmetric.Values());
            }
        }
    };
    // No Zero comes before this first pass, so the comparison also relies on LayOut leaving the
    // values at zero.
    scatter();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int64_t at = unsymmetric.Position(i, j);
            // A negative position means the pair is not stored; the dense sum must then be
            // untouched.
            if (at < 0) {
                EXPECT_EQ(dense[i * n + j], 0.0) << "term " << i << ", " << j << " lies outside the pattern";
                continue;
            }
            EXPECT_EQ(unsymmetric.Values()[at], dense[i * n + j]) << "unsymmetric " << i << ", " << j;
            // The random matrices are not symmetric, so this also shows that the symmetric system
            // takes term (i, j) of the upper triangle and not its mirror (j, i).
            if (i <= j) {
                EXPECT_EQ(symmetric.Values()[symmetric.Position(i, j)], dense[i * n + j]) << i << ", " << j;
            }
        }
    }

    // The kept positions serve the next iteration: the same matrices after Zero give the same bytes.
    const std::vector<double> firstSymmetric(symmetric.Values(), symmetric.Values() + symmetric.TermCount());
    const std::vector<double> firstUnsymmetric(unsymmetric.Values(),
                                               unsymmetric.Values() + unsymmetric.ValueCount());
    symmetric.Zero();
    unsymmetric.Zero();
    scatter();
    EXPECT_EQ(std::memcmp(firstSymmetric.data(), symmetric.Values(), firstSymmetric.size() * sizeof(double)),
              0);
    EXPECT_EQ(
        std::memcmp(firstUnsymmetric.data(), unsymmetric.Values(), firstUnsymmetric.size() * sizeof(double)),
        0);
}

TEST(ElementScatter, DoubleMatricesAddAsFloatOnes) {
    const MixedMesh m;
    const int n = m.numbering.equationCount;
    SparseUnsymmetricSystem fromFloat, fromDouble;
    ASSERT_TRUE(fromFloat.LayOut(n, m.columnStart, m.rows));
    ASSERT_TRUE(fromDouble.LayOut(n, m.columnStart, m.rows));
    ElementScatter scatter;
    // Placed once and used for both systems: they are laid out from the same pattern, so the
    // positions fit both.
    ASSERT_TRUE(scatter.Place(m.coupled, fromFloat));
    std::mt19937 random(9);
    const std::vector<float> single = RandomMatrices(m.coupled, random)[0];
    // Each float has an exact double, so the two additions must agree to the last byte.
    const std::vector<double> twice(single.begin(), single.end());
    scatter.Add(0, single.data(), fromFloat.Values());
    scatter.Add(0, twice.data(), fromDouble.Values());
    EXPECT_EQ(std::memcmp(fromFloat.Values(), fromDouble.Values(), fromFloat.ValueCount() * sizeof(double)),
              0);
}

TEST(ElementScatter, RefusesElementsTheLayoutDoesNotHold) {
    const MixedMesh m;
    // Laid out for the solids alone, the system has no term coupling the member's rotations.
    std::vector<int32_t> start, rows;
    // The equation count is that of the whole mesh, so the equation numbers stay valid and only
    // the terms are missing.
    ASSERT_TRUE(BuildEquationPattern(m.solids, m.numbering.equationCount, start, rows));
    SparseSymmetricSystem solidsOnly;
    ASSERT_TRUE(solidsOnly.LayOut(m.numbering.equationCount, start, rows));
    ElementScatter scatter;
    EXPECT_TRUE(scatter.Place(m.solids, solidsOnly));
    EXPECT_FALSE(scatter.Place(m.members, solidsOnly));
    // The refused Place also drops the positions kept from the successful one before it.
    EXPECT_EQ(scatter.ElementCount(), 0);
    // A system of fewer equations than the table names.
    SparseUnsymmetricSystem small;
    // A full 2 by 2 upper triangle: column 0 holds row 0, column 1 holds rows 0 and 1. The coupled
    // element starts at node 3, whose first equation is 4.
    ASSERT_TRUE(small.LayOut(2, {0, 1, 3}, {0, 0, 1}));
    EXPECT_FALSE(scatter.Place(m.coupled, small));
}

}  // namespace
