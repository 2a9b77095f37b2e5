#pragma once
// The records of a stress-shaped mesh product: what it keeps in the blocks of product fields of the
// shared node, element and side records, its material record, and its four kinds of function (shared
// function records with no fields of the product's). A fixture of the tests: it shows that a product
// whose records differ from the scalar-field products' builds on the shared DEFINE code alone.
#include <cstdint>

#include "definecore/problem/edge_record.h"
#include "definecore/problem/product_fields.h"
#include "definecore/problem/records.h"

namespace vh::stressfixture {

// The kinds of a node's X and Y condition.
constexpr std::uint8_t kNoAction = 0;
constexpr std::uint8_t kDisplacement = 1;
constexpr std::uint8_t kForce = 2;
constexpr std::uint8_t kSpring = 3;

// The pressure kinds of a side.
constexpr std::uint8_t kNoPressure = 0;
constexpr std::uint8_t kNormalTangentialStress = 1;
constexpr std::uint8_t kXYStress = 2;
constexpr std::uint8_t kFluidPressure = 3;

constexpr std::uint8_t kStructuralElement = 1;

struct StressNodeFields {
    float xAction = 0.0f;  // a displacement, a force or a spring constant by its type
    float yAction = 0.0f;
    std::uint8_t xType = kNoAction;
    std::uint8_t yType = kNoAction;
    std::uint8_t xFunction = 0;  // boundary function, 0 none
    std::uint8_t yFunction = 0;
    std::uint8_t fixedRotation = 0;
    std::uint8_t onStructuralElement = 0;
    std::uint8_t spare[2] = {};
};

struct StressElementFields {
    // 0 permanent; +n filled at load step n; -n excavated at load step n.
    std::int32_t fillStep = 0;
};

struct StressEdgeFields {
    float action1 = 0.0f;
    float action2 = 0.0f;
    std::uint8_t pressureType = kNoPressure;
    std::uint8_t function1 = 0;
    std::uint8_t function2 = 0;
    std::uint8_t structuralType = 0;
    float modulus = 0.0f;  // E
    float inertia = 0.0f;  // I
    float area = 0.0f;     // A
};

// The blocks are compared byte for byte: a layout with padding of its own would compare its junk. Each
// size is the sum of its fields' sizes.
static_assert(sizeof(StressNodeFields) == 2 * 4 + 8 * 1);
static_assert(sizeof(StressElementFields) == 4);
static_assert(sizeof(StressEdgeFields) == 2 * 4 + 4 * 1 + 3 * 4);
static_assert(sizeof(StressNodeFields) == vh::definecore::NodeFields::kBytes);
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

constexpr int kMaterialModels = 8;  // 1 Linear-Elastic to 8 Slip Surface; 0 none
constexpr std::uint8_t kEffectiveParameters = 1;
constexpr std::uint8_t kTotalParameters = 2;
constexpr int kMaterialParameters = 13;

struct StressMaterial {
    std::uint8_t number = 0;
    std::uint8_t model = 0;
    std::uint8_t parameterType = kEffectiveParameters;
    std::uint8_t bFunction = 0;  // B-Coefficient
    std::uint8_t aFunction = 0;  // A-Coefficient
    std::uint8_t hFunction = 0;  // H-Modulus
    float verticalUnitLoad = 0.0f;
    float ko = 0.0f;
    float horizontalUnitLoad = 0.0f;
    float parameters[kMaterialParameters] = {};
    std::uint32_t colour = 0;

    friend bool operator==(const StressMaterial&, const StressMaterial&) = default;
};

// The function kinds, each with its own table.
constexpr int kBCoefficientFunctions = 1;
constexpr int kACoefficientFunctions = 2;
constexpr int kHModulusFunctions = 3;
constexpr int kBoundaryFunctions = 4;
// A boundary function gives the value of one kind of condition.
constexpr int kBoundaryFunctionKinds = 11;

}  // namespace vh::stressfixture
