/*
 * Builds, copies and finds the transport part that a problem holds through its generic product
 * pointer. TransportPart creates a part on demand and so needs a problem it can change, while
 * FindTransportPart just looks and may give nullptr.
 */
#include "transport/define/problem/transport_tables.h"

#include "definecore/problem/material_colours.h"

namespace vh::transport {

std::unique_ptr<vh::definecore::ProductTables> TransportTables::Clone() const {
    // The copy constructor duplicates the tables and settings together, so a member added to the
    // class is copied without a change here.
    return std::make_unique<TransportTables>(*this);
}

std::vector<int> TransportTables::MaterialNumbers() const {
    std::vector<int> numbers;
    for (const TransportMaterialRecord& m : materials.Slots()) {
        if (m.number != 0) numbers.push_back(m.number);
    }
    return numbers;
}

bool TransportTables::MaterialIsActive(int number) const {
    const TransportMaterialRecord* m = materials.Find(number);
    return m != nullptr && m->seepageFunction != 0;
}

TransportMaterialRecord NewTransportMaterial(int number) {
    TransportMaterialRecord m;
    // The number is stored in one byte, so it must lie in 1 to 255; 0 marks an unused slot.
    m.number = static_cast<std::uint8_t>(number);
    m.colour = vh::definecore::DefaultMaterialColour(number);
    return m;
}

std::unique_ptr<TransportTables> NewTransportTables(int engineeringUnits) {
    auto tables = std::make_unique<TransportTables>();
    tables->settings = DefaultTransportSettings(engineeringUnits);
    tables->materials.Slots().push_back(NewTransportMaterial(1));
    return tables;
}

TransportTables& TransportPart(vh::definecore::ProblemState& problem, int engineeringUnits) {
    // The cast gives nullptr both for an empty pointer and for another product's tables; in the
    // second case the reset below destroys those tables, and references into them with it.
    auto* part = dynamic_cast<TransportTables*>(problem.tables.product.get());
    if (part == nullptr) {
        problem.tables.product.reset(NewTransportTables(engineeringUnits));
        part = static_cast<TransportTables*>(problem.tables.product.get());
    }
    return *part;
}

const TransportTables* FindTransportPart(const vh::definecore::ProblemState& problem) {
    return dynamic_cast<const TransportTables*>(problem.tables.product.get());
}

}  // namespace vh::transport
