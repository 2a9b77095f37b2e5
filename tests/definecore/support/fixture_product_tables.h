#pragma once
// The product tables of a made-up mesh product for the tests of the shared DEFINE code: a material
// table whose records say whether their elements take part in the analysis, and the boundary fields of
// the scalar-field products with unit fluxes of kinds 3 and 5. A test installs their traits so that a
// new problem gets the tables and the mesh code follows the fields' rules, or fills the running
// problem's tables directly.
#include <cstdint>
#include <memory>
#include <vector>

#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"
#include "definecore/problem/product_tables.h"
#include "definecore/scalarfield/scalar_field_rules.h"
#include "framework/document/problem_table.h"

namespace vh::definecore::fixture {

struct FixtureMaterial {
    std::uint8_t number = 0;
    std::uint8_t active = 0;
    std::uint32_t colour = 0;
};

class FixtureTables : public ProductTables {
  public:
    vh::framework::ProblemTable<FixtureMaterial> materials{vh::framework::kMaxByteCountedSlots};

    std::unique_ptr<ProductTables> Clone() const override { return std::make_unique<FixtureTables>(*this); }
    std::vector<int> MaterialNumbers() const override {
        std::vector<int> numbers;
        for (const FixtureMaterial& m : materials.Slots())
            if (m.number != 0) numbers.push_back(m.number);
        return numbers;
    }
    bool MaterialIsActive(int number) const override {
        const FixtureMaterial* m = number != 0 ? materials.Find(number) : nullptr;
        return m && m->active != 0;
    }
};

// Material 1 alone, not yet active.
inline std::unique_ptr<ProductTables> NewFixtureTables() {
    auto tables = std::make_unique<FixtureTables>();
    tables->materials.Append(FixtureMaterial{1, 0, DefaultMaterialColour(1)});
    return tables;
}

// Traits that make the fixture tables for every new problem, with the scalar fields' rules.
class FixtureTraits : public MeshDefineTraits {
  public:
    int MakeProductTables(ClonedPart<ProductTables>& tables) override {
        tables.reset(NewFixtureTables());
        return 1;
    }
    const MeshFieldRules& FieldRules() const override {
        static const ScalarFieldRules rules({[](int kind) { return kind == 3 || kind == 5; }, nullptr, true});
        return rules;
    }
    vh::framework::DrawingViewFlags DrawingFileViewFlags() const override {
        constexpr int kFixtureViewFlagCount = 14;
        static std::int32_t flags[kFixtureViewFlagCount + 1] = {};
        return {flags, kFixtureViewFlagCount, {}};
    }
};

// Fixture traits for the whole test run.
inline FixtureTraits& SharedFixtureTraits() {
    static FixtureTraits traits;
    return traits;
}

// The fixture tables of the running problem, made empty when the problem holds none.
inline FixtureTables& Tables() {
    if (auto* tables = dynamic_cast<FixtureTables*>(g_problem.tables.product.get())) return *tables;
    g_problem.tables.product.reset(std::make_unique<FixtureTables>());
    return static_cast<FixtureTables&>(*g_problem.tables.product.get());
}

}  // namespace vh::definecore::fixture
