#pragma once
// A solver's symmetric equation system in compressed storage: one equation per node as in the skyline
// routines (equation i belongs to node i + 1, with the same codes NODE_FREE, NODE_PRESCRIBED and
// NODE_UNUSED), but only the terms the elements can make are stored, and the solution goes through a
// sparse LDL^T under a fill-reducing ordering. The matrix and the solution are worked in double.
//
// The factor is kept: when the matrix of the free equations and the codes are the same as at the last
// factorisation, a solution only substitutes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "linalg/run_channel.h"
#include "linalg/sparse_ldlt.h"

namespace vh::linalg {

class SparseSymmetricSystem {
  public:
    // How code-1 equations take part in a solution.
    enum class Prescribed {
        // Their values (in x) are imposed in double: their columns move to the other equations'
        // right-hand sides and they are not solved for.
        kImposed,
        // They are equations like the free ones; a caller that imposed them already made them identities.
        kAsEquations,
    };

    // Lays out the terms the elements couple (all elements count, whatever their material), the element
    // table read with a stride as ComputeSkylineAddresses reads it. Node numbers outside 1..nodeCount
    // are ignored. All values 0. false when memory or 32-bit positions run out (then the system is empty).
    bool LayOut(const int32_t* firstElementSlots, std::size_t elementStrideBytes, int elementCount,
                int nodeCount);
    // Lays out a given upper triangle: rows of column j at columnStart[j] .. columnStart[j + 1] - 1,
    // ascending, each at most j.
    bool LayOut(int equationCount, std::vector<int32_t> columnStart, std::vector<int32_t> rows);
    void Clear();

    int EquationCount() const { return n_; }
    std::size_t TermCount() const { return rows_.size(); }
    std::span<const int32_t> ColumnStart() const { return columnStart_; }
    std::span<const int32_t> Rows() const { return rows_; }
    // Position of term(row, column) with row <= column in Values(), or -1 when the pattern has no such term.
    int64_t Position(int row, int column) const;
    double* Values() { return values_.data(); }
    const double* Values() const { return values_.data(); }
    void Zero();

    // Whether every equation not of code 9 owns a diagonal above 0 (a NaN is not): a system that only
    // structural members carry is singular where no member reaches a node.
    bool EveryDiagonalPositive(const int32_t* codes) const;

    // Solves for the equations with code 0 (and code 1 under kAsEquations) that own a diagonal term;
    // x holds the loads, the prescribed values for code 1, and gets the solution; code-9 equations and
    // equations without a diagonal keep their entry. Returns 1; 0 after messages.firstPivotFailed (the
    // first equation's own pivot) or messages.pivotFailed when a pivot is not usable (FailedEquation() then
    // names it) or after messages.noMemory; 0 without a message when the run was
    // stopped. On 0, x is left as it was. Messages go to the monitor, which is polled as the work goes on.
    int Solve(double* x, const int32_t* codes, Prescribed prescribed, RunChannel& monitor,
              const SymmetricSolverMessages& messages);
    // Starts ordering the equations these codes leave to be solved for on a thread of its own, so that the
    // ordering goes on while the caller assembles the matrix; the next solution waits for it. Nothing when
    // the ordering is that of the last factorisation. The codes are read before it returns.
    void BeginAnalysis(const int32_t* codes, Prescribed prescribed);

    // The equation whose pivot failed in the last solution, or -1.
    int FailedEquation() const { return failedEquation_; }
    // Gives back the memory of the factor and its work space; the next solution factorises anew.
    void ReleaseFactor();
    // Whether the last solution used the factor of an earlier one.
    bool ReusedFactor() const { return reusedFactor_; }
    // Memory held, factor included, in bytes.
    std::size_t Bytes() const;
    const SparseLdlt& Factor() const;

    SparseSymmetricSystem();
    ~SparseSymmetricSystem();
    SparseSymmetricSystem(SparseSymmetricSystem&& other);
    SparseSymmetricSystem& operator=(SparseSymmetricSystem&& other);

  private:
    struct PendingAnalysis;
    // Waits for an ordering begun by BeginAnalysis and takes it as the system's own.
    void FinishAnalysis() const;
    bool AnalysisCurrent(const int32_t* codes, Prescribed prescribed) const;
    // Numbers the unknowns and gives the pattern of their matrix, as the ordering takes it.
    struct CompactPattern {
        std::vector<int32_t> start, rows, positions;
    };
    // Whether each equation is solved for under these codes.
    std::vector<char> SolvedFor(const int32_t* codes, Prescribed prescribed) const;
    CompactPattern NumberUnknowns(const std::vector<char>& solved);
    bool Unknown(int j, const int32_t* codes, Prescribed prescribed) const;
    int CheckAssembledPivots(const int32_t* codes, Prescribed prescribed) const;
    bool PrepareFactor(const int32_t* codes, Prescribed prescribed, const RunChannel& monitor);
    int Fail(int equation, RunChannel& monitor, const SymmetricSolverMessages& messages);

    int n_ = 0;
    std::vector<int32_t> columnStart_, rows_;
    std::vector<int32_t> diagonal_;  // position of each diagonal term, -1 when absent
    std::vector<double> values_;

    // The free equations of the last factorisation and their matrix.
    std::vector<int32_t> unknownOf_;  // per equation: its number among the unknowns, or -1
    std::vector<int32_t> unknowns_;   // the equations solved for
    // mutable: an ordering still under way is waited for by whatever reads the factor, const or not.
    mutable SparseLdlt ldlt_;
    mutable std::unique_ptr<PendingAnalysis> pending_;
    int failedEquation_ = -1;
    bool reusedFactor_ = false;
};

}  // namespace vh::linalg
