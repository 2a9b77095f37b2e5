#include "linalg/sparse_symmetric_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "linalg/huge_pages.h"
#include "linalg/run_channel.h"
#include "linalg/skyline.h"
#include "linalg/upper_pattern.h"

namespace vh::linalg {

namespace {

constexpr double kPivotTolerance = 1e-20;

// The diagonal as assembled must stand clear of zero. The first equation passes at exactly the
// tolerance, later ones do not; a value that is not a number fails both comparisons. The first
// equation's diagonal is also its reduced pivot in the numbering of the mesh, so it must be positive.
bool AssembledPivotUsable(double a, int equation) {
    if (equation == 0) return a >= kPivotTolerance && std::isfinite(a);
    return std::fabs(a) > kPivotTolerance;
}

bool FitsPositions(std::size_t count) {
    return count <= static_cast<std::size_t>(std::numeric_limits<int32_t>::max());
}

}  // namespace

// An ordering under way on its own thread, into a factorisation of its own: nothing else touches it until
// the thread has been joined.
struct SparseSymmetricSystem::PendingAnalysis {
    SparseLdlt ldlt;
    SparseLdlt::Status status = SparseLdlt::Status::kNoMemory;
    std::thread thread;
};

SparseSymmetricSystem::SparseSymmetricSystem() = default;

SparseSymmetricSystem::~SparseSymmetricSystem() {
    FinishAnalysis();
}

SparseSymmetricSystem::SparseSymmetricSystem(SparseSymmetricSystem&& other) {
    *this = std::move(other);
}

SparseSymmetricSystem& SparseSymmetricSystem::operator=(SparseSymmetricSystem&& other) {
    if (this == &other) return *this;
    FinishAnalysis();
    other.FinishAnalysis();
    n_ = std::exchange(other.n_, 0);
    columnStart_ = std::move(other.columnStart_);
    rows_ = std::move(other.rows_);
    diagonal_ = std::move(other.diagonal_);
    values_ = std::move(other.values_);
    unknownOf_ = std::move(other.unknownOf_);
    unknowns_ = std::move(other.unknowns_);
    ldlt_ = std::move(other.ldlt_);
    failedEquation_ = std::exchange(other.failedEquation_, -1);
    reusedFactor_ = std::exchange(other.reusedFactor_, false);
    other.Clear();
    return *this;
}

void SparseSymmetricSystem::FinishAnalysis() const {
    if (!pending_) return;
    pending_->thread.join();
    // An ordering that ran out of memory leaves none: the solution then orders again, and reports it.
    if (pending_->status == SparseLdlt::Status::kDone) {
        ldlt_ = std::move(pending_->ldlt);
    } else {
        ldlt_.Reset();
    }
    pending_.reset();
}

const SparseLdlt& SparseSymmetricSystem::Factor() const {
    FinishAnalysis();
    return ldlt_;
}

bool SparseSymmetricSystem::LayOut(const int32_t* firstElementSlots, std::size_t elementStrideBytes,
                                   int elementCount, int nodeCount) {
    Clear();
    const int n = std::max(nodeCount, 0);
    const auto slotsOf = [&](int e) {
        return reinterpret_cast<const int32_t*>(reinterpret_cast<const unsigned char*>(firstElementSlots) +
                                                static_cast<std::size_t>(e) * elementStrideBytes);
    };
    const auto valid = [&](int32_t node) { return node >= 1 && node <= n; };
    try {
        // The elements of each node.
        std::vector<int32_t> start(n + 1, 0);
        for (int e = 0; e < elementCount; ++e) {
            for (int k = 0; k < 8; ++k) {
                if (valid(slotsOf(e)[k])) ++start[slotsOf(e)[k]];
            }
        }
        for (int j = 0; j < n; ++j) start[j + 1] += start[j];
        std::vector<int32_t> elementsOf, next(start.begin(), start.end() - 1);
        AssignInHugePages(elementsOf, static_cast<std::size_t>(start[n]), 0);
        for (int e = 0; e < elementCount; ++e) {
            for (int k = 0; k < 8; ++k) {
                if (valid(slotsOf(e)[k])) elementsOf[next[slotsOf(e)[k] - 1]++] = e;
            }
        }
        // Column j: every node up to j that shares an element with it. Counted first, so that the rows
        // are made once at their size rather than grown by copying through ever larger blocks.
        std::vector<int32_t> mark(n, -1);
        const auto forEachRow = [&](int j, auto&& take) {
            for (int32_t p = start[j]; p < start[j + 1]; ++p) {
                const int32_t* slots = slotsOf(elementsOf[p]);
                for (int k = 0; k < 8; ++k) {
                    const int32_t i = slots[k] - 1;
                    if (!valid(slots[k]) || i > j || mark[i] == j) continue;
                    mark[i] = j;
                    take(i);
                }
            }
        };
        std::vector<int32_t> columnStart(n + 1, 0);
        std::size_t terms = 0;
        for (int j = 0; j < n; ++j) {
            forEachRow(j, [&](int32_t) { ++terms; });
            if (!FitsPositions(terms)) return false;
            columnStart[j + 1] = static_cast<int32_t>(terms);
        }
        std::vector<int32_t> rows;
        ReserveInHugePages(rows, terms);
        PopulatePages(rows.data(), terms * sizeof(int32_t));
        std::fill(mark.begin(), mark.end(), -1);
        for (int j = 0; j < n; ++j) {
            forEachRow(j, [&](int32_t i) { rows.push_back(i); });
            std::sort(rows.begin() + columnStart[j], rows.end());
        }
        return LayOut(n, std::move(columnStart), std::move(rows));
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
}

bool SparseSymmetricSystem::LayOut(int equationCount, std::vector<int32_t> columnStart,
                                   std::vector<int32_t> rows) {
    Clear();
    const int n = std::max(equationCount, 0);
    if (!IsUpperPattern(n, columnStart, rows)) return false;
    try {
        n_ = n;
        columnStart_ = std::move(columnStart);
        rows_ = std::move(rows);
        diagonal_ = DiagonalPositions(n_, columnStart_, rows_);
        AssignInHugePages(values_, rows_.size(), 0.0);
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    return true;
}

void SparseSymmetricSystem::Clear() {
    FinishAnalysis();
    n_ = 0;
    columnStart_ = {};
    rows_ = {};
    diagonal_ = {};
    values_ = {};
    unknownOf_ = {};
    unknowns_ = {};
    ldlt_.Reset();
    failedEquation_ = -1;
    reusedFactor_ = false;
}

int64_t SparseSymmetricSystem::Position(int row, int column) const {
    if (column < 0 || column >= n_ || row < 0 || row > column) return -1;
    return UpperPosition(columnStart_, rows_, row, column);
}

void SparseSymmetricSystem::Zero() {
    std::fill(values_.begin(), values_.end(), 0.0);
}

bool SparseSymmetricSystem::EveryDiagonalPositive(const int32_t* codes) const {
    return vh::linalg::EveryDiagonalPositive(n_, diagonal_, values_.data(), codes);
}

bool SparseSymmetricSystem::Unknown(int j, const int32_t* codes, Prescribed prescribed) const {
    if (codes[j] == NODE_UNUSED || diagonal_[j] < 0) return false;
    return codes[j] != NODE_PRESCRIBED || prescribed == Prescribed::kAsEquations;
}

// The first equation, in the mesh's numbering, that cannot be solved whatever the order: a free
// equation without a diagonal of its own, or one whose diagonal as assembled is unusable. -1 for none.
int SparseSymmetricSystem::CheckAssembledPivots(const int32_t* codes, Prescribed prescribed) const {
    for (int j = 0; j < n_; ++j) {
        if (codes[j] == NODE_UNUSED) continue;
        if (diagonal_[j] < 0) {
            if (codes[j] == NODE_PRESCRIBED) continue;
            return j;
        }
        if (Unknown(j, codes, prescribed) && !AssembledPivotUsable(values_[diagonal_[j]], j)) return j;
    }
    return -1;
}

bool SparseSymmetricSystem::AnalysisCurrent(const int32_t* codes, Prescribed prescribed) const {
    bool same = ldlt_.Analysed() && static_cast<int>(unknownOf_.size()) == n_;
    for (int j = 0; j < n_ && same; ++j) same = Unknown(j, codes, prescribed) == (unknownOf_[j] >= 0);
    return same;
}

std::vector<char> SparseSymmetricSystem::SolvedFor(const int32_t* codes, Prescribed prescribed) const {
    std::vector<char> solved(n_);
    for (int j = 0; j < n_; ++j) solved[j] = Unknown(j, codes, prescribed) ? 1 : 0;
    return solved;
}

SparseSymmetricSystem::CompactPattern SparseSymmetricSystem::NumberUnknowns(const std::vector<char>& solved) {
    unknownOf_.assign(n_, -1);
    unknowns_.clear();
    for (int j = 0; j < n_; ++j) {
        if (!solved[j]) continue;
        unknownOf_[j] = static_cast<int32_t>(unknowns_.size());
        unknowns_.push_back(j);
    }
    // The compact pattern is only the analysis's input: it goes once the factor is laid out. The factor
    // reads each value where it stands in values_.
    std::size_t terms = 0;
    for (int32_t j : unknowns_) {
        for (int32_t p = columnStart_[j]; p < columnStart_[j + 1]; ++p) terms += unknownOf_[rows_[p]] >= 0;
    }
    CompactPattern compact;
    compact.start.reserve(unknowns_.size() + 1);
    compact.start.push_back(0);
    ReserveInHugePages(compact.rows, terms);
    PopulatePages(compact.rows.data(), terms * sizeof(int32_t));
    ReserveInHugePages(compact.positions, terms);
    PopulatePages(compact.positions.data(), terms * sizeof(int32_t));
    for (int32_t j : unknowns_) {
        for (int32_t p = columnStart_[j]; p < columnStart_[j + 1]; ++p) {
            if (unknownOf_[rows_[p]] < 0) continue;
            compact.rows.push_back(unknownOf_[rows_[p]]);
            compact.positions.push_back(p);
        }
        compact.start.push_back(static_cast<int32_t>(compact.rows.size()));
    }
    return compact;
}

void SparseSymmetricSystem::BeginAnalysis(const int32_t* codes, Prescribed prescribed) {
    FinishAnalysis();
    if (n_ == 0 || AnalysisCurrent(codes, prescribed)) return;
    ldlt_.Reset();
    try {
        auto pending = std::make_unique<PendingAnalysis>();
        PendingAnalysis& work = *pending;
        // The thread numbers the unknowns too: nothing reads them before the solution has waited for it,
        // and the system is never moved or emptied before that.
        work.thread = std::thread([this, &work, solved = SolvedFor(codes, prescribed)] {
            try {
                const CompactPattern compact = NumberUnknowns(solved);
                work.status =
                    work.ldlt.Analyse(static_cast<int>(compact.start.size()) - 1, compact.start.data(),
                                      compact.rows.data(), compact.positions.data());
            } catch (...) {
                work.status = SparseLdlt::Status::kNoMemory;
            }
        });
        pending_ = std::move(pending);
    } catch (const std::bad_alloc&) {
        // The solution orders the equations itself, and says so when the memory is still lacking.
    } catch (const std::system_error&) {
    }
}

// Orders and factorises the matrix of the unknowns unless the last factor is of the same matrix.
// false when the factorisation failed or was stopped (failedEquation_ set for a pivot).
bool SparseSymmetricSystem::PrepareFactor(const int32_t* codes, Prescribed prescribed,
                                          const RunChannel& monitor) {
    FinishAnalysis();
    if (!AnalysisCurrent(codes, prescribed)) {
        const CompactPattern compact = NumberUnknowns(SolvedFor(codes, prescribed));
        const int count = static_cast<int>(unknowns_.size());
        if (ldlt_.Analyse(count, compact.start.data(), compact.rows.data(), compact.positions.data()) !=
            SparseLdlt::Status::kDone)
            throw std::bad_alloc();
    }

    // Compared term by term, as exactly as the factor will use them: a NaN term is never "the same".
    reusedFactor_ = ldlt_.SameValues(values_.data());
    if (reusedFactor_) return true;
    const SparseLdlt::Status status = ldlt_.Factorise(values_.data(), monitor);
    if (status == SparseLdlt::Status::kNoMemory) throw std::bad_alloc();
    if (status == SparseLdlt::Status::kPivotFailed) failedEquation_ = unknowns_[ldlt_.FailedEquation()];
    if (status != SparseLdlt::Status::kDone) return false;
    // Without them the next solution only factorises again.
    ldlt_.KeepFactorisedValues(values_.data());
    return true;
}

void SparseSymmetricSystem::ReleaseFactor() {
    FinishAnalysis();
    ldlt_.Reset();
    unknownOf_ = {};
    unknowns_ = {};
}

int SparseSymmetricSystem::Fail(int equation, RunChannel& monitor, const SymmetricSolverMessages& messages) {
    failedEquation_ = equation;
    monitor.ShowMessage(equation == 0 ? messages.firstPivotFailed : messages.pivotFailed, {});
    return 0;
}

int SparseSymmetricSystem::Solve(double* x, const int32_t* codes, Prescribed prescribed, RunChannel& monitor,
                                 const SymmetricSolverMessages& messages) {
    failedEquation_ = -1;
    reusedFactor_ = false;
    if (n_ == 0) return 1;
    const int unusable = CheckAssembledPivots(codes, prescribed);
    if (unusable >= 0) return Fail(unusable, monitor, messages);
    std::vector<double> b;
    try {
        if (!PrepareFactor(codes, prescribed, monitor)) {
            if (failedEquation_ < 0) return 0;  // stopped
            // The first equation passed its own test above, so in the mesh's numbering a later one fails.
            monitor.ShowMessage(messages.pivotFailed, {});
            return 0;
        }
        b.resize(unknowns_.size());
    } catch (const std::bad_alloc&) {
        monitor.ShowMessage(messages.noMemory, {});
        return 0;
    }
    for (std::size_t u = 0; u < unknowns_.size(); ++u) b[u] = x[unknowns_[u]];
    if (prescribed == Prescribed::kImposed) {
        // The prescribed values times their columns, moved to the right-hand side in double.
        for (int j = 0; j < n_; ++j) {
            for (int32_t p = columnStart_[j]; p < columnStart_[j + 1]; ++p) {
                const int32_t i = rows_[p];
                if (i == j) continue;
                if (unknownOf_[i] >= 0 && codes[j] == NODE_PRESCRIBED) b[unknownOf_[i]] -= values_[p] * x[j];
                if (unknownOf_[j] >= 0 && codes[i] == NODE_PRESCRIBED) b[unknownOf_[j]] -= values_[p] * x[i];
            }
        }
    }
    const SparseLdlt::Status solved = ldlt_.Solve(b.data(), monitor);
    if (solved == SparseLdlt::Status::kNoMemory) monitor.ShowMessage(messages.noMemory, {});
    if (solved != SparseLdlt::Status::kDone) return 0;
    // Valid pivots can still meet an infinite or NaN load; such a result is not a solution. The check is
    // made on the values as callers store them, in single precision.
    for (std::size_t u = 0; u < unknowns_.size(); ++u) {
        if (!std::isfinite(static_cast<float>(b[u]))) {
            failedEquation_ = unknowns_[u];
            monitor.ShowMessage(messages.pivotFailed, {});
            return 0;
        }
    }
    for (std::size_t u = 0; u < unknowns_.size(); ++u) x[unknowns_[u]] = b[u];
    return 1;
}

std::size_t SparseSymmetricSystem::Bytes() const {
    FinishAnalysis();
    return (columnStart_.capacity() + rows_.capacity() + unknownOf_.capacity() + unknowns_.capacity()) *
               sizeof(int32_t) +
           diagonal_.capacity() * sizeof(int32_t) + values_.capacity() * sizeof(double) + ldlt_.FactorBytes();
}

}  // namespace vh::linalg
