#pragma once
// The global system of a stress run in fe/'s sparse storage: laid out once per run from the equation
// layout (every element and member, active or not), zeroed, not made anew, for every assembly, and solved
// with the pivot threshold of the analysis. Symmetric unless the run's matrix cannot be.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fe/element_scatter.h"
#include "linalg/sparse_symmetric_system.h"
#include "linalg/sparse_unsymmetric_system.h"
#include "stress/solve/stress_equation_layout.h"
#include "stress/solve/stress_job.h"

namespace vh::stress {

constexpr int kMsgZeroDiagonal = 2275;       // "Zero on diagonal of global property matrix:\r"
constexpr int kMsgZeroFirstDiagonal = 2274;  // "Zero on diagonal of first equation."

class StressEquationSystem {
  public:
    // Lays the system out over the layout's pattern and places the element and member tables in it,
    // symmetric by the run's flag. 1, or 0 after message 2215.
    int LayOut(const StressJob& job, const StressEquationLayout& layout);
    bool Symmetric() const { return symmetric_; }
    int EquationCount() const { return n_; }
    void Zero();
    double* Values();
    // The unsymmetric system a consolidation run shares with its partner (laid out when Symmetric() is
    // false).
    linalg::SparseUnsymmetricSystem& Unsymmetric() { return unsymmetricSystem_; }
    const fe::ElementScatter& Elements() const { return elements_; }
    const fe::ElementScatter& Members() const { return members_; }
    // The term of the equation's diagonal; the layout has one for every equation an element couples.
    double* Diagonal(int equation);
    double Term(int row, int column) const;

    // Solves for the free equations with the prescribed ones (code 1) imposed at their values in x; x
    // holds the loads and gets the solution. 1, or 0 after 2275 (a pivot at or below 1e-20 or not a
    // number; in consolidation 1e-28, the equation and its value named after the message, and 2274 for
    // the first equation of a symmetric system) or 2215, or without a message when the run was stopped;
    // x is then as it was.
    int Solve(const StressJob& job, std::vector<double>& x);
    // Starts ordering the equations the run's codes leave to be solved for on a thread of its own; the next
    // solution waits for it. Nothing when the ordering is that of the last factorisation.
    void BeginAnalysis(const StressJob& job);
    // The bytes of the last factor.
    std::size_t FactorBytes() const;
    // Gives back the factor's memory; the next solution factorises anew, even of the same matrix.
    void ReleaseFactor();

    // 1 when every equation in use (code other than 9) owns a diagonal above 0 in a load/deformation
    // analysis, 0 otherwise: where only members are active, a node no member reaches leaves the system
    // singular.
    int HasNonPositiveDiagonal(const StressJob& job) const;

  private:
    bool symmetric_ = true;
    int n_ = 0;
    linalg::SparseSymmetricSystem symmetricSystem_;
    linalg::SparseUnsymmetricSystem unsymmetricSystem_;
    fe::ElementScatter elements_, members_;
};

}  // namespace vh::stress
