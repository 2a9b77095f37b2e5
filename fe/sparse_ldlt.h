#pragma once
// LDL^T factorisation of a sparse symmetric matrix under a fill-reducing ordering (approximate minimum
// degree), computed supernode by supernode with dense frontal matrices. The ordering and the structure
// of the factor depend on the pattern alone: a matrix whose pattern stays the same is only factorised
// again, and a factor stays usable for any number of right-hand sides.
//
// The matrix is given by its upper triangle compressed by column: the rows of column j are
// rows[columnStart[j]] .. rows[columnStart[j + 1] - 1], each at most j, in any order; an entry given
// twice counts twice. Values come in the same positions.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vh::fe {

class SparseLdlt {
  public:
    enum class Status { kDone, kPivotFailed, kStopped, kNoMemory };

    SparseLdlt();
    ~SparseLdlt();
    SparseLdlt(const SparseLdlt&) = delete;
    SparseLdlt& operator=(const SparseLdlt&) = delete;
    // A moved-from factorisation is empty, as if new.
    SparseLdlt(SparseLdlt&& other);
    SparseLdlt& operator=(SparseLdlt&& other);

    // Orders the equations and lays out the factor for this pattern. kNoMemory leaves no analysis.
    Status Analyse(int equationCount, const int32_t* columnStart, const int32_t* rows);
    bool Analysed() const;
    // Drops the analysis and the factor.
    void Reset();

    // Factorises values laid out as the analysed pattern. Every pivot must be a positive finite number;
    // kPivotFailed names the equation in FailedEquation(). Polls the run flag as it goes (kStopped).
    Status Factorise(const double* values);
    bool Factorised() const;
    // The equation (in the caller's numbering) whose pivot failed last, or -1.
    int FailedEquation() const;

    // Replaces x (the right-hand side, one value per equation) by the solution; the factor stays.
    Status Solve(double* x) const;

    // Memory the analysis, the factor and the work space kept for the next factorisation hold, in bytes.
    std::size_t FactorBytes() const;
    // Non-zero terms of the factor's lower triangle, diagonal included.
    int64_t FactorNonZeros() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vh::fe
