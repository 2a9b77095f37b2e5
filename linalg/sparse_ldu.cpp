#include "linalg/sparse_ldu.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "linalg/dense_product_kernel.h"
#include "linalg/dense_update_kernel.h"
#include "linalg/lu_column_kernel.h"
#include "linalg/run_channel.h"
#include "linalg/supernodal_analysis.h"
#include "linalg/uninitialised_block.h"

namespace vh::linalg {

namespace {

using Index = SupernodalAnalysis::Index;

// Columns factorised together before the rest of a front is updated with one matrix product.
constexpr int kLduPanelWidth = 48;
// Updates of fewer multiplications than this are made column by column; packing the operands for the
// matrix product does not pay below it.
constexpr int64_t kLduSmallUpdate = 4096;

}  // namespace

// Supernode s of c columns and b rows below them is kept at factorStart[s]: first its c columns of the
// front (F = c + b rows each, column-major: the unit lower factor below the diagonal, the upper factor of
// the diagonal block on and above it), then the upper factor's c x b block right of the diagonal block,
// column-major.
struct SparseLdu::Impl : SupernodalAnalysis {
    std::vector<int64_t> factorStart;
    // A front is worked whole where its block begins, spilling over the blocks after it, which are not
    // written yet; the last fronts may need room beyond the last block.
    int64_t factorTerms = 0;
    // The most terms the stack of pending Schur complements (whole squares) holds at once, and the most
    // complements.
    int64_t peakUpdates = 0;
    std::size_t peakPending = 0;
    bool analysed = false;

    UninitialisedBlock factor;
    bool factorised = false;
    int failed = -1;
    double failedPivot = 0.0;

    std::vector<Index> local;
    UninitialisedBlock updates;
    int64_t updatesTop = 0;
    // The work space of the pending complements holds the factorised values between factorisations.
    bool valuesKept = false;
    std::vector<int64_t> pending;
    std::vector<double> panel;
    DenseKernel kernel = FastestDenseKernel();
    ColumnKernel columnKernel = FastestColumnKernel();

