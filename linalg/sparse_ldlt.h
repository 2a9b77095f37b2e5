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
#include <span>

#include "linalg/run_channel.h"

namespace vh::linalg {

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
    // Values come in the positions of the pattern, or, given valuePositions, term p's value at
    // valuePositions[p]: a caller can then factorise a larger array in place instead of a copy of it.
    Status Analyse(int equationCount, const int32_t* columnStart, const int32_t* rows,
                   const int32_t* valuePositions = nullptr);
    bool Analysed() const;
    // Independent parts of the factorisation run on up to `threads` threads (at most 64; by default as many
    // as the processor runs, at most four) when the factorisation's work (multiply-adds, roughly) comes to
    // at least minimumWork, and so do the parts of a large front's update; the factor is the same to the bit
    // either way. Takes effect at the next Analyse.
    void SetParallelism(int threads, double minimumWork);
    // The threads the analysed factorisation runs on, the calling thread included.
    int Threads() const;
    // Drops the analysis and the factor.
    void Reset();

    // Factorises values laid out as the analysed pattern. Every pivot must be a positive finite number;
    // kPivotFailed names the equation in FailedEquation(). Polls the monitor as it goes (kStopped).
    Status Factorise(const double* values, const RunChannel& monitor);
    bool Factorised() const;
    // The equation (in the caller's numbering) whose pivot failed last, or -1.
    int FailedEquation() const;

    // Keeps the values just factorised, so that a caller can tell whether the next values are the same
    // matrix. They are kept in the factorisation's work space, which is idle between factorisations, so
    // keeping them costs no memory beyond it unless the matrix has more terms than the work space holds;
    // the next Factorise drops them. false when the memory cannot be had (nothing is then kept).
    bool KeepFactorisedValues(const double* values);
    // Whether the factor is of these values: each term equals (==) the one kept, so a NaN is never the
    // same. false when nothing is kept.
    bool SameValues(const double* values) const;

    // Replaces x (the right-hand side, one value per equation) by the solution; the factor stays.
    Status Solve(double* x, const RunChannel& monitor) const;

    // Memory the analysis, the factor and the work space kept for the next factorisation hold, in bytes.
    std::size_t FactorBytes() const;
    // Non-zero terms of the factor's lower triangle, diagonal included.
    int64_t FactorNonZeros() const;
    // The factor's terms as stored, supernode after supernode; empty until a factorisation succeeds.
    std::span<const double> FactorTerms() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vh::linalg
