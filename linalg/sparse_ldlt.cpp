#include "linalg/sparse_ldlt.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "linalg/column_update_kernel.h"
#include "linalg/dense_update_kernel.h"
#include "linalg/huge_pages.h"
#include "linalg/run_channel.h"
#include "linalg/subtree_schedule.h"
#include "linalg/supernodal_analysis.h"
#include "linalg/uninitialised_block.h"

namespace vh::linalg {

namespace {

using Index = int32_t;

// Columns factorised together before the rest of a front is updated with one matrix product.
constexpr int kPanelWidth = 48;
// Fronts whose update is smaller than this many terms are updated by plain loops.
constexpr int64_t kSmallUpdate = 2048;
// The least work (multiply-adds of the fronts, roughly) worth starting threads for.
constexpr double kParallelWork = 1.5e8;
// The least multiply-adds of a panel's update in the top of the tree worth sharing among the threads (less,
// when the least work worth threads is set lower).
constexpr double kParallelUpdate = 4e6;

// A front's Schur complement is kept as its lower triangle only, column after column.
int64_t PackedTriangleTerms(int64_t order) {
    return order * (order + 1) / 2;
}

// A supernode's block keeps the lower trapezoid of its columns: column k of a front of frontSize rows holds
// rows k .. frontSize - 1 and begins here.
int64_t TrapezoidColumn(int64_t frontSize, int64_t k) {
    return k * frontSize - k * (k - 1) / 2;
}

// A front worked in scratch space lies at the address of its block modulo this many doubles (64 bytes), so
// that the kernels take the same paths on it as in place.
constexpr int64_t kAlignmentTerms = 8;

}  // namespace

// The pattern's analysis; supernode s is stored as the lower trapezoid of a dense (columns + rows) x columns
// block at factorStart[s].
struct SparseLdlt::Impl : SupernodalAnalysis {
    // Where a child's Schur complement waits for its parent.
    struct PendingUpdate {
        Index child;
        const double* terms;
    };

    // What one thread factorises fronts with, kept from one factorisation to the next.
    struct FrontSpace {
        // A front's rows numbered within the front.
        std::vector<Index> local;
        // The stack of Schur complements waiting for their parents, lower triangles packed by column, written
        // before they are read.
        UninitialisedBlock updates;
        int64_t updatesTop = 0;
        std::vector<PendingUpdate> pending;
        std::vector<double> panel;
        // Fronts that cannot be worked where their blocks begin are worked here.
        UninitialisedBlock scratch;
        // What the analysis found this space needs at most: terms and complements on the stack, scratch
        // terms.
        int64_t peakUpdates = 0, scratchTerms = 0;
        std::size_t peakPending = 0;
        // The equation whose pivot failed and its supernode, or -1; of a thread's subtrees, the first
        // failure in the order of the fronts.
        int failed = -1, failedSupernode = -1;

        void Reserve(int maxFront) {
            updates.Reserve(static_cast<std::size_t>(peakUpdates));
            pending.reserve(peakPending);
            // Room for the dense kernel's packed panels.
            panel.reserve(2 * (static_cast<std::size_t>(maxFront) + 8) * kPanelWidth);
            if (scratchTerms > 0) scratch.Reserve(static_cast<std::size_t>(scratchTerms));
        }
        void Start() {
            updatesTop = 0;
            pending.clear();
        }
        std::size_t Bytes() const {
            return (updates.capacity() + scratch.capacity() + panel.capacity()) * sizeof(double) +
                   pending.capacity() * sizeof(PendingUpdate) + local.capacity() * sizeof(Index);
        }
    };

