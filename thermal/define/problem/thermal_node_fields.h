#pragma once
// The thermal conditions of nodes and element sides in the shared scalar-field layout
// (definecore/scalarfield/scalar_fields.h): a node's boundary action is its boundary value, its initial
// temperature the layout's second value and its initial-condition type the layout's initial-type byte; a
// side's unit flux q is the side's value.
#include <cstdint>

#include "definecore/problem/records.h"
#include "definecore/scalarfield/scalar_fields.h"

namespace vh::thermal {

// Node boundary types.
constexpr int kThermalNoBoundary = 0;
constexpr int kThermalTemperatureBoundary = 1;  // T
constexpr int kThermalNodalFluxBoundary = 2;    // Q
constexpr int kThermalUnitFluxBoundary = 3;     // q: lives on the element sides outside the plan view
constexpr int kThermalLargestBoundaryType = 3;
// Initial-condition types.
constexpr int kThermalNoInitialCondition = 0;
constexpr int kThermalInitialTemperature = 1;  // T
constexpr int kThermalLargestInitialType = 1;

using vh::definecore::ScalarFields;

inline float& InitialTemperature(vh::definecore::NodeRecord& node) {
    return ScalarFields(node).concentration;
}
inline float InitialTemperature(const vh::definecore::NodeRecord& node) {
    return ScalarFields(node).concentration;
}
inline std::uint8_t& InitialConditionType(vh::definecore::NodeRecord& node) {
    return ScalarFields(node).initialType;
}
inline std::uint8_t InitialConditionType(const vh::definecore::NodeRecord& node) {
    return ScalarFields(node).initialType;
}

}  // namespace vh::thermal
