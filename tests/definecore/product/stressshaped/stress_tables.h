#pragma once
// The stress-shaped product's own tables beside the shared ones: its materials.
#include <memory>
#include <vector>

#include "definecore/problem/product_tables.h"
#include "framework/document/problem_table.h"
#include "tests/definecore/product/stressshaped/stress_fields.h"

namespace vh::stressfixture {

class StressTables : public vh::definecore::ProductTables {
  public:
    vh::framework::ProblemTable<StressMaterial> materials{vh::framework::kMaxByteCountedSlots};

    std::unique_ptr<vh::definecore::ProductTables> Clone() const override;
    std::vector<int> MaterialNumbers() const override;
    // A material of no model ("none") leaves its elements out of the analysis.
    bool MaterialIsActive(int number) const override;
};

// A new problem's tables: material 1, linear-elastic with effective parameters, in its default colour.
std::unique_ptr<vh::definecore::ProductTables> NewStressTables();

// The running problem's tables; null when the problem holds another product's.
StressTables* ActiveStressTables();

}  // namespace vh::stressfixture
