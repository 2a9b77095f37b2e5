/*
 * Carries matrix terms from the partner to the master through two regions of a shared block. The
 * master sizes the regions and publishes its layout; the partner attaches and adds terms by row
 * and column; the master then adds them to its system and zeroes the region. Nothing here locks,
 * so the two sides must keep to their turns.
 */
#include "solvecore/shared_matrix.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace vh::solvecore {

namespace {

double* ValuesRegion(const SharedBlock& block, std::size_t& count) {
    std::size_t bytes = 0;
    void* region = block.Region(kMatrixValuesRegion, 0, &bytes);
    // The count is in whole doubles, rounded down: 8004 bytes give 1000 values.
    count = bytes / sizeof(double);
    return static_cast<double*>(region);
}

}  // namespace

std::vector<SharedRegionSpec> SharedMatrixRegions(const linalg::SparseUnsymmetricSystem& system) {
    return {{std::string(kMatrixLayoutRegion),
             linalg::PublishedLayoutBytes(system.EquationCount(), system.TermCount())},
            {std::string(kMatrixValuesRegion), system.ValueCount() * sizeof(double)}};
}

bool PublishSharedMatrix(SharedBlock& block, const linalg::SparseUnsymmetricSystem& system) {
    std::size_t layoutBytes = 0, valueCount = 0;
    void* layout = block.Region(kMatrixLayoutRegion, 0, &layoutBytes);
    double* values = ValuesRegion(block, valueCount);
    if (!layout || !values || valueCount < system.ValueCount()) return false;
    if (!linalg::PublishLayout(system, std::span(static_cast<std::byte*>(layout), layoutBytes))) return false;
    // TakePartnerTerms adds whatever it finds here, so the region must start at zero or old
    // contents would enter the matrix.
    std::fill_n(values, valueCount, 0.0);
    return true;
}

bool TakePartnerTerms(SharedBlock& block, linalg::SparseUnsymmetricSystem& system) {
    std::size_t valueCount = 0;
    double* shared = ValuesRegion(block, valueCount);
    if (!shared || valueCount < system.ValueCount()) return false;
    double* values = system.Values();
    for (std::size_t i = 0; i < system.ValueCount(); ++i) {
        values[i] += shared[i];
        // Each term is taken once: 5.0 with a shared 2.0 becomes 7.0, and a second call before the
        // partner writes again adds 0.
        shared[i] = 0;
    }
    return true;
}

bool SharedMatrixWriter::Attach(const SharedBlock& block, std::string* why) {
    // Dropped first, so that after a failed attach Add refuses instead of writing through the
    // pointer of an earlier block.
    values_ = nullptr;
    std::size_t layoutBytes = 0, valueCount = 0;
    const void* layout = block.Region(kMatrixLayoutRegion, 0, &layoutBytes);
    double* values = ValuesRegion(block, valueCount);
    if (!layout || !values) {
        layout_ = {};
        if (why) *why = "the block holds no shared matrix";
        return false;
    }
    if (!layout_.Read(std::span(static_cast<const std::byte*>(layout), layoutBytes), valueCount, why))
        return false;
    values_ = values;
    return true;
}

bool SharedMatrixWriter::Add(int row, int column, double value) const {
    return values_ && layout_.Add(row, column, value, values_);
}

}  // namespace vh::solvecore
