#pragma once
// LDU factorisation without row exchanges of a sparse matrix whose pattern is symmetric and whose values
// need not be, under the fill-reducing ordering and the supernodes of the symmetric factorisation of the
// same pattern (linalg/supernodal_analysis.h): each supernode is a dense front whose lower and upper factors
// are worked together. Such a matrix comes from equations that are not self-adjoint on a mesh, as
// advection with dispersion; without pivoting it needs pivots clear of zero, which a diagonally dominant
// matrix gives. A factor stays usable for any number of right-hand sides.
//
// The pattern is given by its upper triangle compressed by column, as linalg/sparse_ldlt.h takes it; term p
// is a(row, j) and its mirror a(j, row) is the matrix's value below the diagonal.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "linalg/run_channel.h"

namespace vh::linalg {

class SparseLdu {
  public:
    enum class Status { kDone, kPivotFailed, kStopped, kNoMemory };

    SparseLdu();
    ~SparseLdu();
    SparseLdu(const SparseLdu&) = delete;
    SparseLdu& operator=(const SparseLdu&) = delete;

    // Orders the equations and lays out the factor for this pattern. Term p's value lies at
    // valuePositions[p] and its mirror's at mirrorPositions[p] (the same for a diagonal term) in the
    // values Factorise is given. kNoMemory leaves no analysis.
    Status Analyse(int equationCount, const int32_t* columnStart, const int32_t* rows,
                   const int32_t* valuePositions, const int32_t* mirrorPositions);
    bool Analysed() const;
    void Reset();

    // Factorises. Every pivot, as reduced, must be finite and larger in magnitude than pivotTolerance;
    // kPivotFailed names the equation in FailedEquation(). Polls the monitor as it goes (kStopped).
    Status Factorise(const double* values, double pivotTolerance, const RunChannel& monitor);
    bool Factorised() const;
    int FailedEquation() const;
    // The failed pivot as reduced, or 0 when none failed.
    double FailedPivot() const;

    // Keeps the values the factor was made of (after a successful factorisation) in the work space the
    // next factorisation reuses, so that SameValues can tell when it would make the same factor. false when
    // there is no factor or no room.
    bool KeepFactorisedValues(const double* values);
    // Whether the factor is of these values: each term the factor reads, on either side of the diagonal,
    // equals (==) the one kept, so a NaN is never the same. false when nothing is kept.
    bool SameValues(const double* values) const;

    // Replaces x (the right-hand side) by the solution; the factor stays.
    Status Solve(double* x, const RunChannel& monitor) const;

    // Memory the analysis, the factor and the work space hold, in bytes.
    std::size_t FactorBytes() const;
    // Non-zero terms of both factors, the diagonal counted once.
    int64_t FactorNonZeros() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vh::linalg
