#include "fe/sparse_ldlt.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "fe/column_update_kernel.h"
#include "fe/dense_update_kernel.h"
#include "fe/huge_pages.h"
#include "fe/run_channel.h"
#include "fe/supernodal_analysis.h"
#include "fe/uninitialised_block.h"

namespace vh::fe {

namespace {

using Index = int32_t;

// Columns factorised together before the rest of a front is updated with one matrix product.
constexpr int kPanelWidth = 48;
// Fronts whose update is smaller than this many terms are updated by plain loops.
constexpr int64_t kSmallUpdate = 2048;

// A front's Schur complement is kept as its lower triangle only, column after column.
int64_t PackedTriangleTerms(int64_t order) {
    return order * (order + 1) / 2;
}

// A supernode's block keeps the lower trapezoid of its columns: column k of a front of frontSize rows holds
// rows k .. frontSize - 1 and begins here.
int64_t TrapezoidColumn(int64_t frontSize, int64_t k) {
    return k * frontSize - k * (k - 1) / 2;
}

}  // namespace

// The pattern's analysis; supernode s is stored as the lower trapezoid of a dense (columns + rows) x columns
// block at factorStart[s].
struct SparseLdlt::Impl : SupernodalAnalysis {
    std::vector<int64_t> factorStart;
    // A supernode's whole front is worked where its block begins, its Schur complement spilling over the
    // blocks of the supernodes after it, which are not written yet; the last fronts may need room beyond
    // the last block.
    int64_t factorTerms = 0;
    // The most terms the stack of pending Schur complements holds at once, and the most complements.
    int64_t peakUpdates = 0;
    std::size_t peakPending = 0;
    bool analysed = false;

    // A front's lower triangle is cleared before it is assembled, so every term of the factor is written
    // before it is read.
    UninitialisedBlock factor;
    bool factorised = false;
    int failed = -1;

    // Work space of the factorisation, kept from one factorisation to the next: the update stack, lower
    // triangles packed by column, is written before it is read.
    std::vector<Index> local;
    UninitialisedBlock updates;
    int64_t updatesTop = 0;
    std::vector<int64_t> pending;
    std::vector<double> panel;
    // Whether updates holds the values of the factor, in the order of lowerSource.
    bool valuesKept = false;
    DenseKernel kernel = FastestDenseKernel();
    ColumnKernel columnKernel = FastestColumnKernel();

    void Clear() { *this = Impl{}; }

