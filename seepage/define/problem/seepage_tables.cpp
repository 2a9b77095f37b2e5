/*
 * Keeps the seepage tables and a function's estimate behind the shared code's base pointers and
 * gets them back by dynamic cast. Both can clone themselves, so the shared code can copy them
 * without knowing their type. When the expected type is not there, an estimate reads as zeros,
 * while the tables are replaced by empty ones.
 */
#include "seepage/define/problem/seepage_tables.h"

#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"

namespace vh::seepage {

namespace {

class EstimateFields : public vh::definecore::FunctionFields {
  public:
    explicit EstimateFields(const FunctionEstimate& estimate) : estimate(estimate) {}
    std::unique_ptr<vh::definecore::FunctionFields> Clone() const override {
        return std::make_unique<EstimateFields>(*this);
    }
    FunctionEstimate estimate;
};

}  // namespace

FunctionEstimate EstimateOf(const vh::definecore::FunctionRecord& function) {
    const auto* fields = dynamic_cast<const EstimateFields*>(function.productFields.get());
    return fields ? fields->estimate : FunctionEstimate{};
}

void SetEstimate(vh::definecore::FunctionRecord& function, const FunctionEstimate& estimate) {
    // An all-zero estimate is stored as no object at all; EstimateOf gives zeros for it either
    // way.
    if (estimate == FunctionEstimate{}) {
        function.productFields.reset();
        return;
    }
    function.productFields.reset(std::make_unique<EstimateFields>(estimate));
}

std::unique_ptr<vh::definecore::ProductTables> SeepageTables::Clone() const {
    return std::make_unique<SeepageTables>(*this);
}

std::vector<int> SeepageTables::MaterialNumbers() const {
    std::vector<int> numbers;
    for (const MaterialRecord& m : materials.Slots())
        if (m.number != 0) numbers.push_back(m.number);
    return numbers;
}

bool SeepageTables::MaterialIsActive(int number) const {
    // Number 0 is ruled out before the lookup, and a number without a record counts as inactive.
    const MaterialRecord* m = number != 0 ? materials.Find(number) : nullptr;
    return m && m->conductivityFunction != 0;
}

std::unique_ptr<vh::definecore::ProductTables> NewSeepageTables() {
    auto tables = std::make_unique<SeepageTables>();
    MaterialRecord first;
    first.conductivityRatio = 1.0f;
    first.colour = vh::definecore::DefaultMaterialColour(1);
    // The table is still empty here, so the record has to come back as material 1; any other
    // result gives up the whole set.
    if (tables->materials.Append(first) != 1) return nullptr;  // its message has been shown
    return tables;
}

SeepageTables& ProblemSeepageTables() {
    return SeepagePart(vh::definecore::g_problem);
}

SeepageTables& SeepagePart(vh::definecore::ProblemState& problem) {
    vh::definecore::ClonedPart<vh::definecore::ProductTables>& product = problem.tables.product;
    // Tables of another type fail this cast just as absent ones do, and are then replaced by empty
    // seepage tables.
    if (auto* tables = dynamic_cast<SeepageTables*>(product.get())) return *tables;
    product.reset(std::make_unique<SeepageTables>());
    return static_cast<SeepageTables&>(*product.get());
}

vh::framework::ProblemTable<MaterialRecord>& SeepageMaterials() {
    return ProblemSeepageTables().materials;
}

}  // namespace vh::seepage
