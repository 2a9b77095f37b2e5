/*
 * Creates, finds and copies the thermal part that a problem holds through its base class
 * ProductTables. ThermalPart creates a part when needed, FindThermalPart only looks, and both use
 * a dynamic cast to tell the thermal part from another product's.
 */
#include "thermal/define/problem/thermal_tables.h"

#include "definecore/problem/material_colours.h"

namespace vh::thermal {

std::unique_ptr<vh::definecore::ProductTables> ThermalTables::Clone() const {
    return std::make_unique<ThermalTables>(*this);
}

std::vector<int> ThermalTables::MaterialNumbers() const {
    std::vector<int> numbers;
    for (const ThermalMaterial& m : materials.Slots()) {
        // Number 0 marks a free slot, such as those left when the table grows to a higher material
        // number.
        if (m.number != 0) numbers.push_back(m.number);
    }
    return numbers;
}

bool ThermalTables::MaterialIsActive(int number) const {
    const ThermalMaterial* m = materials.Find(number);
    return m != nullptr && m->conductivityFunction != 0;
}

ThermalMaterial NewThermalMaterial(int number) {
    ThermalMaterial m;
    // The number is kept in a byte and 0 means free, so it must lie in 1 to 255.
    m.number = static_cast<std::uint8_t>(number);
    m.colour = vh::definecore::DefaultMaterialColour(number);
    return m;
}

std::unique_ptr<ThermalTables> NewThermalTables(int engineeringUnits) {
    auto tables = std::make_unique<ThermalTables>();
    tables->settings = DefaultThermalSettings(engineeringUnits);
    tables->materials.Slots().push_back(NewThermalMaterial(1));
    return tables;
}

ThermalTables& ThermalPart(vh::definecore::ProblemState& problem, int engineeringUnits) {
    auto* part = dynamic_cast<ThermalTables*>(problem.tables.product.get());
    // The units matter only here; an existing part keeps its settings whatever units are passed.
    // Another product's part is replaced.
    if (part == nullptr) {
        problem.tables.product.reset(NewThermalTables(engineeringUnits));
        part = static_cast<ThermalTables*>(problem.tables.product.get());
    }
    return *part;
}

const ThermalTables* FindThermalPart(const vh::definecore::ProblemState& problem) {
    return dynamic_cast<const ThermalTables*>(problem.tables.product.get());
}

}  // namespace vh::thermal
