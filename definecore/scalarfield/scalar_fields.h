#pragma once
// The boundary fields of the products whose mesh carries one scalar field (the seepage head, the
// temperature, the concentration): a node holds a kind, a value and its functions; a side holds a unit
// flux with its functions. They live in the product fields of the shared records (product_fields.h).
#include <cstdint>

#include "definecore/problem/edge_record.h"
#include "definecore/problem/records.h"

namespace vh::definecore {

struct ScalarNodeFields {
    float boundaryValue;
    float concentration;
    std::uint8_t boundaryType;      // 0-8, the product's node boundary kinds
    std::uint8_t boundaryFunction;  // number in the boundary-function table, 0 none
    std::uint8_t modifierFunction;  // number in the modifier-function table, 0 none
    std::uint8_t review;
    std::uint8_t initialType;  // the initial condition's kind, 0 none; its value is `concentration`
    std::uint8_t spare[3];     // named so that the block holds no padding
};

struct ScalarEdgeFields {
    float value;  // unit flux q across the side
    std::int32_t hasBoundary;
    std::uint8_t boundaryFunction;
    std::uint8_t modifierFunction;
    std::uint8_t spare[2];  // named so that the block holds no padding
};

inline ScalarNodeFields& ScalarFields(NodeRecord& node) {
    return FieldsOf<ScalarNodeFields>(node.fields);
}
inline const ScalarNodeFields& ScalarFields(const NodeRecord& node) {
    return FieldsOf<ScalarNodeFields>(node.fields);
}
inline ScalarEdgeFields& ScalarFields(EdgeRecord& edge) {
    return FieldsOf<ScalarEdgeFields>(edge.fields);
}
inline const ScalarEdgeFields& ScalarFields(const EdgeRecord& edge) {
    return FieldsOf<ScalarEdgeFields>(edge.fields);
}

}  // namespace vh::definecore
