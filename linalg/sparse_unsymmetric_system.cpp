#include "linalg/sparse_unsymmetric_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "linalg/huge_pages.h"
#include "linalg/pivot_text.h"
#include "linalg/skyline.h"
#include "linalg/upper_pattern.h"

namespace vh::linalg {

// An ordering under way on its own thread, into a factorisation of its own: nothing else touches it until
// the thread has been joined.
struct SparseUnsymmetricSystem::PendingAnalysis {
    std::unique_ptr<SparseLdu> ldu = std::make_unique<SparseLdu>();
    SparseLdu::Status status = SparseLdu::Status::kNoMemory;
    std::thread thread;
};

SparseUnsymmetricSystem::SparseUnsymmetricSystem() : ldu_(std::make_unique<SparseLdu>()) {}

SparseUnsymmetricSystem::~SparseUnsymmetricSystem() {
    FinishAnalysis();
}

void SparseUnsymmetricSystem::FinishAnalysis() const {
    if (!pending_) return;
    pending_->thread.join();
    // An ordering that ran out of memory leaves none: the solution then orders again, and reports it.
    if (pending_->status == SparseLdu::Status::kDone) {
        ldu_ = std::move(pending_->ldu);
    } else {
        ldu_->Reset();
    }
    pending_.reset();
}

const SparseLdu& SparseUnsymmetricSystem::Factor() const {
    FinishAnalysis();
    return *ldu_;
}

bool SparseUnsymmetricSystem::LayOut(int equationCount, std::vector<int32_t> columnStart,
                                     std::vector<int32_t> rows) {
    Clear();
    const int n = std::max(equationCount, 0);
    if (!IsUpperPattern(n, columnStart, rows)) return false;
    // Both triangles' values are addressed by the factorisation's 32-bit positions.
    if (rows.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 2)) return false;
    try {
        n_ = n;
        columnStart_ = std::move(columnStart);
        rows_ = std::move(rows);
        diagonal_ = DiagonalPositions(n_, columnStart_, rows_);
        AssignInHugePages(values_, 2 * rows_.size(), 0.0);
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    return true;
}

void SparseUnsymmetricSystem::Clear() {
    FinishAnalysis();
    n_ = 0;
    columnStart_ = {};
    rows_ = {};
    diagonal_ = {};
    values_ = {};
    ReleaseFactor();
    failedEquation_ = -1;
    reusedFactor_ = false;
}

void SparseUnsymmetricSystem::ReleaseFactor() {
    FinishAnalysis();
    ldu_->Reset();
    unknownOf_ = {};
    unknowns_ = {};
}

int64_t SparseUnsymmetricSystem::Position(int row, int column) const {
    const int upperRow = std::min(row, column), upperColumn = std::max(row, column);
    if (upperRow < 0 || upperColumn >= n_) return -1;
    const int64_t p = UpperPosition(columnStart_, rows_, upperRow, upperColumn);
    if (p < 0) return -1;
    return row <= column ? p : static_cast<int64_t>(rows_.size()) + p;
}

void SparseUnsymmetricSystem::Zero() {
    std::fill(values_.begin(), values_.end(), 0.0);
}

bool SparseUnsymmetricSystem::EveryDiagonalPositive(const int32_t* codes) const {
    return vh::linalg::EveryDiagonalPositive(n_, diagonal_, values_.data(), codes);
}

bool SparseUnsymmetricSystem::Unknown(int j, const int32_t* codes, Prescribed prescribed) const {
    if (codes[j] == NODE_UNUSED || diagonal_[j] < 0) return false;
    return codes[j] != NODE_PRESCRIBED || prescribed == Prescribed::kAsEquations;
}

bool SparseUnsymmetricSystem::AnalysisCurrent(const int32_t* codes, Prescribed prescribed) const {
    bool same = ldu_->Analysed() && static_cast<int>(unknownOf_.size()) == n_;
    for (int j = 0; j < n_ && same; ++j) same = Unknown(j, codes, prescribed) == (unknownOf_[j] >= 0);
    return same;
}

std::vector<char> SparseUnsymmetricSystem::SolvedFor(const int32_t* codes, Prescribed prescribed) const {
    std::vector<char> solved(n_);
    for (int j = 0; j < n_; ++j) solved[j] = Unknown(j, codes, prescribed) ? 1 : 0;
    return solved;
}

SparseLdu::Status SparseUnsymmetricSystem::Analyse(const std::vector<char>& solved, SparseLdu& ldu) {
    unknownOf_.assign(n_, -1);
    unknowns_.clear();
    for (int j = 0; j < n_; ++j) {
        if (!solved[j]) continue;
        unknownOf_[j] = static_cast<int32_t>(unknowns_.size());
        unknowns_.push_back(j);
    }
    // The compact pattern is only the analysis's input; the factor reads each value, above and below the
    // diagonal, where it stands in values_.
    const auto terms = static_cast<int32_t>(rows_.size());
    std::vector<int32_t> start, rows, positions, mirrors;
    start.reserve(unknowns_.size() + 1);
    start.push_back(0);
    for (int32_t j : unknowns_) {
        for (int32_t p = columnStart_[j]; p < columnStart_[j + 1]; ++p) {
            if (unknownOf_[rows_[p]] < 0) continue;
            rows.push_back(unknownOf_[rows_[p]]);
            positions.push_back(p);
            mirrors.push_back(rows_[p] == j ? p : terms + p);
        }
        start.push_back(static_cast<int32_t>(rows.size()));
    }
    return ldu.Analyse(static_cast<int>(unknowns_.size()), start.data(), rows.data(), positions.data(),
                       mirrors.data());
}

void SparseUnsymmetricSystem::BeginAnalysis(const int32_t* codes, Prescribed prescribed) {
    FinishAnalysis();
    if (n_ == 0 || AnalysisCurrent(codes, prescribed)) return;
    ldu_->Reset();
    try {
        auto pending = std::make_unique<PendingAnalysis>();
        PendingAnalysis& work = *pending;
        // The thread numbers the unknowns too: nothing reads them before the solution has waited for it,
        // and the system is never emptied before that.
        work.thread = std::thread([this, &work, solved = SolvedFor(codes, prescribed)] {
            try {
                work.status = Analyse(solved, *work.ldu);
            } catch (...) {
                work.status = SparseLdu::Status::kNoMemory;
            }
        });
        pending_ = std::move(pending);
    } catch (const std::bad_alloc&) {
        // The solution orders the equations itself, and says so when the memory is still lacking.
    } catch (const std::system_error&) {
    }
}

int SparseUnsymmetricSystem::Fail(int equation, RunChannel& monitor,
                                  const UnsymmetricSolverMessages& messages, bool named, double value) {
    failedEquation_ = equation;
    monitor.ShowMessage(messages.zeroDiagonal, named ? PivotText(equation, value) : std::string());
    return 0;
}

int SparseUnsymmetricSystem::Solve(double* x, const int32_t* codes, Prescribed prescribed,
                                   RunChannel& monitor, const UnsymmetricSolverMessages& messages,
                                   const PivotRule& rule) {
    failedEquation_ = -1;
    reusedFactor_ = false;
    if (n_ == 0) return 1;
    int count = 0, first = -1;
    for (int j = 0; j < n_; ++j) {
        if (!Unknown(j, codes, prescribed)) continue;
        if (first < 0) first = j;
        ++count;
    }
    // What cannot be a pivot whatever the order: a free equation without a diagonal, and, among several,
    // a diagonal as assembled that is not clear of the threshold.
    for (int j = 0; j < n_; ++j) {
        if (codes[j] == NODE_UNUSED) continue;
        if (diagonal_[j] < 0) {
            if (codes[j] == NODE_PRESCRIBED) continue;
            return Fail(j, monitor, messages, false, 0.0);
        }
        const double a = values_[diagonal_[j]];
        if (Unknown(j, codes, prescribed) && count > 1 && !(std::fabs(a) > rule.tolerance))
            return Fail(j, monitor, messages, rule.namesPivot && j == first, a);
    }
    if (!monitor.IsRunActive()) return 0;
    std::vector<double> b;
    try {
        FinishAnalysis();
        if (!AnalysisCurrent(codes, prescribed)) {
            ldu_->Reset();
            if (Analyse(SolvedFor(codes, prescribed), *ldu_) != SparseLdu::Status::kDone)
                throw std::bad_alloc();
        }
        b.resize(unknowns_.size());
        if (count > 1) {
            // Compared term by term, as exactly as the factor used them: a NaN term is never "the same".
            reusedFactor_ = factorisedTolerance_ == rule.tolerance && ldu_->SameValues(values_.data());
            if (!reusedFactor_) {
                const SparseLdu::Status status = ldu_->Factorise(values_.data(), rule.tolerance, monitor);
                if (status == SparseLdu::Status::kNoMemory) throw std::bad_alloc();
                if (status == SparseLdu::Status::kPivotFailed)
                    return Fail(unknowns_[ldu_->FailedEquation()], monitor, messages, rule.namesPivot,
                                ldu_->FailedPivot());
                if (status != SparseLdu::Status::kDone) return 0;  // stopped
                // Without them the next solution only factorises again.
                ldu_->KeepFactorisedValues(values_.data());
                factorisedTolerance_ = rule.tolerance;
            }
        }
    } catch (const std::bad_alloc&) {
        monitor.ShowMessage(messages.noMemory, {});
        return 0;
    }
    for (std::size_t u = 0; u < unknowns_.size(); ++u) b[u] = x[unknowns_[u]];
    if (prescribed == Prescribed::kImposed) {
        // The prescribed values times their columns, moved to the right-hand side in double: term p is
        // a(i, j) above the diagonal, its mirror a(j, i) below.
        const std::size_t terms = rows_.size();
        for (int j = 0; j < n_; ++j) {
            for (int32_t p = columnStart_[j]; p < columnStart_[j + 1]; ++p) {
                const int32_t i = rows_[p];
                if (i == j) continue;
                if (unknownOf_[i] >= 0 && codes[j] == NODE_PRESCRIBED) b[unknownOf_[i]] -= values_[p] * x[j];
                if (unknownOf_[j] >= 0 && codes[i] == NODE_PRESCRIBED)
                    b[unknownOf_[j]] -= values_[terms + p] * x[i];
            }
        }
    }
    if (count == 1) {
        // A lone equation is divided by its diagonal, whatever its size.
        b[0] /= values_[diagonal_[unknowns_[0]]];
    } else if (count > 1) {
        const SparseLdu::Status solved = ldu_->Solve(b.data(), monitor);
        if (solved == SparseLdu::Status::kNoMemory) monitor.ShowMessage(messages.noMemory, {});
        if (solved != SparseLdu::Status::kDone) return 0;
    }
    // Usable pivots can still meet an infinite load or a lone zero diagonal; the check is made on the values
    // as callers store them, in single precision.
    for (std::size_t u = 0; u < unknowns_.size(); ++u) {
        if (!std::isfinite(static_cast<float>(b[u])))
            return Fail(unknowns_[u], monitor, messages, false, 0.0);
    }
    if (!monitor.IsRunActive()) return 0;
    for (std::size_t u = 0; u < unknowns_.size(); ++u) x[unknowns_[u]] = b[u];
    return 1;
}

std::size_t SparseUnsymmetricSystem::Bytes() const {
    FinishAnalysis();
    return (columnStart_.capacity() + rows_.capacity() + diagonal_.capacity() + unknownOf_.capacity() +
            unknowns_.capacity()) *
               sizeof(int32_t) +
           values_.capacity() * sizeof(double) + ldu_->FactorBytes();
}

}  // namespace vh::linalg
