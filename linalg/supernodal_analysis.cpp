#include "linalg/supernodal_analysis.h"

#include <amd.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <vector>

#include "linalg/huge_pages.h"

namespace vh::linalg {

namespace {

using Index = SupernodalAnalysis::Index;

// The ordering's work space, one block about as large as the matrix pattern, asked for in huge pages like
// the factorisation's own tables. Only where its memory comes from changes, never what the ordering does.
void* AllocateOrderingWork(std::size_t bytes) {
    void* block = std::malloc(bytes);
    AdviseHugePages(block, bytes);
    return block;
}

// Installed as the program loads, before any thread could be ordering a matrix; the ordering frees its
// blocks with free, which takes these as it takes any.
[[maybe_unused]] const bool kOrderingWorkInstalled = [] {
#if SUITESPARSE_MAIN_VERSION >= 7
    SuiteSparse_config_malloc_func_set(AllocateOrderingWork);
#else
    SuiteSparse_config.malloc_func = AllocateOrderingWork;
#endif
    return true;
}();

// A pattern compressed by column.
struct Compressed {
    std::vector<Index> start;  // n + 1
    std::vector<Index> row;
};

// The off-diagonal upper triangle of P A P^T (row < column), inverse[old] giving the new number.
Compressed PermutedUpper(int n, const Index* columnStart, const Index* rows,
                         const std::vector<Index>& inverse) {
    Compressed upper;
    upper.start.assign(n + 1, 0);
    for (int j = 0; j < n; ++j) {
        for (Index p = columnStart[j]; p < columnStart[j + 1]; ++p) {
            const Index a = inverse[rows[p]], b = inverse[j];
            if (a != b) ++upper.start[std::max(a, b) + 1];
        }
    }
    for (int j = 0; j < n; ++j) upper.start[j + 1] += upper.start[j];
    AssignInHugePages(upper.row, static_cast<std::size_t>(upper.start[n]), Index{0});
    std::vector<Index> next(upper.start.begin(), upper.start.end() - 1);
    for (int j = 0; j < n; ++j) {
        for (Index p = columnStart[j]; p < columnStart[j + 1]; ++p) {
            const Index a = inverse[rows[p]], b = inverse[j];
            if (a != b) upper.row[next[std::max(a, b)]++] = std::min(a, b);
        }
    }
    return upper;
}

// Approximate minimum degree order: order[k] is the equation eliminated k-th.
std::vector<Index> MinimumDegreeOrder(int n, const Index* columnStart, const Index* rows) {
    std::vector<Index> identity(n);
    for (int i = 0; i < n; ++i) identity[i] = i;
    const Compressed upper = PermutedUpper(n, columnStart, rows, identity);
    // Both triangles and the diagonal, each term once.
    std::vector<Index> count(n + 1, 0);
    for (int j = 0; j < n; ++j) {
        count[j + 1] += 1 + (upper.start[j + 1] - upper.start[j]);
        for (Index p = upper.start[j]; p < upper.start[j + 1]; ++p) ++count[upper.row[p] + 1];
    }
    for (int j = 0; j < n; ++j) count[j + 1] += count[j];
    std::vector<Index> full, fill(count.begin(), count.end() - 1);
    AssignInHugePages(full, static_cast<std::size_t>(count[n]), Index{0});
    for (int j = 0; j < n; ++j) {
        full[fill[j]++] = j;
        for (Index p = upper.start[j]; p < upper.start[j + 1]; ++p) {
            full[fill[j]++] = upper.row[p];
            full[fill[upper.row[p]]++] = j;
        }
    }
    std::vector<Index> seen(n, -1);
    Index kept = 0;
    std::vector<Index> start(n + 1, 0);
    for (int j = 0; j < n; ++j) {
        for (Index p = count[j]; p < fill[j]; ++p) {
            if (seen[full[p]] == j) continue;
            seen[full[p]] = j;
            full[kept++] = full[p];
        }
        start[j + 1] = kept;
        // Rows in order spare the ordering a sorted copy of its own.
        std::sort(full.begin() + start[j], full.begin() + kept);
    }
    std::vector<Index> order(n);
    const int status = amd_order(n, start.data(), full.data(), order.data(), nullptr, nullptr);
    // A pattern built here is always valid; what can fail is the ordering's own memory.
    if (status != AMD_OK && status != AMD_OK_BUT_JUMBLED) throw std::bad_alloc();
    return order;
}

// Elimination tree of a matrix given by its off-diagonal upper triangle; -1 marks a root.
std::vector<Index> EliminationTree(int n, const Compressed& upper) {
    std::vector<Index> parent(n, -1), ancestor(n, -1);
    for (int k = 0; k < n; ++k) {
        for (Index p = upper.start[k]; p < upper.start[k + 1]; ++p) {
            for (Index i = upper.row[p]; i != -1 && i < k;) {
                const Index next = ancestor[i];
                ancestor[i] = k;
                if (next == -1) parent[i] = k;
                i = next;
            }
        }
    }
    return parent;
}

// Nodes of the forest in postorder, children in increasing order.
std::vector<Index> Postorder(int n, const std::vector<Index>& parent) {
    std::vector<Index> head(n, -1), next(n, -1), order, stack;
    order.reserve(n);
    for (int j = n - 1; j >= 0; --j) {
        if (parent[j] == -1) continue;
        next[j] = head[parent[j]];
        head[parent[j]] = j;
    }
    for (int root = 0; root < n; ++root) {
        if (parent[root] != -1) continue;
        stack.push_back(root);
        while (!stack.empty()) {
            const Index top = stack.back();
            const Index child = head[top];
            if (child == -1) {
                stack.pop_back();
                order.push_back(top);
            } else {
                head[top] = next[child];
                stack.push_back(child);
            }
        }
    }
    return order;
}

// Terms of every column of the factor, diagonal included: row k of L is the union of the tree paths
// from the rows of column k of the upper triangle up to k.
std::vector<Index> ColumnCounts(int n, const Compressed& upper, const std::vector<Index>& parent) {
    std::vector<Index> count(n, 1), mark(n, -1);
    for (int k = 0; k < n; ++k) {
        mark[k] = k;
        for (Index p = upper.start[k]; p < upper.start[k + 1]; ++p) {
            for (Index i = upper.row[p]; mark[i] != k; i = parent[i]) {
                ++count[i];
                mark[i] = k;
            }
        }
    }
    return count;
}

// Groups columns into supernodes: a column joins the previous one when it is that column's only child
// and parent and its structure is the previous column's less that column.
std::vector<Index> FundamentalSupernodes(int n, const std::vector<Index>& parent,
                                         const std::vector<Index>& count) {
    std::vector<Index> children(n, 0), first;
    for (int j = 0; j < n; ++j) {
        if (parent[j] != -1) ++children[parent[j]];
    }
    for (int j = 0; j < n; ++j) {
        const bool continues =
            j > 0 && parent[j - 1] == j && count[j - 1] == count[j] + 1 && children[j] == 1;
        if (!continues) first.push_back(j);
    }
    first.push_back(n);
    return first;
}
}  // namespace

void AnalyseSupernodes(int equationCount, const int32_t* columnStart, const int32_t* inputRows,
                       const int32_t* valuePositions, const int32_t* mirrorPositions,
                       SupernodalAnalysis& analysis) {
    const int n = equationCount;
    if (n == 0) {
        // Nothing to order; the ordering would refuse an empty pattern.
        analysis = SupernodalAnalysis{};
        analysis.first = {0};
        analysis.rowStart = {0};
        analysis.lowerStart = {0};
        return;
    }
    analysis.n = n;
    auto& order = analysis.order;
    auto& lowerStart = analysis.lowerStart;
    auto& lowerRow = analysis.lowerRow;
    auto& lowerSource = analysis.lowerSource;
    auto& mirrorSource = analysis.mirrorSource;
    auto& first = analysis.first;
    auto& rowStart = analysis.rowStart;
    auto& rows = analysis.rows;
    auto& childCount = analysis.childCount;
    // The minimum degree order, then postordered so that every subtree is a range of columns.
    const std::vector<Index> degreeOrder = MinimumDegreeOrder(n, columnStart, inputRows);
    std::vector<Index> inverse(n);
    for (int k = 0; k < n; ++k) inverse[degreeOrder[k]] = k;
    const std::vector<Index> post =
        Postorder(n, EliminationTree(n, PermutedUpper(n, columnStart, inputRows, inverse)));
    order.resize(n);
    for (int k = 0; k < n; ++k) order[k] = degreeOrder[post[k]];
    for (int k = 0; k < n; ++k) inverse[order[k]] = k;

    const Compressed upper = PermutedUpper(n, columnStart, inputRows, inverse);
    const std::vector<Index> parent = EliminationTree(n, upper);
    const std::vector<Index> counts = ColumnCounts(n, upper, parent);

    lowerStart.assign(n + 1, 0);
    for (int j = 0; j < n; ++j) {
        for (Index p = columnStart[j]; p < columnStart[j + 1]; ++p)
            ++lowerStart[std::min(inverse[inputRows[p]], inverse[j]) + 1];
    }
    for (int j = 0; j < n; ++j) lowerStart[j + 1] += lowerStart[j];
    AssignInHugePages(lowerRow, static_cast<std::size_t>(lowerStart[n]), Index{0});
    AssignInHugePages(lowerSource, static_cast<std::size_t>(lowerStart[n]), Index{0});
    if (mirrorPositions) {
        AssignInHugePages(mirrorSource, static_cast<std::size_t>(lowerStart[n]), Index{0});
    } else {
        mirrorSource = {};
    }
    std::vector<Index> next(lowerStart.begin(), lowerStart.end() - 1);
    for (int j = 0; j < n; ++j) {
        for (Index p = columnStart[j]; p < columnStart[j + 1]; ++p) {
            const Index a = inverse[inputRows[p]], b = inverse[j];
            const Index at = next[std::min(a, b)]++;
            lowerRow[at] = std::max(a, b);
            const Index value = valuePositions ? valuePositions[p] : p;
            if (!mirrorPositions) {
                lowerSource[at] = value;
                continue;
            }
            // Term p is a(row, j) with row <= j; once permuted it lies below the diagonal when its row
            // comes after its column, and otherwise its mirror a(j, row) does.
            const bool below = a > b;
            lowerSource[at] = below ? value : mirrorPositions[p];
            mirrorSource[at] = below ? mirrorPositions[p] : value;
        }
    }

    first = FundamentalSupernodes(n, parent, counts);
    const int supernodes = analysis.Supernodes();
    std::vector<Index> supernodeOf(n);
    for (int s = 0; s < supernodes; ++s)
        std::fill(supernodeOf.begin() + first[s], supernodeOf.begin() + first[s + 1], s);
    std::vector<Index> headChild(supernodes, -1), nextChild(supernodes, -1);
    childCount.assign(supernodes, 0);
    for (int s = supernodes - 1; s >= 0; --s) {
        const Index up = parent[first[s + 1] - 1];
        if (up == -1) continue;
        const Index p = supernodeOf[up];
        nextChild[s] = headChild[p];
        headChild[p] = s;
        ++childCount[p];
    }

    // The rows below each supernode: its own terms below it and those its children pass up.
    rowStart.assign(supernodes + 1, 0);
    rows.clear();
    // A supernode's structure is that of its first column, whose count the column counts give.
    std::size_t structureTerms = 0;
    for (int s = 0; s < supernodes; ++s)
        structureTerms += static_cast<std::size_t>(counts[first[s]] - (first[s + 1] - first[s]));
    ReserveInHugePages(rows, structureTerms);
    PopulatePages(rows.data(), structureTerms * sizeof(Index));
    std::vector<Index> mark(n, -1);
    int maxFront = 0;
    for (int s = 0; s < supernodes; ++s) {
        const Index last = first[s + 1] - 1;
        const std::size_t begin = rows.size();
        auto take = [&](Index i) {
            if (i > last && mark[i] != s) {
                mark[i] = s;
                rows.push_back(i);
            }
        };
        for (Index j = first[s]; j <= last; ++j) {
            for (Index p = lowerStart[j]; p < lowerStart[j + 1]; ++p) take(lowerRow[p]);
        }
        for (Index c = headChild[s]; c != -1; c = nextChild[c]) {
            for (Index p = rowStart[c]; p < rowStart[c + 1]; ++p) take(rows[p]);
        }
        std::sort(rows.begin() + begin, rows.end());
        rowStart[s + 1] = static_cast<Index>(rows.size());
        const int64_t columns = first[s + 1] - first[s];
        const int64_t frontSize = columns + (rowStart[s + 1] - rowStart[s]);
        maxFront = std::max<int>(maxFront, static_cast<int>(frontSize));
    }
    analysis.maxFront = maxFront;
}

}  // namespace vh::linalg
