#pragma once
// The unsymmetric equation system of a solver in profile storage, one equation per unknown, with the codes
// and diagonal addresses of the symmetric skyline (linalg/skyline.h): the upper part column by column as
// there, term(i, j) with i <= j at diagonalAddresses[j] + i - j, followed by the lower part row by row, row r
// holding the same columns left of its diagonal as column r holds rows above it, the rows one after the
// other without gaps. Where every column owns storage, term(r, c) with r > c lies at
// diagonalAddresses[n - 1] + 1 + diagonalAddresses[r] - 2r + c; an equation of no element owns no storage
// and no row, and the rows after it close up behind the one before it.
//
// Each routine comes for a single- and a double-precision matrix; both work in double.
#include <cstdint>
#include <vector>

#include "linalg/run_channel.h"

namespace vh::linalg {

// The messages a product shows for the unsymmetric solvers, by its own string-table ids.
struct UnsymmetricSolverMessages {
    int zeroDiagonal = 0;
    int noMemory = 0;
    // Shown by the symmetric consolidation solver instead of zeroDiagonal for equation 0's own diagonal.
    int firstZeroDiagonal = 0;
};

// Where the lower part's rows lie, worked out once from the diagonal addresses, which must outlive it.
class UnsymmetricLowerRows {
  public:
    // Throws std::bad_alloc.
    UnsymmetricLowerRows(const int32_t* diagonalAddresses, int equationCount);
    // Values the matrix needs, both parts.
    int64_t ProfileSize() const { return size_; }
    // Address of term(row, column) with row > column, or -1 when row's profile does not reach the column.
    int64_t Address(int row, int column) const {
        const int64_t top = row > 0 ? diagonalAddresses_[row - 1] : -1;
        if (int64_t{diagonalAddresses_[row]} + column - row <= top) return -1;
        return origin_[row] + column;
    }
    // Where row's terms would begin were it to reach column 0: term(row, c) lies at Origin(row) + c for
    // every column c its profile reaches.
    int64_t Origin(int row) const { return origin_[row]; }

  private:
    const int32_t* diagonalAddresses_;
    std::vector<int64_t> origin_;  // term(r, c) at origin_[r] + c
    int64_t size_ = 0;
};

// Values the unsymmetric matrix of n equations needs: 2 (diagonalAddresses[n - 1] + 1) less the number
// of equations that own storage; 0 for none.
int64_t UnsymmetricProfileSize(const int32_t* diagonalAddresses, int equationCount);

// Imposes the prescribed values (the right-hand side of every code-1 equation): the prescribed column
// times its value moves to the right-hand sides of the equations that are not prescribed, and the
// prescribed row and column become those of the identity. Code-9 equations are never touched, nor is a
// code-1 equation that owns no storage. The right-hand side is worked in double. 1, or 0 after
// messages.noMemory when its work space cannot be had (then nothing has changed).
int ApplyPrescribedValuesProfile(float* values, float* rightHandSide, const int32_t* codes,
                                 const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                 const UnsymmetricSolverMessages& messages);
// Same on a double matrix.
int ApplyPrescribedValuesUnsymmetric(double* values, float* rightHandSide, const int32_t* codes,
                                     const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                     const UnsymmetricSolverMessages& messages);

// Solves the system held in the profile without row exchanges: the terms in use go to a sparse LDU under
// a fill-reducing ordering (linalg/sparse_ldu.h), worked in double, and the solution comes back in
// rightHandSide. The matrix is read, not changed. Equations with code 9 or without storage are skipped and
// keep their right-hand side; code-1 equations are solved like the others (impose their values first).
// Returns 1 when solved; 0 after messages.zeroDiagonal when a diagonal as assembled, or a pivot as
// reduced, is not finite or is 1e-20 or less in magnitude, or a free equation owns no storage, or the
// solution is not finite (a system of one equation is divided by its diagonal without the threshold); 0
// after messages.noMemory when memory runs out; 0 without a message when the monitor says the run was
// stopped. On 0 the right-hand side is left as it was.
int SolveProfileUnsymmetric(const float* values, float* rightHandSide, const int32_t* codes,
                            const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                            const UnsymmetricSolverMessages& messages);
// Same on a double matrix.
int SolveSkylineUnsymmetricBanded(const double* values, float* rightHandSide, const int32_t* codes,
                                  const int32_t* diagonalAddresses, int equationCount, RunChannel& monitor,
                                  const UnsymmetricSolverMessages& messages);

// The solvers of the coupled deformation and flow equations of consolidation, whose terms differ so much
// in size that pivots down to 1e-28 in magnitude are let through. Both solve as the unsymmetric solver
// above does, and name a pivot that fails after messages.zeroDiagonal: "at equation no. 12, value=
// 0.000000 ." (the equation counted from 0 in the mesh's numbering, its pivot as assembled or as reduced).
//
// The unsymmetric matrix in profile storage: an assembled diagonal too small is named when it is the
// first equation in use, and told with the message alone otherwise.
int SolveSkylineUnsymmetricConsolidation(const double* values, float* rightHandSide, const int32_t* codes,
                                         const int32_t* diagonalAddresses, int equationCount,
                                         RunChannel& monitor, const UnsymmetricSolverMessages& messages);
// The symmetric matrix in skyline storage (linalg/skyline.h), which need not be positive definite: pivots of
// either sign are taken. Every assembled diagonal too small is named, a lone equation's included, but
// equation 0's, which messages.firstZeroDiagonal tells.
int SolveSkylineSymmetricConsolidation(const double* values, float* rightHandSide, const int32_t* codes,
                                       const int32_t* diagonalAddresses, int equationCount,
                                       RunChannel& monitor, const UnsymmetricSolverMessages& messages);

// Whether every equation not of code 9 owns a diagonal above 0 (a NaN is not): a system that only
// structural members carry is singular where no member reaches a node. Reads the diagonals alone, so it
// serves the symmetric and the unsymmetric profile.
bool EveryDiagonalPositive(const double* values, const int32_t* codes, const int32_t* diagonalAddresses,
                           int equationCount);

}  // namespace vh::linalg
