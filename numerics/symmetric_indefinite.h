#pragma once
// Dense symmetric systems that need not be positive definite, such as a kernel interpolant bordered by its
// polynomial terms, whose trailing block is zero: P A P^T = L D L^T with 1 x 1 and 2 x 2 pivots chosen by
// the Bunch-Kaufman rule, so that the factorisation goes through wherever the system is solvable and
// says so where it is not.
#include <vector>

namespace vh::numerics {

class SymmetricIndefiniteFactor {
  public:
    // Factors the n x n matrix `a` (row-major; only the lower triangle is read). False when a pivot is
    // below `relativeTolerance` times the matrix's largest entry: the system is singular, or as good as.
    bool Factor(const std::vector<double>& a, int n, double relativeTolerance = 1e-10);

    // Solves A x = b in place with the factors of the last successful Factor.
    void Solve(std::vector<double>& b) const;

  private:
    int n_ = 0;
    std::vector<double> lower_;     // L, unit diagonal, row-major n x n
    std::vector<double> diagonal_;  // D: diagonal entries, and the sub-diagonal of each 2 x 2 block
    std::vector<double> offDiagonal_;
    std::vector<int> blockSize_;  // 1 or 2 at the first index of each block, 0 at the second of a 2 x 2
    std::vector<int> order_;      // row i of P A P^T is row order_[i] of A
};

}  // namespace vh::numerics
