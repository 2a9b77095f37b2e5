#pragma once
// A solver's unsymmetric equation system in compressed storage: the pattern is symmetric (the pairs of
// equations some element couples, upper triangle by column as SparseSymmetricSystem takes it) and the
// values of both triangles are kept, so the coupled and the non-self-adjoint equations (deformation with
// pore pressure, advection with dispersion) are solved without a profile. The solution goes through a
// sparse LDU without row exchanges under a fill-reducing ordering, in double, with the codes of the
// skyline routines (NODE_FREE, NODE_PRESCRIBED, NODE_UNUSED).
//
// The system is laid out once per run: the pattern, the ordering and the supernodes stay while only the
// values change between iterations and steps; the factor is kept while the matrix and the codes are those
// of the last factorisation, and a solution then only substitutes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "linalg/run_channel.h"
#include "linalg/sparse_ldu.h"
#include "linalg/unsymmetric_skyline.h"

namespace vh::linalg {

// The smallest pivot, in magnitude, a solution lets through, and whether one that fails is named after the
// message ("at equation no. 12, value= 0.000000 .", the equation counted from 0 in the caller's numbering).
struct PivotRule {
    double tolerance = 1e-20;
    bool namesPivot = false;
};
// Load and deformation.
constexpr PivotRule kLoadPivots{1e-20, false};
// The coupled flow and deformation of consolidation, whose terms differ greatly in size.
constexpr PivotRule kConsolidationPivots{1e-28, true};

class SparseUnsymmetricSystem {
  public:
    // How code-1 equations take part in a solution, as for the symmetric system.
    enum class Prescribed {
        // Their values (in x) are imposed in double: their columns move to the other equations'
        // right-hand sides and they are not solved for.
        kImposed,
        // They are equations like the free ones; a caller that imposed them already made them identities.
        kAsEquations,
    };

    // Lays out the pattern given by its upper triangle: rows of column j at columnStart[j] ..
    // columnStart[j + 1] - 1, ascending, each at most j. All values 0. false for a pattern that is not
    // such a triangle, or when memory or 32-bit positions run out (then the system is empty).
    bool LayOut(int equationCount, std::vector<int32_t> columnStart, std::vector<int32_t> rows);
    void Clear();

    int EquationCount() const { return n_; }
    // Terms of the upper triangle, the diagonal included.
    std::size_t TermCount() const { return rows_.size(); }
    std::span<const int32_t> ColumnStart() const { return columnStart_; }
    std::span<const int32_t> Rows() const { return rows_; }
    // Position of term(row, column) in Values(), above or below the diagonal, or -1 when the pattern has no
    // such term. Upper term p of the pattern lies at p, its mirror below the diagonal at TermCount() + p.
    int64_t Position(int row, int column) const;
    double* Values() { return values_.data(); }
    const double* Values() const { return values_.data(); }
    std::size_t ValueCount() const { return values_.size(); }
    void Zero();

    // Whether every equation not of code 9 owns a diagonal above 0 (a NaN is not): a system that only
    // structural members carry is singular where no member reaches a node.
    bool EveryDiagonalPositive(const int32_t* codes) const;

    // Starts ordering the equations these codes leave to be solved for on a thread of its own, so that the
    // ordering goes on while the caller assembles the matrix; the next solution waits for it. Nothing when
    // the ordering is that of the last factorisation. The codes are read before it returns.
    void BeginAnalysis(const int32_t* codes, Prescribed prescribed);

    // Solves for the equations with code 0 (and code 1 under kAsEquations) that own a diagonal term; x
    // holds the loads, the prescribed values for code 1, and gets the solution; code-9 equations and
    // equations without a diagonal keep their entry. Returns 1; 0 after messages.zeroDiagonal when a free
    // equation owns no diagonal, a diagonal as assembled or a pivot as reduced is not finite or not above
    // rule.tolerance in magnitude (a lone equation is divided by its diagonal without the threshold), or the
    // solution is not finite; FailedEquation() names it. Under rule.namesPivot a reduced pivot, and the
    // first unknown's diagonal as assembled, are named after the message. 0 after messages.noMemory; 0
    // without a message when the monitor says the run was stopped. On 0, x is left as it was.
    int Solve(double* x, const int32_t* codes, Prescribed prescribed, RunChannel& monitor,
              const UnsymmetricSolverMessages& messages, const PivotRule& rule);

    // The equation whose pivot failed in the last solution, or -1.
    int FailedEquation() const { return failedEquation_; }
    // Whether the last solution used the factor of an earlier one.
    bool ReusedFactor() const { return reusedFactor_; }
    // Gives back the memory of the factor; the next solution orders and factorises anew.
    void ReleaseFactor();
    // Memory held, factor included, in bytes.
    std::size_t Bytes() const;
    const SparseLdu& Factor() const;

    SparseUnsymmetricSystem();
    ~SparseUnsymmetricSystem();
    SparseUnsymmetricSystem(const SparseUnsymmetricSystem&) = delete;
    SparseUnsymmetricSystem& operator=(const SparseUnsymmetricSystem&) = delete;

  private:
    struct PendingAnalysis;
    void FinishAnalysis() const;
    bool Unknown(int j, const int32_t* codes, Prescribed prescribed) const;
    bool AnalysisCurrent(const int32_t* codes, Prescribed prescribed) const;
    std::vector<char> SolvedFor(const int32_t* codes, Prescribed prescribed) const;
    // Numbers the unknowns and orders them into `ldu`; kNoMemory when memory runs out.
    SparseLdu::Status Analyse(const std::vector<char>& solved, SparseLdu& ldu);
    int Fail(int equation, RunChannel& monitor, const UnsymmetricSolverMessages& messages, bool named,
             double value);

    int n_ = 0;
    std::vector<int32_t> columnStart_, rows_;
    std::vector<int32_t> diagonal_;  // position of each diagonal term, -1 when absent
    std::vector<double> values_;     // the upper triangle's terms, then their mirrors

    std::vector<int32_t> unknownOf_;  // per equation: its number among the unknowns, or -1
    std::vector<int32_t> unknowns_;   // the equations solved for
    // The threshold of the last factorisation; its values are kept in the factorisation's work space.
    double factorisedTolerance_ = 0;
    // mutable: an ordering still under way is waited for by whatever reads the factor, const or not.
    mutable std::unique_ptr<SparseLdu> ldu_;
    mutable std::unique_ptr<PendingAnalysis> pending_;
    int failedEquation_ = -1;
    bool reusedFactor_ = false;
};

}  // namespace vh::linalg
