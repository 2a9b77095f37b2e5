#pragma once
// The transport conditions of nodes and element sides in the shared scalar-field layout
// (definecore/scalarfield/scalar_fields.h): a node's boundary action is its boundary value, its exit
// review the layout's review byte, its initial concentration the layout's second value and its
// initial-condition type the layout's initial-type byte; a side's unit mass flux qm is the side's value.
#include <cstdint>

#include "definecore/problem/records.h"
#include "definecore/scalarfield/scalar_fields.h"

namespace vh::transport {

// Node boundary types; for a node with a boundary function the type is the function's kind.
constexpr int kTransportNoBoundary = 0;
constexpr int kTransportConcentration = 1;            // C
constexpr int kTransportNodalMassFlux = 2;            // Qm
constexpr int kTransportUnitMassFlux = 3;             // qm: lives on the element sides outside the plan view
constexpr int kTransportSourceConcentration = 4;      // Cs
constexpr int kTransportOlderExitNoDispersion = 5;    // older files only: Qm with exit review Qd=0
constexpr int kTransportOlderExitDispersion = 6;      // older files only: Qm with exit review Qd>0
constexpr int kTransportConcentrationNoFlowTime = 7;  // C vs Time, if Qw = 0 then Qm = 0
constexpr int kTransportConcentrationMass = 8;        // C vs Mass
constexpr int kTransportConcentrationNoFlowMass = 9;  // C vs Mass, if Qw = 0 then Qm = 0
constexpr int kTransportLargestBoundaryType = 9;
// Exit reviews.
constexpr int kTransportNoExitReview = 0;
constexpr int kTransportExitDispersion = 1;    // Qd>0
constexpr int kTransportExitNoDispersion = 2;  // Qd=0
constexpr int kTransportLargestExitReview = 2;
// Initial-condition types.
constexpr int kTransportNoInitialCondition = 0;
constexpr int kTransportInitialConcentration = 1;  // C
constexpr int kTransportLargestInitialType = 1;

// The boundary-function kinds: every boundary type but 5 and 6.
constexpr bool IsTransportBoundaryFunctionKind(int kind) {
    return (kind >= 1 && kind <= 4) || (kind >= 7 && kind <= 9);
}
// An exit review is allowed with Qm, qm and Cs only.
constexpr bool TransportTypeTakesExitReview(int type) {
    return type >= kTransportNodalMassFlux && type <= kTransportSourceConcentration;
}

using vh::definecore::ScalarFields;

inline std::uint8_t& ExitReview(vh::definecore::NodeRecord& node) {
    return ScalarFields(node).review;
}
inline std::uint8_t ExitReview(const vh::definecore::NodeRecord& node) {
    return ScalarFields(node).review;
}
inline float& InitialConcentration(vh::definecore::NodeRecord& node) {
    return ScalarFields(node).concentration;
}
inline float InitialConcentration(const vh::definecore::NodeRecord& node) {
    return ScalarFields(node).concentration;
}
inline std::uint8_t& InitialConditionType(vh::definecore::NodeRecord& node) {
    return ScalarFields(node).initialType;
}
inline std::uint8_t InitialConditionType(const vh::definecore::NodeRecord& node) {
    return ScalarFields(node).initialType;
}

}  // namespace vh::transport