    std::vector<int64_t> factorStart;
    // A supernode's whole front is worked where its block begins, its Schur complement spilling over the
    // blocks of the supernodes after it, which are not written yet; the last fronts may need room beyond
    // the last block.
    int64_t factorTerms = 0;
    // The subtrees factorised on several threads, and the fronts worked in their thread's scratch space
    // since in place they would spill over blocks that another thread writes or has written.
    SubtreeSchedule schedule;
    std::vector<uint8_t> inScratch;
    // A subtree root's Schur complement waits for the top of the tree here, at rootUpdateAt (by root,
    // ascending), rather than in its thread's stack, so that a thread's stack is empty between subtrees.
    std::vector<std::pair<Index, int64_t>> rootUpdateAt;
    int64_t rootUpdateTerms = 0;
    UninitialisedBlock rootUpdates;

    bool analysed = false;

    // A front's lower triangle is cleared before it is assembled, so every term of the factor is written
    // before it is read.
    UninitialisedBlock factor;
    bool factorised = false;
    int failed = -1;

    // One a thread: spaces[0] serves the calling thread, in its subtrees and then in the top of the tree (all
    // of it when nothing runs in parallel); a subtree leaves its thread's stack empty.
    std::vector<FrontSpace> spaces;
    // Whether spaces[0].updates holds the values of the factor, in the order of lowerSource.
    bool valuesKept = false;
    DenseKernel kernel = FastestDenseKernel();
    ColumnKernel columnKernel = FastestColumnKernel();
    int threads = DefaultThreads();
    double parallelWork = kParallelWork;

    static int DefaultThreads() {
        return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    }
    // Drops everything but the choice of threads.
    void Clear() {
        Impl fresh;
        fresh.threads = threads;
        fresh.parallelWork = parallelWork;
        *this = std::move(fresh);
    }

    // Lets the factor and the work space go, after memory ran out.
    void ReleaseWork() {
        factor.Release();
        rootUpdates.Release();
        for (FrontSpace& space : spaces) {
            space.updates.Release();
            space.scratch.Release();
        }
    }
    int64_t RootUpdateAt(Index root) const {
        return std::lower_bound(rootUpdateAt.begin(), rootUpdateAt.end(), std::pair<Index, int64_t>(root, 0))
            ->second;
    }

    void LayOut(int count, const Index* columnStart, const Index* inputRows, const Index* valuePositions);

    void LayOutSpaces();
    void FactoriseSubtrees(FrontSpace& space, const double* values, const RunChannel& monitor,
                           std::atomic<std::size_t>& next, std::atomic<int>& firstFailure,
                           std::atomic<bool>& stop);

