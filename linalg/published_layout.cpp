/*
 * Packs the place of each term of a sparse matrix into one flat run of bytes, and reads such bytes
 * back in another process. Writer and reader both take the offsets from PartsOf and the range
 * check from PublishedLayoutBytes, so they agree on where each array begins. Read copies the
 * arrays, checks them and only then keeps them. After that Position turns a row and column into an
 * index, and Add applies it to the partner's values.
 */
#include "linalg/published_layout.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "linalg/sparse_symmetric_system.h"
#include "linalg/sparse_unsymmetric_system.h"
#include "linalg/upper_pattern.h"

namespace vh::linalg {

namespace {

constexpr uint32_t kLayoutMagic = 0x4C4D4856;  // "VHML"

// The head of the bytes; the column starts follow, then the rows, then the positions of the upper terms
// and those of their mirrors, each part on an 8-byte boundary.
struct LayoutHead {
    uint32_t magic;
    int32_t equationCount;
    uint64_t termCount;
    uint64_t valueCount;
    uint64_t reserved;
};

constexpr std::size_t Align8(std::size_t bytes) {
    return (bytes + 7) / 8 * 8;
}

struct Parts {
    std::size_t starts, rows, upper, lower, end;
};

// For n = 2 and 3 terms the head takes 32 bytes, so the starts begin at 32, the rows at 48 (12
// bytes padded to 16), the upper positions at 64 and the mirrors at 88, and the end is 112. The
// 64-bit parts need no padding.
Parts PartsOf(int n, std::size_t terms) {
    Parts p{};
    p.starts = Align8(sizeof(LayoutHead));
    p.rows = p.starts + Align8((static_cast<std::size_t>(n) + 1) * sizeof(int32_t));
    p.upper = p.rows + Align8(terms * sizeof(int32_t));
    p.lower = p.upper + terms * sizeof(int64_t);
    p.end = p.lower + terms * sizeof(int64_t);
    return p;
}

bool Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

template <class T>
void Put(std::span<std::byte> region, std::size_t at, const T* data, std::size_t count) {
    if (count > 0) std::memcpy(region.data() + at, data, count * sizeof(T));
}

bool Write(int n, const int32_t* columnStart, const int32_t* rows, std::size_t terms, std::size_t valueCount,
           bool mirrored, std::span<std::byte> region) {
    const std::size_t bytes = PublishedLayoutBytes(n, terms);
    // Tested before the first byte is written, so a refused region is left untouched.
    if (bytes == 0 || region.size() < bytes) return false;
    const Parts parts = PartsOf(n, terms);
    const LayoutHead head{kLayoutMagic, n, terms, valueCount, 0};
    std::memcpy(region.data(), &head, sizeof head);
    Put(region, parts.starts, columnStart, static_cast<std::size_t>(n) + 1);
    Put(region, parts.rows, rows, terms);
    // Upper term p lies at p; its mirror at TermCount() + p in the unsymmetric system, at p in the symmetric.
    std::vector<int64_t> positions(terms);
    for (std::size_t p = 0; p < terms; ++p) positions[p] = static_cast<int64_t>(p);
    Put(region, parts.upper, positions.data(), terms);
    // With 3 terms the upper positions are 0, 1, 2 and the mirrors become 3, 4, 5; unmirrored,
    // both parts hold the same numbers.
    if (mirrored) {
        for (int64_t& position : positions) position += static_cast<int64_t>(terms);
    }
    Put(region, parts.lower, positions.data(), terms);
    return true;
}

}  // namespace

std::size_t PublishedLayoutBytes(int equationCount, std::size_t termCount) {
    // The term count must fit int32_t because the column starts count up to it in 32 bits. A
    // result of 0 cannot be mistaken for a size, since even an empty layout has its head and one
    // start.
    if (equationCount < 0 || termCount > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return 0;
    return PartsOf(equationCount, termCount).end;
}

bool PublishLayout(const SparseUnsymmetricSystem& system, std::span<std::byte> region) {
    return Write(system.EquationCount(), system.ColumnStart().data(), system.Rows().data(),
                 system.TermCount(), system.ValueCount(), true, region);
}

bool PublishLayout(const SparseSymmetricSystem& system, std::span<std::byte> region) {
    return Write(system.EquationCount(), system.ColumnStart().data(), system.Rows().data(),
                 system.TermCount(), system.TermCount(), false, region);
}

bool PublishedLayout::Read(std::span<const std::byte> region, std::size_t valueCount, std::string* why) {
    *this = PublishedLayout();
    LayoutHead head{};
    if (region.size() < sizeof head) return Fail(why, "the layout is cut off before its head");
    // The tests below use this local copy, so the counts cannot change between being checked and
    // being used.
    std::memcpy(&head, region.data(), sizeof head);
    if (head.magic != kLayoutMagic) return Fail(why, "the bytes hold no matrix layout");
    const std::size_t bytes = PublishedLayoutBytes(head.equationCount, head.termCount);
    if (bytes == 0) return Fail(why, "the layout's counts are out of range");
    if (region.size() < bytes) return Fail(why, "the layout runs past its region");
    // Positions are later held below head.valueCount, so this bound keeps them inside the
    // partner's array as well.
    if (head.valueCount > valueCount) return Fail(why, "the layout names more values than the partner holds");
    const int n = head.equationCount;
    const std::size_t terms = head.termCount;
    const Parts parts = PartsOf(n, terms);
    std::vector<int32_t> columnStart, rows;
    std::vector<int64_t> upper, lower;
    try {
        columnStart.resize(static_cast<std::size_t>(n) + 1);
        rows.resize(terms);
        upper.resize(terms);
        lower.resize(terms);
    } catch (const std::bad_alloc&) {
        return Fail(why, "no memory for the layout");
    }
    // Copied out first: what is checked is what is used, whatever the writer does to the shared bytes.
    std::memcpy(columnStart.data(), region.data() + parts.starts, columnStart.size() * sizeof(int32_t));
    if (terms > 0) {
        std::memcpy(rows.data(), region.data() + parts.rows, terms * sizeof(int32_t));
        std::memcpy(upper.data(), region.data() + parts.upper, terms * sizeof(int64_t));
        std::memcpy(lower.data(), region.data() + parts.lower, terms * sizeof(int64_t));
    }
    if (!IsUpperPattern(n, columnStart, rows))
        return Fail(why, "the layout's pattern is not an upper triangle");
    const auto inside = [&](int64_t position) {
        return position >= 0 && static_cast<uint64_t>(position) < head.valueCount;
    };
    if (!std::all_of(upper.begin(), upper.end(), inside) || !std::all_of(lower.begin(), lower.end(), inside))
        return Fail(why, "a position of the layout lies outside the values");
    // Reached only once the checks have passed; until here the object is the empty one set at the
    // top, whose n_ of 0 makes Position refuse every term.
    n_ = n;
    valueCount_ = head.valueCount;
    columnStart_ = std::move(columnStart);
    rows_ = std::move(rows);
    upper_ = std::move(upper);
    lower_ = std::move(lower);
    return true;
}

int64_t PublishedLayout::Position(int row, int column) const {
    if (row < 0 || column < 0 || row >= n_ || column >= n_) return -1;
    // Only the upper triangle is searched: term (2, 0) is looked up as row 0 of column 2, and
    // lower_ then gives its mirror's place. The diagonal counts as upper.
    const bool below = row > column;
    const int64_t p = below ? UpperPosition(columnStart_, rows_, column, row)
                            : UpperPosition(columnStart_, rows_, row, column);
    if (p < 0) return -1;
    return below ? lower_[static_cast<std::size_t>(p)] : upper_[static_cast<std::size_t>(p)];
}

bool PublishedLayout::Add(int row, int column, double value, double* values) const {
    const int64_t position = Position(row, column);
    if (position < 0) return false;
    // In a symmetric layout (i, j) and (j, i) share one position, so adding both puts two
    // contributions into the same value.
    values[position] += value;
    return true;
}

}  // namespace vh::linalg
