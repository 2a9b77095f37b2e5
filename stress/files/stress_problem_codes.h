#pragma once
// The codes a stress problem is made of, the same in the DEFINE program's records, the data file, the
// solver and the display: soil models, parameter types, the kinds of function, the boundary kinds of a
// boundary function, the types of a node's X and Y condition and of a side's pressure.
#include <cstdint>

namespace vh::stress {

// Soil models; 0 is none (the element takes no part in the analysis).
constexpr int kNoModel = 0;
constexpr int kLinearElastic = 1;
constexpr int kAnisotropicElastic = 2;
constexpr int kNonlinearElastic = 3;
constexpr int kElasticPlastic = 4;
constexpr int kStrainSoftening = 5;
constexpr int kCamClay = 6;
constexpr int kModifiedCamClay = 7;
constexpr int kSlipSurface = 8;
constexpr int kLargestModel = kSlipSurface;
constexpr int kMaterialParameters = 13;

// Whether a material's parameters are effective or total stress parameters.
constexpr int kEffectiveParameters = 1;
constexpr int kTotalParameters = 2;

// The four kinds of function, each in a table of its own.
constexpr int kBCoefficientFunction = 1;
constexpr int kACoefficientFunction = 2;
constexpr int kHModulusFunction = 3;
constexpr int kBoundaryFunction = 4;

// What a boundary function gives: the first six a node's X or Y condition, the others a side's.
enum StressBoundaryKind : int {
    kNodalXDisplacement = 1,
    kNodalYDisplacement,
    kNodalXForce,
    kNodalYForce,
    kNodalXSpring,
    kNodalYSpring,
    kEdgeXStress,
    kEdgeYStress,
    kEdgeNormalStress,
    kEdgeTangentialStress,
    kEdgeFluidElevation,
};
constexpr int kLargestBoundaryKind = kEdgeFluidElevation;

constexpr bool IsNodeBoundaryKind(int kind) {
    return kind >= kNodalXDisplacement && kind <= kNodalYSpring;
}
constexpr bool IsEdgeBoundaryKind(int kind) {
    return kind >= kEdgeXStress && kind <= kEdgeFluidElevation;
}
// Kinds 1, 3 and 5 act in x, 2, 4 and 6 in y.
constexpr bool IsXBoundaryKind(int kind) {
    return IsNodeBoundaryKind(kind) && kind % 2 == 1;
}
constexpr bool IsYBoundaryKind(int kind) {
    return IsNodeBoundaryKind(kind) && kind % 2 == 0;
}
constexpr bool IsSpringBoundaryKind(int kind) {
    return kind == kNodalXSpring || kind == kNodalYSpring;
}

// The type of a node's X or Y condition.
constexpr std::uint8_t kNoNodeCondition = 0;
constexpr std::uint8_t kDisplacementCondition = 1;
constexpr std::uint8_t kForceCondition = 2;
constexpr std::uint8_t kSpringCondition = 3;
constexpr int kLargestNodeCondition = kSpringCondition;

// The node type a boundary function of the kind gives: 1 for kinds 1 and 2, 2 for 3 and 4, 3 for 5 and 6,
// 0 for an edge kind.
constexpr int NodeTypeOfBoundaryKind(int kind) {
    return IsNodeBoundaryKind(kind) ? (kind + 1) / 2 : 0;
}

// The pressure type of a side.
constexpr std::uint8_t kNoPressure = 0;
constexpr std::uint8_t kNormalTangentialStress = 1;
constexpr std::uint8_t kXYStress = 2;
constexpr std::uint8_t kFluidPressure = 3;
constexpr int kLargestPressureType = kFluidPressure;

// A structural (beam) element along a side.
constexpr std::uint8_t kStructuralElement = 1;

// Material and function tables hold at most this many slots: their counts are a byte wide.
constexpr int kStressMaxByteSlots = 255;
// A node's row gives each of its function numbers two digits.
constexpr int kLargestNodeFunction = 99;

}  // namespace vh::stress