    Status FactoriseTop(const double* values, const RunChannel& monitor);
    Status FactoriseFront(FrontSpace& space, int s, const double* values, const RunChannel& monitor);
    bool FactorisePanel(FrontSpace& space, double* f, int frontSize, int columns, int s,
                        const RunChannel& monitor);
    void SubtractOnThreads(double* c, int64_t ld, const double* l, const double* d, int rest, int width);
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
    ScheduleSubtrees(*this, threads, parallelWork, schedule);
    LayOutSpaces();
    analysed = true;
}

void SparseLdlt::Impl::LayOutSpaces() {
    using Part = SubtreeSchedule::Part;
    const int supernodes = Supernodes();
    const std::vector<Part>& part = schedule.part;
    spaces.resize(std::max(schedule.threads, 1));
    // A front may spill over the blocks of its own subtree after it and over blocks of the top, which are
    // written after every subtree, but not over another subtree's blocks, written by another thread or, for
    // a front of the top, already.
    inScratch.assign(supernodes, 0);
    int64_t nextSubtreeBlock = std::numeric_limits<int64_t>::max(), subtreeLimit = 0, subtreeScratch = 0;
    for (int s = supernodes - 1; s >= 0; --s) {
        const int64_t frontSize = Columns(s) + Below(s);
        if (part[s] == Part::kSubtreeRoot) subtreeLimit = nextSubtreeBlock;
        if (factorStart[s] + frontSize * frontSize >
            (part[s] == Part::kTop ? nextSubtreeBlock : subtreeLimit)) {
            inScratch[s] = 1;
            int64_t& terms = part[s] == Part::kTop ? spaces[0].scratchTerms : subtreeScratch;
            terms = std::max(terms, frontSize * frontSize + kAlignmentTerms);
        }
        if (part[s] != Part::kTop) nextSubtreeBlock = factorStart[s];
    }
    // The update stacks as the factorisation will use them: a front takes its children's complements off the
    // stack and puts its own on. A subtree starts on an empty stack, and its root's complement waits apart
    // until the top of the tree takes it in when the root's turn comes.
    std::vector<int64_t> topSizes, subtreeSizes;
    int64_t topStack = 0, subtreeStack = 0, subtreeUpdates = 0;
    std::size_t subtreePending = 0;
    rootUpdateAt.clear();
    rootUpdateTerms = 0;
    for (int s = 0; s < supernodes; ++s) {
        const bool top = part[s] == Part::kTop;
        std::vector<int64_t>& sizes = top ? topSizes : subtreeSizes;
        int64_t& stack = top ? topStack : subtreeStack;
        for (Index c = 0; c < childCount[s]; ++c) {
            stack -= sizes.back();
            sizes.pop_back();
        }
        const int64_t below = Below(s);
        if (below == 0) continue;
        if (part[s] == Part::kSubtreeRoot) {
            rootUpdateAt.emplace_back(s, rootUpdateTerms);
            rootUpdateTerms += PackedTriangleTerms(below);
            topSizes.push_back(0);
            spaces[0].peakPending = std::max(spaces[0].peakPending, topSizes.size());
            continue;
        }
        sizes.push_back(PackedTriangleTerms(below));
        stack += sizes.back();
        if (top) {
            spaces[0].peakUpdates = std::max(spaces[0].peakUpdates, stack);
            spaces[0].peakPending = std::max(spaces[0].peakPending, sizes.size());
        } else {
            subtreeUpdates = std::max(subtreeUpdates, stack);
            subtreePending = std::max(subtreePending, sizes.size());
        }
    }
    // Any thread may take any subtree.
    for (FrontSpace& space : spaces) {
        space.peakUpdates = std::max(space.peakUpdates, subtreeUpdates);
        space.peakPending = std::max(space.peakPending, subtreePending);
        space.scratchTerms = std::max(space.scratchTerms, subtreeScratch);
    }
    for (FrontSpace& space : spaces) space.local.assign(n, 0);
}

// Factorises the first `columns` columns of the lower triangle of a dense front (column-major, leading
// dimension frontSize) and updates the rest of it to the Schur complement. false at a pivot that is not
// a positive finite number, with `failed` set; the run flag is polled once per panel.
bool SparseLdlt::Impl::FactorisePanel(FrontSpace& space, double* f, int frontSize, int columns, int s,
                                      const RunChannel& monitor) {
    for (int k0 = 0; k0 < columns; k0 += kPanelWidth) {
        const int k1 = std::min(k0 + kPanelWidth, columns);
        for (int k = k0; k < k1; ++k) {
            double* column = f + int64_t{k} * frontSize;
            const double d = column[k];
            if (!(d > 0.0) || !std::isfinite(d)) {
                space.failed = order[first[s] + k];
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
            double* const c = f + int64_t{k1} * frontSize + k1;
            const double* const l = f + int64_t{k0} * frontSize + k1;
            // In the top of the tree the subtrees' threads are done: a large update is shared among them.
            if (schedule.part[s] == SubtreeSchedule::kTop && spaces.size() > 1 &&
                DenseKernelSplitsByColumns(kernel) &&
                static_cast<double>(rest) * rest * width >= std::min(kParallelUpdate, parallelWork)) {
                SubtractOnThreads(c, frontSize, l, pivots, rest, width);
            } else {
                SubtractLowerProduct(kernel, c, frontSize, l, frontSize, pivots, rest, width, space.panel);
            }
        }
        if (k1 < columns && !monitor.IsRunActive()) return false;
    }
    return true;
}

// The lower triangle of c less l diag(d) l^T, its columns shared out among the threads in parts of about the
// same number of terms, each part with a subtree thread's work space (idle in the top of the tree). Every
// term gets the bits one call gives it; a thread that cannot be started leaves its part to this one.
void SparseLdlt::Impl::SubtractOnThreads(double* c, int64_t ld, const double* l, const double* d, int rest,
                                         int width) {
    const int parts = static_cast<int>(spaces.size());
    std::vector<int> bounds(parts + 1, rest);
    bounds[0] = 0;
    for (int k = 1; k < parts; ++k) {
        // Columns 0 .. x - 1 of the triangle hold about x * rest - x^2 / 2 terms: k / parts of them.
        const double x = rest * (1.0 - std::sqrt(1.0 - static_cast<double>(k) / parts));
        bounds[k] = std::clamp(static_cast<int>(x) / 8 * 8, bounds[k - 1], rest);
    }
    auto part = [=, this](int k) {
        SubtractLowerColumns(kernel, c, ld, l, ld, d, rest, width, bounds[k], bounds[k + 1], spaces[k].panel);
    };
    std::vector<std::thread> helpers;
    helpers.reserve(parts);
    int started = 1;
    for (; started < parts; ++started) {
        try {
            helpers.emplace_back(part, started);
        } catch (const std::system_error&) {
            break;
        }
    }
    part(0);
    for (int k = started; k < parts; ++k) part(k);
    for (std::thread& helper : helpers) helper.join();
}

SparseLdlt::Status SparseLdlt::Impl::FactoriseFront(FrontSpace& space, int s, const double* values,
                                                    const RunChannel& monitor) {
    const Index begin = first[s], columns = first[s + 1] - first[s];
    const Index below = rowStart[s + 1] - rowStart[s];
    const int frontSize = columns + below;
    const Index* structure = rows.data() + rowStart[s];
    double* const block = factor.data() + factorStart[s];
    double* f = block;
    if (inScratch[s]) {
        // The same address modulo the alignment as the block.
        const auto apart =
            reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(space.scratch.data());
        f = space.scratch.data() + (apart / sizeof(double)) % kAlignmentTerms;
    }
    for (int c = 0; c < frontSize; ++c) {
        std::fill(f + int64_t{c} * frontSize + c, f + int64_t{c + 1} * frontSize, 0.0);
    }
    std::vector<Index>& local = space.local;
    for (Index t = 0; t < columns; ++t) local[begin + t] = t;
    for (Index r = 0; r < below; ++r) local[structure[r]] = columns + r;

    for (Index t = 0; t < columns; ++t) {
        double* column = f + int64_t{t} * frontSize;
        for (Index p = lowerStart[begin + t]; p < lowerStart[begin + t + 1]; ++p)
            column[local[lowerRow[p]]] += values[lowerSource[p]];
    }
    // The children's Schur complements lie on top of the stack, the last child's uppermost.
    for (Index c = 0; c < childCount[s]; ++c) {
        const PendingUpdate update = space.pending.back();
        space.pending.pop_back();
        const Index child = update.child;
        const Index size = rowStart[child + 1] - rowStart[child];
        const Index* childRows = rows.data() + rowStart[child];
        // Column b of the complement holds its rows b .. size - 1, one column after the other.
        const double* source = update.terms;
        for (Index b = 0; b < size; ++b) {
            double* column = f + int64_t{local[childRows[b]]} * frontSize;
            for (Index a = b; a < size; ++a) column[local[childRows[a]]] += source[a - b];
            source += size - b;
        }
        if (schedule.part[child] != SubtreeSchedule::kSubtreeRoot)
            space.updatesTop = update.terms - space.updates.data();
    }

    space.failed = -1;
    if (!FactorisePanel(space, f, frontSize, columns, s, monitor))
        return space.failed >= 0 ? Status::kPivotFailed : Status::kStopped;
    if (below > 0) {
        const bool root = schedule.part[s] == SubtreeSchedule::kSubtreeRoot;
        double* const at =
            root ? rootUpdates.data() + RootUpdateAt(s) : space.updates.data() + space.updatesTop;
        double* target = at;
        for (Index b = 0; b < below; ++b) {
            const double* source = f + int64_t{columns + b} * frontSize + columns + b;
            target = std::copy(source, source + (below - b), target);
        }
        if (!root) {
            space.updatesTop += PackedTriangleTerms(below);
            space.pending.push_back({s, at});
        }
    }
    // The factorised columns close up over the upper triangle they leave unused; a column never reaches
    // the start of the next one before it is moved.
    for (Index k = f == block ? 1 : 0; k < columns; ++k) {
        const double* source = f + int64_t{k} * frontSize + k;
        std::copy(source, source + (frontSize - k), block + TrapezoidColumn(frontSize, k));
    }
    return Status::kDone;
}

// Takes the next subtree left until none is, a failure or a stop. A failed pivot ends only its own subtree:
// the failure reported is the first in the order of the fronts, which another subtree may yet hold; a
// subtree that comes after a failure found already is left.
void SparseLdlt::Impl::FactoriseSubtrees(FrontSpace& space, const double* values, const RunChannel& monitor,
                                         std::atomic<std::size_t>& next, std::atomic<int>& firstFailure,
                                         std::atomic<bool>& stop) {
    int failedEquation = -1, failedSupernode = std::numeric_limits<int>::max();
    for (std::size_t i = next.fetch_add(1); i < schedule.roots.size(); i = next.fetch_add(1)) {
        const Index root = schedule.roots[i];
        if (schedule.subtreeFirst[root] > firstFailure.load()) continue;
        space.Start();
        for (Index s = schedule.subtreeFirst[root]; s <= root; ++s) {
            if (stop.load() || !monitor.IsRunActive()) {
                stop.store(true);
                return;
            }
            const Status status = FactoriseFront(space, s, values, monitor);
            if (status == Status::kStopped) {
                stop.store(true);
                return;
            }
            if (status == Status::kPivotFailed) {
                if (s < failedSupernode) {
                    failedSupernode = s;
                    failedEquation = space.failed;
                }
                int seen = firstFailure.load();
                while (s < seen && !firstFailure.compare_exchange_weak(seen, s)) {
                }
                break;
            }
        }
    }
    if (failedEquation >= 0) {
        space.failed = failedEquation;
        space.failedSupernode = failedSupernode;
    }
}

// The fronts of the top of the tree, in order, after the subtrees; the first pivot that fails in the order
// of the fronts is the one reported, wherever it was found.
SparseLdlt::Status SparseLdlt::Impl::FactoriseTop(const double* values, const RunChannel& monitor) {
    int firstFailure = std::numeric_limits<int>::max(), failedEquation = -1;
    for (std::size_t t = 0; t < spaces.size(); ++t) {
        if (spaces[t].failedSupernode >= 0 && spaces[t].failedSupernode < firstFailure) {
            firstFailure = spaces[t].failedSupernode;
            failedEquation = spaces[t].failed;
        }
    }
    FrontSpace& top = spaces[0];
    top.Start();
    auto waiting = rootUpdateAt.begin();
    for (int s = 0; s < Supernodes() && s < firstFailure; ++s) {
        if (schedule.part[s] != SubtreeSchedule::kTop) {
            if (waiting != rootUpdateAt.end() && waiting->first == s)
                top.pending.push_back({s, rootUpdates.data() + (waiting++)->second});
            continue;
        }
        if (!monitor.IsRunActive()) return Status::kStopped;
        const Status status = FactoriseFront(top, s, values, monitor);
        if (status != Status::kDone) {
            failed = top.failed;
            return status;
        }
    }
    if (failedEquation >= 0) {
        failed = failedEquation;
        return Status::kPivotFailed;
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
    impl_->Clear();
}

void SparseLdlt::SetParallelism(int threads, double minimumWork) {
    impl_->threads = std::clamp(threads, 1, 64);
    impl_->parallelWork = minimumWork;
}

int SparseLdlt::Threads() const {
    return std::max(impl_->schedule.threads, 1);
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
        m.rootUpdates.Reserve(static_cast<std::size_t>(m.rootUpdateTerms));
        if (m.schedule.threads == 0) m.spaces[0].Reserve(m.maxFront);
    } catch (const std::bad_alloc&) {
        m.ReleaseWork();
        return Status::kNoMemory;
    }
    // The subtrees first, the calling thread among the threads that take them (a thread that cannot be
    // started leaves its part to the others); a stop in any stops them all. Each thread makes its own work
    // space, so that the memory comes in on all of them at once.
    std::atomic<std::size_t> next{0};
    std::atomic<int> firstFailure{std::numeric_limits<int>::max()};
    std::atomic<bool> stop{false}, noMemory{false};
    for (auto& space : m.spaces) space.failed = space.failedSupernode = -1;
    auto factoriseSubtrees = [&](int thread) {
        try {
            m.spaces[thread].Reserve(m.maxFront);
            m.FactoriseSubtrees(m.spaces[thread], values, monitor, next, firstFailure, stop);
        } catch (const std::bad_alloc&) {
            noMemory.store(true);
            stop.store(true);
        }
    };
    std::vector<std::thread> threads;
    for (int thread = 1; thread < m.schedule.threads; ++thread) {
        try {
            threads.emplace_back(factoriseSubtrees, thread);
        } catch (const std::system_error&) {
            break;
        }
    }
    if (m.schedule.threads > 0) factoriseSubtrees(0);
    for (std::thread& thread : threads) thread.join();
    if (noMemory.load()) {
        m.ReleaseWork();
        return Status::kNoMemory;
    }
    if (stop.load()) return Status::kStopped;

    const Status status = m.FactoriseTop(values, monitor);
    if (status != Status::kDone) return status;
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
        m.spaces[0].updates.Reserve(std::max(terms, static_cast<std::size_t>(m.spaces[0].peakUpdates)));
    } catch (const std::bad_alloc&) {
        return false;
    }
    double* kept = m.spaces[0].updates.data();
    for (std::size_t p = 0; p < terms; ++p) kept[p] = values[m.lowerSource[p]];
    m.valuesKept = true;
    return true;
}

bool SparseLdlt::SameValues(const double* values) const {
    const Impl& m = *impl_;
    if (!m.factorised || !m.valuesKept) return false;
    const double* kept = m.spaces[0].updates.data();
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
    std::size_t bytes = m.factor.capacity() * sizeof(double) +
                        (m.order.capacity() + m.lowerStart.capacity() + m.lowerRow.capacity() +
                         m.lowerSource.capacity() + m.first.capacity() + m.rowStart.capacity() +
                         m.rows.capacity() + m.childCount.capacity() + m.schedule.subtreeFirst.capacity()) *
                            sizeof(Index) +
                        m.factorStart.capacity() * sizeof(int64_t) + m.schedule.part.capacity() +
                        m.schedule.roots.capacity() * sizeof(Index) + m.inScratch.capacity() +
                        m.rootUpdateAt.capacity() * sizeof(m.rootUpdateAt[0]) +
                        m.rootUpdates.capacity() * sizeof(double);
    for (const auto& space : m.spaces) bytes += space.Bytes();
    return bytes;
}

std::span<const double> SparseLdlt::FactorTerms() const {
    const Impl& m = *impl_;
    if (!m.factorised) return {};
    return {m.factor.data(), static_cast<std::size_t>(m.factorStart.back())};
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

}  // namespace vh::linalg
