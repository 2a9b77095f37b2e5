#pragma once
// The master solver's matrix in a shared block, for the partner of a coupled run to add its terms into:
// the master publishes its system's layout in one region and gives a second region of as many values as
// its system holds, which the partner writes through the layout and the master then takes into its own
// values. The partner checks the whole layout before it writes anything. Partner and master touch the
// values region in turns (the coupled run's turn gate): the partner writes during its turn, the master
// takes the terms after it.
#include <string>
#include <string_view>
#include <vector>

#include "linalg/published_layout.h"
#include "linalg/sparse_unsymmetric_system.h"
#include "platform/ipc/shared_block.h"

namespace vh::solvecore {

constexpr std::string_view kMatrixLayoutRegion = "matrix-layout";
constexpr std::string_view kMatrixValuesRegion = "matrix-values";

// The two regions a block needs to share the system (to add to the block's other regions).
std::vector<SharedRegionSpec> SharedMatrixRegions(const linalg::SparseUnsymmetricSystem& system);

// The master: writes the system's layout into the block and clears the values region. false when the
// block lacks the regions or they are too small for the system.
bool PublishSharedMatrix(SharedBlock& block, const linalg::SparseUnsymmetricSystem& system);

// The master: adds what the partner wrote into the system's values and clears the region for the next
// round. false when the block's values region does not match the system.
bool TakePartnerTerms(SharedBlock& block, linalg::SparseUnsymmetricSystem& system);

// The partner's side of the block.
class SharedMatrixWriter {
  public:
    // Reads and checks the master's layout; false with the reason in `why` (nothing may then be written).
    bool Attach(const SharedBlock& block, std::string* why = nullptr);
    // Adds value to term (row, column) of the master's matrix; false, and nothing written, when the layout
    // has no such term or the writer is not attached.
    bool Add(int row, int column, double value) const;
    const linalg::PublishedLayout& Layout() const { return layout_; }

  private:
    linalg::PublishedLayout layout_;
    double* values_ = nullptr;
};

}  // namespace vh::solvecore
