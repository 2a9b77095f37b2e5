/*
 * Creates, copies and finds the stress part that a problem holds through its general product
 * pointer. A dynamic cast decides whether that part is the stress program's; StressPart creates
 * one where the cast fails, while FindStressPart only looks.
 */
#include "stress/define/problem/stress_tables.h"

#include "definecore/problem/material_colours.h"
#include "framework/page/engineering_units.h"

namespace vh::stress {

std::unique_ptr<vh::definecore::ProductTables> StressTables::Clone() const {
    // The copy constructor carries every member, so a member added to the class is cloned without
    // a change here.
    return std::make_unique<StressTables>(*this);
}

std::vector<int> StressTables::MaterialNumbers() const {
    std::vector<int> numbers;
    // Slots can be unused, marked by number 0, and are skipped; the numbers come out in slot
    // order.
    for (const StressMaterial& m : materials.Slots()) {
        if (m.number != 0) numbers.push_back(m.number);
    }
    return numbers;
}

bool StressTables::MaterialIsActive(int number) const {
    // A number not in the table counts as inactive, just like a material of no model.
    const StressMaterial* m = materials.Find(number);
    return m != nullptr && m->model != kNoModel;
}

StressMaterial NewStressMaterial(int number) {
    StressMaterial m;
    // Stored in one byte, so the number must be 1 to 255; 256 would wrap to 0, the mark of an
    // unused slot.
    m.number = static_cast<std::uint8_t>(number);
    m.colour = vh::definecore::DefaultMaterialColour(number);
    return m;
}

std::unique_ptr<StressTables> NewStressTables(int engineeringUnits, float previousUnitWeight) {
    auto tables = std::make_unique<StressTables>();
    tables->settings = DefaultStressSettings(engineeringUnits, previousUnitWeight);
    tables->materials.Slots().push_back(NewStressMaterial(1));
    return tables;
}

StressTables& StressPart(vh::definecore::ProblemState& problem) {
    auto* part = dynamic_cast<StressTables*>(problem.tables.product.get());
    if (part == nullptr) {
        // Another product's part is discarded here, so pointers into it do not survive this call.
        problem.tables.product.reset(NewStressTables(vh::framework::kUnitsMetres));
        part = static_cast<StressTables*>(problem.tables.product.get());
    }
    return *part;
}

const StressTables* FindStressPart(const vh::definecore::ProblemState& problem) {
    return dynamic_cast<const StressTables*>(problem.tables.product.get());
}

StressTables* FindStressPart(vh::definecore::ProblemState& problem) {
    return dynamic_cast<StressTables*>(problem.tables.product.get());
}

}  // namespace vh::stress