    void Clear() { *this = Impl{}; }
    void LayOut();
    Status FactoriseFront(int s, const double* values, double tolerance, const RunChannel& monitor);
    bool FactorisePanel(double* f, int frontSize, int columns, int s, double tolerance,
                        const RunChannel& monitor);
};

void SparseLdu::Impl::LayOut() {
    const int supernodes = Supernodes();
    factorStart.assign(supernodes + 1, 0);
    factorTerms = 0;
    for (int s = 0; s < supernodes; ++s) {
        const int64_t columns = Columns(s), below = Below(s), frontSize = columns + below;
        factorStart[s + 1] = factorStart[s] + columns * (frontSize + below);
        factorTerms = std::max(factorTerms, factorStart[s] + frontSize * frontSize);
    }
    factorTerms = std::max(factorTerms, factorStart[supernodes]);
    peakUpdates = 0;
    peakPending = 0;
    int64_t stack = 0;
    std::vector<int64_t> sizes;
    for (int s = 0; s < supernodes; ++s) {
        for (Index c = 0; c < childCount[s]; ++c) {
            stack -= sizes.back();
            sizes.pop_back();
        }
        const int64_t below = Below(s);
        if (below == 0) continue;
        sizes.push_back(below * below);
        stack += sizes.back();
        peakUpdates = std::max(peakUpdates, stack);
        peakPending = std::max(peakPending, sizes.size());
    }
    local.assign(n, 0);
    analysed = true;
}

// Factorises the first `columns` columns and rows of a dense front (column-major, leading dimension
// frontSize) and updates the rest of it to the Schur complement. false at a pivot that is not usable,
// with `failed` set, or when the run was stopped; the run flag is polled once per panel.
bool SparseLdu::Impl::FactorisePanel(double* f, int frontSize, int columns, int s, double tolerance,
                                     const RunChannel& monitor) {
    const auto at = [&](int i, int j) -> double& { return f[i + int64_t{j} * frontSize]; };
    for (int k0 = 0; k0 < columns; k0 += kLduPanelWidth) {
        const int k1 = std::min(k0 + kLduPanelWidth, columns);
        // The panel's own columns, down the whole front, each brought up to date by the panel's columns
        // before it and then divided by its pivot.
        for (int k = k0; k < k1; ++k) {
            SubtractEarlierColumns(columnKernel, f, frontSize, k, k0, k, frontSize);
            double* pivotColumn = &at(0, k);
            const double d = pivotColumn[k];
            if (!(std::fabs(d) > tolerance) || !std::isfinite(d)) {
                failed = order[first[s] + k];
                failedPivot = d;
                return false;
            }
            for (int i = k + 1; i < frontSize; ++i) pivotColumn[i] /= d;
        }
        // The columns right of the panel: its rows of the upper factor and, in a small front, the rest of
        // the column, which a large front takes from one matrix product.
        const int rest = frontSize - k1, width = k1 - k0;
        const bool small = int64_t{rest} * rest * width < kLduSmallUpdate;
        for (int j = k1; j < frontSize; ++j)
            SubtractEarlierColumns(columnKernel, f, frontSize, j, k0, k1, small ? frontSize : k1);
        if (rest > 0 && !small)
            SubtractProduct(kernel, &at(k1, k1), frontSize, &at(k1, k0), frontSize, &at(k0, k1), frontSize,
                            rest, rest, width, panel);
        if (k1 < columns && !monitor.IsRunActive()) return false;
    }
    return true;
}

SparseLdu::Status SparseLdu::Impl::FactoriseFront(int s, const double* values, double tolerance,
                                                  const RunChannel& monitor) {
    const Index begin = first[s], columns = Columns(s), below = Below(s);
    const int frontSize = columns + below;
    const Index* structure = rows.data() + rowStart[s];
    double* f = factor.data() + factorStart[s];
    std::fill(f, f + int64_t{frontSize} * frontSize, 0.0);
    for (Index t = 0; t < columns; ++t) local[begin + t] = t;
    for (Index r = 0; r < below; ++r) local[structure[r]] = columns + r;

    for (Index t = 0; t < columns; ++t) {
        double* column = f + int64_t{t} * frontSize;
        for (Index p = lowerStart[begin + t]; p < lowerStart[begin + t + 1]; ++p) {
            const Index r = local[lowerRow[p]];
            column[r] += values[lowerSource[p]];
            if (r != t) f[t + int64_t{r} * frontSize] += values[mirrorSource[p]];
        }
    }
    // The children's Schur complements lie on top of the stack, the last child's uppermost.
    for (Index c = 0; c < childCount[s]; ++c) {
        const int64_t top = pending.back();
        pending.pop_back();
        const Index child = static_cast<Index>(pending.back());
        pending.pop_back();
        const Index size = Below(child);
        const Index* childRows = rows.data() + rowStart[child];
        const double* source = updates.data() + top;
        for (Index b = 0; b < size; ++b, source += size) {
            double* column = f + int64_t{local[childRows[b]]} * frontSize;
            for (Index a = 0; a < size; ++a) column[local[childRows[a]]] += source[a];
        }
        updatesTop = top;
    }

    if (!FactorisePanel(f, frontSize, columns, s, tolerance, monitor))
        return failed >= 0 ? Status::kPivotFailed : Status::kStopped;
    if (below > 0) {
        const int64_t top = updatesTop;
        updatesTop += int64_t{below} * below;
        double* target = updates.data() + top;
        for (Index b = 0; b < below; ++b) {
            const double* source = f + int64_t{columns + b} * frontSize + columns;
            target = std::copy(source, source + below, target);
        }
        pending.push_back(s);
        pending.push_back(top);
    }
    // The upper factor's block right of the diagonal block closes up behind the front's first columns;
    // each of its columns moves down, never past the start of one not yet moved. The first is in place.
    double* upper = f + int64_t{columns} * frontSize;
    for (Index b = 1; b < below; ++b) {
        const double* source = f + int64_t{columns + b} * frontSize;
        std::copy(source, source + columns, upper + int64_t{b} * columns);
    }
    return Status::kDone;
}

SparseLdu::SparseLdu() : impl_(std::make_unique<Impl>()) {}
SparseLdu::~SparseLdu() = default;

SparseLdu::Status SparseLdu::Analyse(int equationCount, const int32_t* columnStart, const int32_t* rows,
                                     const int32_t* valuePositions, const int32_t* mirrorPositions) {
    impl_->Clear();
    try {
        AnalyseSupernodes(std::max(equationCount, 0), columnStart, rows, valuePositions, mirrorPositions,
                          *impl_);
        impl_->LayOut();
    } catch (const std::bad_alloc&) {
        impl_->Clear();
        return Status::kNoMemory;
    }
    return Status::kDone;
}

bool SparseLdu::Analysed() const {
    return impl_->analysed;
}

void SparseLdu::Reset() {
    impl_ = std::make_unique<Impl>();
}

SparseLdu::Status SparseLdu::Factorise(const double* values, double pivotTolerance,
                                       const RunChannel& monitor) {
    Impl& m = *impl_;
    m.factorised = false;
    m.valuesKept = false;
    m.failed = -1;
    m.failedPivot = 0.0;
    if (!m.analysed) return Status::kNoMemory;
    try {
        m.factor.Reserve(static_cast<std::size_t>(m.factorTerms));
        m.updates.Reserve(static_cast<std::size_t>(m.peakUpdates));
        m.pending.reserve(2 * m.peakPending);
        m.panel.reserve(2 * (static_cast<std::size_t>(m.maxFront) + 8) * kLduPanelWidth);
    } catch (const std::bad_alloc&) {
        m.factor.Release();
        m.updates.Release();
        return Status::kNoMemory;
    }
    m.updatesTop = 0;
    m.pending.clear();
    for (int s = 0; s < m.Supernodes(); ++s) {
        if (!monitor.IsRunActive()) return Status::kStopped;
        const Status status = m.FactoriseFront(s, values, pivotTolerance, monitor);
        if (status != Status::kDone) return status;
    }
    m.factorised = true;
    return Status::kDone;
}

bool SparseLdu::Factorised() const {
    return impl_->factorised;
}

int SparseLdu::FailedEquation() const {
    return impl_->failed;
}

double SparseLdu::FailedPivot() const {
    return impl_->failedPivot;
}

bool SparseLdu::KeepFactorisedValues(const double* values) {
    Impl& m = *impl_;
    m.valuesKept = false;
    if (!m.factorised) return false;
    const std::size_t terms = m.lowerSource.size();
    try {
        m.updates.Reserve(std::max(2 * terms, static_cast<std::size_t>(m.peakUpdates)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    double* kept = m.updates.data();
    for (std::size_t p = 0; p < terms; ++p) {
        kept[2 * p] = values[m.lowerSource[p]];
        kept[2 * p + 1] = values[m.mirrorSource[p]];
    }
    m.valuesKept = true;
    return true;
}

bool SparseLdu::SameValues(const double* values) const {
    const Impl& m = *impl_;
    if (!m.factorised || !m.valuesKept) return false;
    const double* kept = m.updates.data();
    const std::size_t terms = m.lowerSource.size();
    for (std::size_t p = 0; p < terms; ++p) {
        if (!(values[m.lowerSource[p]] == kept[2 * p]) || !(values[m.mirrorSource[p]] == kept[2 * p + 1]))
            return false;
    }
    return true;
}

SparseLdu::Status SparseLdu::Solve(double* x, const RunChannel& monitor) const {
    const Impl& m = *impl_;
    if (!m.factorised) return Status::kNoMemory;
    if (!monitor.IsRunActive()) return Status::kStopped;
    std::vector<double> y;
    try {
        y.resize(m.n);
    } catch (const std::bad_alloc&) {
        return Status::kNoMemory;
    }
    for (int k = 0; k < m.n; ++k) y[k] = x[m.order[k]];
    const int supernodes = m.Supernodes();
    for (int s = 0; s < supernodes; ++s) {
        const Index begin = m.first[s], columns = m.Columns(s), below = m.Below(s);
        const int64_t frontSize = columns + below;
        const Index* structure = m.rows.data() + m.rowStart[s];
        const double* block = m.factor.data() + m.factorStart[s];
        for (Index k = 0; k < columns; ++k) {
            const double* column = block + k * frontSize;
            const double v = y[begin + k];
            if (v == 0.0) continue;
            for (Index i = k + 1; i < columns; ++i) y[begin + i] -= column[i] * v;
            for (Index r = 0; r < below; ++r) y[structure[r]] -= column[columns + r] * v;
        }
    }
    for (int s = supernodes - 1; s >= 0; --s) {
        if (!monitor.IsRunActive()) return Status::kStopped;
        const Index begin = m.first[s], columns = m.Columns(s), below = m.Below(s);
        const int64_t frontSize = columns + below;
        const Index* structure = m.rows.data() + m.rowStart[s];
        const double* block = m.factor.data() + m.factorStart[s];
        const double* upper = block + columns * frontSize;
        for (Index r = 0; r < below; ++r) {
            const double v = y[structure[r]];
            if (v == 0.0) continue;
            const double* column = upper + int64_t{r} * columns;
            for (Index k = 0; k < columns; ++k) y[begin + k] -= column[k] * v;
        }
        for (Index k = columns - 1; k >= 0; --k) {
            const double* column = block + k * frontSize;
            const double v = y[begin + k] /= column[k];
            if (v == 0.0) continue;
            for (Index i = 0; i < k; ++i) y[begin + i] -= column[i] * v;
        }
    }
    for (int k = 0; k < m.n; ++k) x[m.order[k]] = y[k];
    return Status::kDone;
}

std::size_t SparseLdu::FactorBytes() const {
    const Impl& m = *impl_;
    return (m.factor.capacity() + m.updates.capacity() + m.panel.capacity()) * sizeof(double) +
           m.pending.capacity() * sizeof(int64_t) +
           (m.order.capacity() + m.lowerStart.capacity() + m.lowerRow.capacity() + m.lowerSource.capacity() +
            m.mirrorSource.capacity() + m.first.capacity() + m.rowStart.capacity() + m.rows.capacity() +
            m.childCount.capacity() + m.local.capacity()) *
               sizeof(Index) +
           m.factorStart.capacity() * sizeof(int64_t);
}

int64_t SparseLdu::FactorNonZeros() const {
    const Impl& m = *impl_;
    int64_t total = 0;
    for (int s = 0; s < m.Supernodes(); ++s) {
        const int64_t columns = m.Columns(s), below = m.Below(s);
        total += columns * columns + 2 * columns * below;
    }
    return total;
}

}  // namespace vh::linalg
