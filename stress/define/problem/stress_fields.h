#pragma once
// What the stress program keeps in the product blocks of the shared node, element and side records
// (definecore/problem/product_fields.h): a node's X and Y conditions and its fixed rotation, an element's
// fill or excavation step, a side's pressure and its structural element (stress_side_fields.h).
#include <cstdint>

#include "definecore/problem/edge_record.h"
#include "definecore/problem/product_fields.h"
#include "definecore/problem/records.h"
#include "stress/files/stress_problem_codes.h"
#include "stress/files/stress_side_fields.h"

namespace vh::stress {

struct StressNodeFields {
    float xAction = 0.0f;  // a displacement, a force or a spring constant by its type; 0 under a function
    float yAction = 0.0f;
    std::uint8_t xType = kNoNodeCondition;
    std::uint8_t yType = kNoNodeCondition;
    std::uint8_t xFunction = 0;  // boundary function, 0 none
    std::uint8_t yFunction = 0;
    std::uint8_t fixedRotation = 0;        // corner nodes of structural elements only
    std::uint8_t onStructuralElement = 0;  // scratch, recomputed by the checks that need it
    std::uint8_t spare[2] = {};
};

struct StressElementFields {
    // 0 permanent; +n filled at load step n; -n excavated at load step n.
    std::int32_t fillStep = 0;
};

// The blocks are compared byte for byte: each layout is the sum of its fields, without padding.
static_assert(sizeof(StressNodeFields) == 2 * 4 + 8 * 1);
static_assert(sizeof(StressElementFields) == 4);
static_assert(sizeof(StressEdgeFields) == 2 * 4 + 4 * 1 + 3 * 4);
static_assert(sizeof(StressNodeFields) == vh::definecore::NodeFields::kBytes);
static_assert(sizeof(StressElementFields) == vh::definecore::ElementFields::kBytes);
static_assert(sizeof(StressEdgeFields) == vh::definecore::EdgeFields::kBytes);

inline StressNodeFields& Stress(vh::definecore::NodeRecord& node) {
    return vh::definecore::FieldsOf<StressNodeFields>(node.fields);
}
inline const StressNodeFields& Stress(const vh::definecore::NodeRecord& node) {
    return vh::definecore::FieldsOf<StressNodeFields>(node.fields);
}
inline StressElementFields& Stress(vh::definecore::ElementRecord& element) {
    return vh::definecore::FieldsOf<StressElementFields>(element.fields);
}
inline const StressElementFields& Stress(const vh::definecore::ElementRecord& element) {
    return vh::definecore::FieldsOf<StressElementFields>(element.fields);
}
inline StressEdgeFields& Stress(vh::definecore::EdgeRecord& side) {
    return vh::definecore::FieldsOf<StressEdgeFields>(side.fields);
}
inline const StressEdgeFields& Stress(const vh::definecore::EdgeRecord& side) {
    return vh::definecore::FieldsOf<StressEdgeFields>(side.fields);
}

}  // namespace vh::stress
