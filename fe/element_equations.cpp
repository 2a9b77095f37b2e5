#include "fe/element_equations.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>

#include "linalg/huge_pages.h"
#include "linalg/skyline.h"

namespace vh::fe {

bool ElementEquationTable::Build(const int32_t* firstElementSlots, std::size_t elementStrideBytes,
                                 int elementCount, const EquationNumbering& numbering,
                                 std::span<const int> fields, int nodeSlots) {
    order_ = 0;
    equations_ = {};
    if (nodeSlots < 1 || nodeSlots > kNodeSlots) return false;
    uint8_t seen = 0;
    for (const int f : fields) {
        if (f < 0 || f >= kNodeFields || (seen & FieldBit(f)) != 0) return false;
        seen |= FieldBit(f);
    }
    const int order = nodeSlots * static_cast<int>(fields.size());
    const auto nodeCount = static_cast<int64_t>(numbering.nodes.size());
    try {
        linalg::AssignInHugePages(equations_, static_cast<std::size_t>(std::max(elementCount, 0)) * order,
                                  int32_t{-1});
    } catch (const std::bad_alloc&) {
        equations_ = {};
        return false;
    }
    const auto* record = reinterpret_cast<const unsigned char*>(firstElementSlots);
    for (int e = 0; e < elementCount; ++e, record += elementStrideBytes) {
        const auto* slots = reinterpret_cast<const int32_t*>(record);
        int32_t* out = equations_.data() + static_cast<std::size_t>(e) * order;
        for (int k = 0; k < nodeSlots; ++k) {
            if (slots[k] < 1 || slots[k] > nodeCount) continue;
            const NodeDofRecord& node = numbering.nodes[slots[k] - 1];
            for (std::size_t f = 0; f < fields.size(); ++f)
                out[k * fields.size() + f] = node.equation[fields[f]];
        }
    }
    order_ = order;
    return true;
}

int64_t ComputeEquationSkylineAddresses(const ElementEquationTable& table, int equationCount,
                                        int32_t* diagonalAddresses) {
    if (equationCount < 1) return 0;
    const auto used = [&](int32_t e) { return e >= 0 && e < equationCount; };
    int32_t* height = diagonalAddresses;
    std::fill(height, height + equationCount, 0);
    for (int el = 0; el < table.ElementCount(); ++el) {
        const std::span<const int32_t> equations = table.Of(el);
        int32_t lowest = std::numeric_limits<int32_t>::max();
        for (const int32_t e : equations) {
            if (used(e)) lowest = std::min(lowest, e);
        }
        for (const int32_t e : equations) {
            if (used(e)) height[e] = std::max(height[e], e - lowest + 1);
        }
    }
    int64_t end = 0;
    for (int j = 0; j < equationCount; ++j) {
        end += height[j];
        if (end > std::numeric_limits<int32_t>::max()) return -1;
        diagonalAddresses[j] = static_cast<int32_t>(end - 1);
    }
    return end;
}

bool BuildEquationPattern(const ElementEquationTable& table, int equationCount,
                          std::vector<int32_t>& columnStart, std::vector<int32_t>& rows) {
    const ElementEquationTable* const tables[] = {&table};
    return BuildEquationPattern(tables, equationCount, columnStart, rows);
}

bool BuildEquationPattern(std::span<const ElementEquationTable* const> tables, int equationCount,
                          std::vector<int32_t>& columnStart, std::vector<int32_t>& rows) {
    const int n = std::max(equationCount, 0);
    const auto used = [&](int32_t e) { return e >= 0 && e < n; };
    // Elements are counted through the tables one after the other: element el of table t is
    // firstOf[t] + el.
    std::vector<int64_t> firstOf(tables.size() + 1, 0);
    for (std::size_t t = 0; t < tables.size(); ++t) firstOf[t + 1] = firstOf[t] + tables[t]->ElementCount();
    if (firstOf.back() > std::numeric_limits<int32_t>::max()) return false;
    const auto equationsOf = [&](int32_t element) {
        std::size_t t = 0;
        while (element >= firstOf[t + 1]) ++t;
        return tables[t]->Of(static_cast<int>(element - firstOf[t]));
    };
    // No column holds more pairs than the elements couple, so the row list is reserved once at that bound:
    // it never moves as it grows, and the part it does not fill is never touched.
    int64_t bound = 0;
    for (const ElementEquationTable* table : tables) {
        const int64_t order = table->Order();
        bound += table->ElementCount() * (order * (order + 1) / 2);
    }
    bound = std::min({bound, int64_t{n} * (n + 1) / 2, int64_t{std::numeric_limits<int32_t>::max()}});
    try {
        // The elements of each equation.
        std::vector<int32_t> start;
        linalg::AssignInHugePages(start, static_cast<std::size_t>(n) + 1, int32_t{0});
        for (std::size_t t = 0; t < tables.size(); ++t) {
            for (int el = 0; el < tables[t]->ElementCount(); ++el) {
                for (const int32_t e : tables[t]->Of(el)) {
                    if (used(e)) ++start[e + 1];
                }
            }
        }
        for (int j = 0; j < n; ++j) start[j + 1] += start[j];
        // Each equation's start moves to its end as its elements are placed, and back.
        std::vector<int32_t> elementsOf;
        linalg::AssignInHugePages(elementsOf, static_cast<std::size_t>(start[n]), int32_t{0});
        for (std::size_t t = 0; t < tables.size(); ++t) {
            for (int el = 0; el < tables[t]->ElementCount(); ++el) {
                for (const int32_t e : tables[t]->Of(el)) {
                    if (used(e)) elementsOf[start[e]++] = static_cast<int32_t>(firstOf[t] + el);
                }
            }
        }
        for (int j = n; j > 0; --j) start[j] = start[j - 1];
        start[0] = 0;
        // Equations j - 1 and j of the same elements (the unknowns of one node) couple the same equations,
        // so column j is column j - 1 and j itself. Such a run, a group, is coupled whole or not at all:
        // an element holding one of its equations holds them all, the first included. groupSize is a
        // group's size at its first equation and 0 at the others; a group lies within one element's
        // equations, 32 at most.
        std::vector<uint8_t> groupSize(static_cast<std::size_t>(n), 0);
        std::size_t mostElements = 0;
        for (int j = 0, first = 0; j < n; ++j) {
            const int32_t count = start[j + 1] - start[j];
            mostElements = std::max(mostElements, static_cast<std::size_t>(count));
            const bool follows = j > 0 && count > 0 && start[j] - start[j - 1] == count &&
                                 std::equal(elementsOf.begin() + start[j - 1], elementsOf.begin() + start[j],
                                            elementsOf.begin() + start[j]);
            if (follows) {
                ++groupSize[first];
            } else {
                first = j;
                groupSize[j] = 1;
            }
        }
        // The places of each element's equations that begin a group, a bit for each: a column looks at no
        // others, half an element's equations or fewer where a node has two unknowns.
        int largestOrder = 0;
        for (const ElementEquationTable* table : tables)
            largestOrder = std::max(largestOrder, table->Order());
        std::vector<uint32_t> groupFirstsOf(static_cast<std::size_t>(firstOf.back()), 0);
        for (std::size_t t = 0; t < tables.size(); ++t) {
            for (int el = 0; el < tables[t]->ElementCount(); ++el) {
                const std::span<const int32_t> equations = tables[t]->Of(el);
                uint32_t bits = 0;
                for (std::size_t k = 0; k < equations.size(); ++k) {
                    if (used(equations[k]) && groupSize[equations[k]] != 0) bits |= uint32_t{1} << k;
                }
                groupFirstsOf[static_cast<std::size_t>(firstOf[t] + el)] = bits;
            }
        }
        // Column j: every equation up to j that shares an element with it, found as the first equations of
        // their groups, sorted, each group written out up to j.
        std::vector<int32_t> mark, firsts(mostElements * static_cast<std::size_t>(largestOrder));
        linalg::AssignInHugePages(mark, static_cast<std::size_t>(n), int32_t{-1});
        linalg::AssignInHugePages(columnStart, static_cast<std::size_t>(n) + 1, int32_t{0});
        rows = {};
        linalg::ReserveInHugePages(rows, static_cast<std::size_t>(bound));
        for (int j = 0; j < n; ++j) {
            const std::size_t begin = rows.size();
            if (groupSize[j] == 0) {
                const auto previous = static_cast<std::size_t>(columnStart[j - 1]);
                rows.resize(begin + (begin - previous) + 1);
                std::copy(rows.begin() + static_cast<std::ptrdiff_t>(previous),
                          rows.begin() + static_cast<std::ptrdiff_t>(begin),
                          rows.begin() + static_cast<std::ptrdiff_t>(begin));
                rows.back() = j;
            } else {
                std::size_t found = 0;
                for (int32_t p = start[j]; p < start[j + 1]; ++p) {
                    const int32_t* equations = equationsOf(elementsOf[p]).data();
                    for (uint32_t bits = groupFirstsOf[static_cast<std::size_t>(elementsOf[p])]; bits != 0;
                         bits &= bits - 1) {
                        const int32_t i = equations[std::countr_zero(bits)];
                        if (i > j || mark[i] == j) continue;
                        mark[i] = j;
                        firsts[found++] = i;
                    }
                }
                std::sort(firsts.begin(), firsts.begin() + static_cast<std::ptrdiff_t>(found));
                for (std::size_t k = 0; k < found; ++k) {
                    const int32_t end = std::min(firsts[k] + groupSize[firsts[k]], j + 1);
                    for (int32_t i = firsts[k]; i < end; ++i) rows.push_back(i);
                }
            }
            if (rows.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
                columnStart = {};
                rows = {};
                return false;
            }
            columnStart[j + 1] = static_cast<int32_t>(rows.size());
        }
    } catch (const std::bad_alloc&) {
        columnStart = {};
        rows = {};
        return false;
    }
    return true;
}

void SetEquationCodes(const ElementEquationTable& table, std::span<const uint8_t> elementInUse,
                      std::span<const uint8_t> prescribed, std::span<int32_t> codes) {
    std::fill(codes.begin(), codes.end(), linalg::NODE_UNUSED);
    const auto count = static_cast<int64_t>(codes.size());
    const int elements = std::min<int>(table.ElementCount(), static_cast<int>(elementInUse.size()));
    for (int el = 0; el < elements; ++el) {
        if (elementInUse[el] == 0) continue;
        for (const int32_t e : table.Of(el)) {
            if (e >= 0 && e < count) codes[e] = linalg::NODE_FREE;
        }
    }
    const std::size_t marked = std::min(prescribed.size(), codes.size());
    for (std::size_t e = 0; e < marked; ++e) {
        if (prescribed[e] != 0 && codes[e] != linalg::NODE_UNUSED) codes[e] = linalg::NODE_PRESCRIBED;
    }
}

}  // namespace vh::fe
