// Eigen's sparse LU is the reference; only modules under the Mozilla Public License 2.0 may be compiled in.
#define EIGEN_MPL2_ONLY
#include <gtest/gtest.h>

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <vector>

#include "linalg/run_channel.h"
#include "linalg/sparse_ldu.h"
#include "tests/linalg/dense_reference.h"
#include "testsupport/advection_diffusion_grid.h"

using namespace vh::linalg;
using vh::linalg::testing::RelativeError;
using vh::test::AdvectionDiffusionGrid;
using vh::test::MakeAdvectionDiffusionGrid;

namespace {

// The advection-diffusion matrix of a 40 x 40 grid, mildly and strongly unsymmetric, solved without row
// exchanges under the fill-reducing order, against a library's LU with partial pivoting.
TEST(SparseLdu, SolvesAdvectionDiffusionAsALibraryLuDoes) {
    for (const double peclet : {0.5, 5.0}) {
        SCOPED_TRACE(peclet);
        const AdvectionDiffusionGrid grid = MakeAdvectionDiffusionGrid(40, peclet);
        SparseLdu ldu;
        ASSERT_EQ(ldu.Analyse(grid.n, grid.columnStart.data(), grid.rows.data(), grid.valuePositions.data(),
                              grid.mirrorPositions.data()),
                  SparseLdu::Status::kDone);
        const RunChannel unstopped;
        ASSERT_EQ(ldu.Factorise(grid.values.data(), 1e-20, unstopped), SparseLdu::Status::kDone);
        std::vector<double> x = grid.load;
        ASSERT_EQ(ldu.Solve(x.data(), unstopped), SparseLdu::Status::kDone);

        std::vector<Eigen::Triplet<double>> terms;
        for (int j = 0; j < grid.n; ++j) {
            for (int32_t p = grid.columnStart[j]; p < grid.columnStart[j + 1]; ++p) {
                const int i = grid.rows[p];
                terms.emplace_back(i, j, grid.values[grid.valuePositions[p]]);
                if (i != j) terms.emplace_back(j, i, grid.values[grid.mirrorPositions[p]]);
            }
        }
        Eigen::SparseMatrix<double> a(grid.n, grid.n);
        a.setFromTriplets(terms.begin(), terms.end());
        Eigen::SparseLU<Eigen::SparseMatrix<double>, Eigen::COLAMDOrdering<int>> lu;
        lu.compute(a);
        ASSERT_EQ(lu.info(), Eigen::Success);
        const Eigen::VectorXd reference =
            lu.solve(Eigen::Map<const Eigen::VectorXd>(grid.load.data(), grid.n));
        EXPECT_LE(RelativeError(x, std::vector<double>(reference.data(), reference.data() + grid.n)), 1e-10);

        // Below a cell Peclet number of 2 the concentration stays between its values at the sides.
        if (peclet < 2) {
            for (const double v : x) {
                EXPECT_GE(v, -1e-12);
                EXPECT_LE(v, 1 + 1e-12);
            }
        }
    }
}

}  // namespace