    void LayOut(int count, const Index* columnStart, const Index* inputRows, const Index* valuePositions);
    Status FactoriseFront(int s, const double* values, const RunChannel& monitor);
    bool FactorisePanel(double* f, int frontSize, int columns, int s, const RunChannel& monitor);
};

void SparseLdlt::Impl::LayOut(int count, const Index* columnStart, const Index* inputRows,
                              const Index* valuePositions) {
    AnalyseSupernodes(count, columnStart, inputRows, valuePositions, nullptr, *this);
    const int supernodes = Supernodes();
    factorStart.assign(supernodes + 1, 0);
    for (int s = 0; s < supernodes; ++s)
        factorStart[s + 1] = factorStart[s] + TrapezoidColumn(Columns(s) + Below(s), Columns(s));
    factorTerms = factorStart[supernodes];
    for (int s = 0; s < supernodes; ++s) {
        const int64_t frontSize = first[s + 1] - first[s] + rowStart[s + 1] - rowStart[s];
        factorTerms = std::max(factorTerms, factorStart[s] + frontSize * frontSize);
    }
    // The update stack as the factorisation will use it: a front takes its children's complements off the
    // stack and puts its own on.
    peakUpdates = 0;
    int64_t stack = 0;
    std::vector<int64_t> sizes;
    for (int s = 0; s < supernodes; ++s) {
        for (Index c = 0; c < childCount[s]; ++c) {
            stack -= sizes.back();
            sizes.pop_back();
        }
        const int64_t below = rowStart[s + 1] - rowStart[s];
        if (below == 0) continue;
        sizes.push_back(PackedTriangleTerms(below));
        stack += sizes.back();
        peakUpdates = std::max(peakUpdates, stack);
        peakPending = std::max(peakPending, sizes.size());
    }
    local.assign(n, 0);
    analysed = true;
}

// Factorises the first `columns` columns of the lower triangle of a dense front (column-major, leading
// dimension frontSize) and updates the rest of it to the Schur complement. false at a pivot that is not
// a positive finite number, with `failed` set; the run flag is polled once per panel.
bool SparseLdlt::Impl::FactorisePanel(double* f, int frontSize, int columns, int s,
                                      const RunChannel& monitor) {
    for (int k0 = 0; k0 < columns; k0 += kPanelWidth) {
        const int k1 = std::min(k0 + kPanelWidth, columns);
        for (int k = k0; k < k1; ++k) {
            double* column = f + int64_t{k} * frontSize;
            const double d = column[k];
            if (!(d > 0.0) || !std::isfinite(d)) {
                failed = order[first[s] + k];
                return false;
            }
            SubtractColumnMultiples(columnKernel, PivotUse::kDivide, f, frontSize, frontSize, column, d,
                                    k + 1, k1);
            for (int i = k + 1; i < frontSize; ++i) column[i] /= d;
        }
        const int rest = frontSize - k1, width = k1 - k0;
        if (rest == 0) continue;
        if (int64_t{rest} * rest * width < kSmallUpdate * kPanelWidth) {
            for (int k = k0; k < k1; ++k) {
                const double* column = f + int64_t{k} * frontSize;
                SubtractColumnMultiples(columnKernel, PivotUse::kMultiply, f, frontSize, frontSize, column,
                                        column[k], k1, frontSize);
            }
        } else {
            double pivots[kPanelWidth];
            for (int k = k0; k < k1; ++k) pivots[k - k0] = f[int64_t{k} * frontSize + k];
            SubtractLowerProduct(kernel, f + int64_t{k1} * frontSize + k1, frontSize,
                                 f + int64_t{k0} * frontSize + k1, frontSize, pivots, rest, width, panel);
        }
        if (k1 < columns && !monitor.IsRunActive()) return false;
    }
    return true;
}

SparseLdlt::Status SparseLdlt::Impl::FactoriseFront(int s, const double* values, const RunChannel& monitor) {
    const Index begin = first[s], columns = first[s + 1] - first[s];
    const Index below = rowStart[s + 1] - rowStart[s];
    const int frontSize = columns + below;
    const Index* structure = rows.data() + rowStart[s];
    double* f = factor.data() + factorStart[s];
    for (int c = 0; c < frontSize; ++c) {
        std::fill(f + int64_t{c} * frontSize + c, f + int64_t{c + 1} * frontSize, 0.0);
    }
    for (Index t = 0; t < columns; ++t) local[begin + t] = t;
    for (Index r = 0; r < below; ++r) local[structure[r]] = columns + r;

    for (Index t = 0; t < columns; ++t) {
        double* column = f + int64_t{t} * frontSize;
        for (Index p = lowerStart[begin + t]; p < lowerStart[begin + t + 1]; ++p)
            column[local[lowerRow[p]]] += values[lowerSource[p]];
    }
    // The children's Schur complements lie on top of the stack, the last child's uppermost.
    for (Index c = 0; c < childCount[s]; ++c) {
        const int64_t at = pending.back();
        pending.pop_back();
        const Index child = static_cast<Index>(pending.back());
        pending.pop_back();
        const Index size = rowStart[child + 1] - rowStart[child];
        const Index* childRows = rows.data() + rowStart[child];
        // Column b of the complement holds its rows b .. size - 1, one column after the other.
        const double* source = updates.data() + at;
        for (Index b = 0; b < size; ++b) {
            double* column = f + int64_t{local[childRows[b]]} * frontSize;
            for (Index a = b; a < size; ++a) column[local[childRows[a]]] += source[a - b];
            source += size - b;
        }
        updatesTop = at;
    }

    if (!FactorisePanel(f, frontSize, columns, s, monitor))
        return failed >= 0 ? Status::kPivotFailed : Status::kStopped;
    if (below > 0) {
        const int64_t at = updatesTop;
        updatesTop += PackedTriangleTerms(below);
        double* target = updates.data() + at;
        for (Index b = 0; b < below; ++b) {
            const double* source = f + int64_t{columns + b} * frontSize + columns + b;
            target = std::copy(source, source + (below - b), target);
        }
        pending.push_back(s);
        pending.push_back(at);
    }
    // The factorised columns close up over the upper triangle they leave unused; a column never reaches
    // the start of the next one before it is moved.
    for (Index k = 1; k < columns; ++k) {
        const double* source = f + int64_t{k} * frontSize + k;
        std::copy(source, source + (frontSize - k), f + TrapezoidColumn(frontSize, k));
    }
    return Status::kDone;
}

SparseLdlt::SparseLdlt() : impl_(std::make_unique<Impl>()) {}
SparseLdlt::~SparseLdlt() = default;
SparseLdlt::SparseLdlt(SparseLdlt&& other) : impl_(std::make_unique<Impl>()) {
    std::swap(impl_, other.impl_);
}
SparseLdlt& SparseLdlt::operator=(SparseLdlt&& other) {
    if (this != &other) {
        impl_ = std::move(other.impl_);
        other.impl_ = std::make_unique<Impl>();
    }
    return *this;
}

SparseLdlt::Status SparseLdlt::Analyse(int equationCount, const int32_t* columnStart, const int32_t* rows,
                                       const int32_t* valuePositions) {
    impl_->Clear();
    try {
        impl_->LayOut(std::max(equationCount, 0), columnStart, rows, valuePositions);
    } catch (const std::bad_alloc&) {
        impl_->Clear();
        return Status::kNoMemory;
    }
    return Status::kDone;
}

void SparseLdlt::Reset() {
    impl_ = std::make_unique<Impl>();
}

bool SparseLdlt::Analysed() const {
    return impl_->analysed;
}

SparseLdlt::Status SparseLdlt::Factorise(const double* values, const RunChannel& monitor) {
    Impl& m = *impl_;
    m.factorised = false;
    m.valuesKept = false;
    m.failed = -1;
    if (!m.analysed) return Status::kNoMemory;
    try {
        m.factor.Reserve(static_cast<std::size_t>(m.factorTerms));
        m.updates.Reserve(static_cast<std::size_t>(m.peakUpdates));
        m.pending.reserve(2 * m.peakPending);
        // Room for the dense kernel's packed panels.
        m.panel.reserve(2 * (static_cast<std::size_t>(m.maxFront) + 8) * kPanelWidth);
    } catch (const std::bad_alloc&) {
        m.factor.Release();
        m.updates.Release();
        return Status::kNoMemory;
    }
    m.updatesTop = 0;
    m.pending.clear();
    for (int s = 0; s < m.Supernodes(); ++s) {
        if (!monitor.IsRunActive()) return Status::kStopped;
        const Status status = m.FactoriseFront(s, values, monitor);
        if (status != Status::kDone) return status;
    }
    m.factorised = true;
    return Status::kDone;
}

bool SparseLdlt::Factorised() const {
    return impl_->factorised;
}

int SparseLdlt::FailedEquation() const {
    return impl_->failed;
}

bool SparseLdlt::KeepFactorisedValues(const double* values) {
    Impl& m = *impl_;
    m.valuesKept = false;
    if (!m.factorised) return false;
    const std::size_t terms = m.lowerSource.size();
    try {
        m.updates.Reserve(std::max(terms, static_cast<std::size_t>(m.peakUpdates)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    double* kept = m.updates.data();
    for (std::size_t p = 0; p < terms; ++p) kept[p] = values[m.lowerSource[p]];
    m.valuesKept = true;
    return true;
}

bool SparseLdlt::SameValues(const double* values) const {
    const Impl& m = *impl_;
    if (!m.factorised || !m.valuesKept) return false;
    const double* kept = m.updates.data();
    const std::size_t terms = m.lowerSource.size();
    for (std::size_t p = 0; p < terms; ++p) {
        if (!(values[m.lowerSource[p]] == kept[p])) return false;
    }
    return true;
}

SparseLdlt::Status SparseLdlt::Solve(double* x, const RunChannel& monitor) const {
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
        const Index begin = m.first[s], columns = m.first[s + 1] - begin;
        const Index below = m.rowStart[s + 1] - m.rowStart[s];
        const Index frontSize = columns + below;
        const Index* structure = m.rows.data() + m.rowStart[s];
        const double* block = m.factor.data() + m.factorStart[s];
        for (Index k = 0; k < columns; ++k) {
            // Indexed by row: rows k and below.
            const double* column = block + TrapezoidColumn(frontSize, k) - k;
            const double v = y[begin + k];
            for (Index i = k + 1; i < columns; ++i) y[begin + i] -= column[i] * v;
            for (Index r = 0; r < below; ++r) y[structure[r]] -= column[columns + r] * v;
        }
        for (Index k = 0; k < columns; ++k) y[begin + k] /= block[TrapezoidColumn(frontSize, k)];
    }
    for (int s = supernodes - 1; s >= 0; --s) {
        if (!monitor.IsRunActive()) return Status::kStopped;
        const Index begin = m.first[s], columns = m.first[s + 1] - begin;
        const Index below = m.rowStart[s + 1] - m.rowStart[s];
        const Index frontSize = columns + below;
        const Index* structure = m.rows.data() + m.rowStart[s];
        const double* block = m.factor.data() + m.factorStart[s];
        for (Index k = columns - 1; k >= 0; --k) {
            const double* column = block + TrapezoidColumn(frontSize, k) - k;
            double v = y[begin + k];
            for (Index i = k + 1; i < columns; ++i) v -= column[i] * y[begin + i];
            for (Index r = 0; r < below; ++r) v -= column[columns + r] * y[structure[r]];
            y[begin + k] = v;
        }
    }
    for (int k = 0; k < m.n; ++k) x[m.order[k]] = y[k];
    return Status::kDone;
}

std::size_t SparseLdlt::FactorBytes() const {
    const Impl& m = *impl_;
    return (m.factor.capacity() + m.updates.capacity() + m.panel.capacity()) * sizeof(double) +
           m.pending.capacity() * sizeof(int64_t) +
           (m.order.capacity() + m.lowerStart.capacity() + m.lowerRow.capacity() + m.lowerSource.capacity() +
            m.first.capacity() + m.rowStart.capacity() + m.rows.capacity() + m.childCount.capacity() +
            m.local.capacity()) *
               sizeof(Index) +
           m.factorStart.capacity() * sizeof(int64_t);
}

int64_t SparseLdlt::FactorNonZeros() const {
    const Impl& m = *impl_;
    int64_t total = 0;
    for (int s = 0; s < m.Supernodes(); ++s) {
        const int64_t columns = m.first[s + 1] - m.first[s];
        const int64_t below = m.rowStart[s + 1] - m.rowStart[s];
        total += columns * (columns + 1) / 2 + columns * below;
    }
    return total;
}

}  // namespace vh::fe
