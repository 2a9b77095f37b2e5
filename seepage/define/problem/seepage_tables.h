#pragma once
// The seepage product's tables of a problem, held by the problem beside the shared tables and copied
// and replaced with them.
#include <memory>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "definecore/problem/product_tables.h"
#include "framework/document/problem_table.h"
#include "seepage/define/problem/seepage_records.h"

namespace vh::seepage {

class SeepageTables : public vh::definecore::ProductTables {
  public:
    vh::framework::ProblemTable<MaterialRecord> materials{vh::framework::kMaxByteCountedSlots};

    std::unique_ptr<vh::definecore::ProductTables> Clone() const override;
    std::vector<int> MaterialNumbers() const override;
    // Elements take part when their material has a conductivity function.
    bool MaterialIsActive(int number) const override;
};

// The tables of a new problem: material 1 alone, isotropic, in its default colour. Null after "Not enough
// memory available.".
std::unique_ptr<vh::definecore::ProductTables> NewSeepageTables();

// The seepage tables of the running problem. A problem reset without the seepage product (its shared
// tables emptied directly) gets empty ones on first use.
SeepageTables& ProblemSeepageTables();
// The seepage tables of a problem, made empty for one that holds none.
SeepageTables& SeepagePart(vh::definecore::ProblemState& problem);
vh::framework::ProblemTable<MaterialRecord>& SeepageMaterials();

}  // namespace vh::seepage
