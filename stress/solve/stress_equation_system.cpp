/*
 * Puts one interface over two sparse systems, a symmetric and an unsymmetric one, chosen by the
 * run's flag in LayOut. That choice is kept in symmetric_ and steers the later calls, so LayOut
 * comes first; assembly then zeroes and fills the values, and Solve replaces the loads in x by the
 * solution. BeginAnalysis can start the ordering ahead of Solve.
 */
#include "stress/solve/stress_equation_system.h"

#include "stress/solve/stress_messages.h"

namespace vh::stress {

int StressEquationSystem::LayOut(const StressJob& job, const StressEquationLayout& layout) {
    symmetric_ = job.run.symmetricMatrix != 0;
    n_ = job.run.equationCount;
    bool placed = false;
    if (symmetric_) {
        // The system not chosen is cleared, so a run of the other kind does not leave its layout
        // behind.
        unsymmetricSystem_.Clear();
        // The order matters: the tables are placed in a system that is already laid out, and the
        // chain stops at the first failure. A problem without members skips their placement
        // instead of failing on it.
        placed = symmetricSystem_.LayOut(n_, layout.columnStart, layout.rows) &&
                 elements_.Place(layout.elementEquations, symmetricSystem_) &&
                 (layout.memberEquations.ElementCount() == 0 ||
                  members_.Place(layout.memberEquations, symmetricSystem_));
    } else {
        symmetricSystem_.Clear();
        placed = unsymmetricSystem_.LayOut(n_, layout.columnStart, layout.rows) &&
                 elements_.Place(layout.elementEquations, unsymmetricSystem_) &&
                 (layout.memberEquations.ElementCount() == 0 ||
                  members_.Place(layout.memberEquations, unsymmetricSystem_));
    }
    if (!placed) {
        job.Message(kMsgInsufficientMemory);
        return 0;
    }
    return 1;
}

void StressEquationSystem::Zero() {
    if (symmetric_) {
        symmetricSystem_.Zero();
    } else {
        unsymmetricSystem_.Zero();
    }
}

double* StressEquationSystem::Values() {
    return symmetric_ ? symmetricSystem_.Values() : unsymmetricSystem_.Values();
}

double* StressEquationSystem::Diagonal(int equation) {
    const int64_t at = symmetric_ ? symmetricSystem_.Position(equation, equation)
                                  : unsymmetricSystem_.Position(equation, equation);
    // A null result means the pattern has no such diagonal, so the caller must test it before
    // writing.
    return at < 0 ? nullptr : Values() + at;
}

double StressEquationSystem::Term(int row, int column) const {
    // The symmetric system holds the upper triangle only, so the smaller index goes first: the
    // term (7, 3) is read at (3, 7). The unsymmetric one keeps both and takes row and column as
    // given.
    const int64_t at = symmetric_ ? symmetricSystem_.Position(std::min(row, column), std::max(row, column))
                                  : unsymmetricSystem_.Position(row, column);
    // A pair outside the pattern couples nothing, hence zero.
    if (at < 0) return 0.0;
    return symmetric_ ? symmetricSystem_.Values()[at] : unsymmetricSystem_.Values()[at];
}

int StressEquationSystem::Solve(const StressJob& job, std::vector<double>& x) {
    const int32_t* codes = job.run.equationCodes.data();
    if (symmetric_) {
        linalg::SymmetricSolverMessages messages;
        messages.noMemory = kMsgInsufficientMemory;
        // Outside consolidation a failing first pivot gets the same message as a later one.
        messages.firstPivotFailed = job.problem.Consolidation() ? kMsgZeroFirstDiagonal : kMsgZeroDiagonal;
        messages.pivotFailed = kMsgZeroDiagonal;
        return symmetricSystem_.Solve(x.data(), codes, linalg::SparseSymmetricSystem::Prescribed::kImposed,
                                      job.channel, messages);
    }
    linalg::UnsymmetricSolverMessages messages;
    messages.zeroDiagonal = kMsgZeroDiagonal;
    messages.noMemory = kMsgInsufficientMemory;
    messages.firstZeroDiagonal = kMsgZeroFirstDiagonal;
    // The coupled terms of consolidation differ greatly in size: a smaller pivot passes, and one that
    // fails is named.
    return unsymmetricSystem_.Solve(
        x.data(), codes, linalg::SparseUnsymmetricSystem::Prescribed::kImposed, job.channel, messages,
        job.problem.Consolidation() ? linalg::kConsolidationPivots : linalg::kLoadPivots);
}

// Passes the same codes and the same treatment of prescribed equations as Solve does, so that the
// ordering prepared here fits the system solved there.
void StressEquationSystem::BeginAnalysis(const StressJob& job) {
    const int32_t* codes = job.run.equationCodes.data();
    if (symmetric_) {
        symmetricSystem_.BeginAnalysis(codes, linalg::SparseSymmetricSystem::Prescribed::kImposed);
    } else {
        unsymmetricSystem_.BeginAnalysis(codes, linalg::SparseUnsymmetricSystem::Prescribed::kImposed);
    }
}

std::size_t StressEquationSystem::FactorBytes() const {
    return symmetric_ ? symmetricSystem_.Factor().FactorBytes() : unsymmetricSystem_.Bytes();
}

void StressEquationSystem::ReleaseFactor() {
    symmetricSystem_.ReleaseFactor();
    unsymmetricSystem_.ReleaseFactor();
}

int StressEquationSystem::HasNonPositiveDiagonal(const StressJob& job) const {
    // Another analysis type gives 0 without looking at the matrix, so a 0 alone does not tell a
    // caller that a diagonal failed.
    if (job.problem.analysisType != 1) return 0;
    const int32_t* codes = job.run.equationCodes.data();
    return (symmetric_ ? symmetricSystem_.EveryDiagonalPositive(codes)
                       : unsymmetricSystem_.EveryDiagonalPositive(codes))
               ? 1
               : 0;
}

}  // namespace vh::stress
