#pragma once
// The seepage meanings of the boundary fields of nodes, edges and boundary functions.
#include <cstdint>

// Node boundary types; the list texts are strings kNodeBoundaryTypeTextBase + type.
constexpr int kBoundaryNone = 0;
constexpr int kBoundaryHead = 1;                // H
constexpr int kBoundaryNodalFlux = 2;           // Q
constexpr int kBoundaryUnitFlux = 3;            // q
constexpr int kBoundaryHeadNoOutflow = 4;       // H(Q=0)
constexpr int kBoundaryUnitFluxAtHead = 5;      // q(H=el)
constexpr int kBoundaryHeadByVolume = 6;        // H,v
constexpr int kBoundaryHeadByVolumeNoFlow = 7;  // H,v(Q=0)
constexpr int kBoundaryPressureZero = 8;        // H(P=0)
constexpr int kLastNodeBoundaryType = 8;
constexpr int kNodeBoundaryTypeTextBase = 320;

// The base kinds of the boundary functions ("H vs Time" ...) are strings kBoundaryFunctionKindTextBase +
// 0..3.
constexpr int kBoundaryFunctionKindTextBase = 360;
constexpr int kLastBoundaryFunctionType = 7;

// A boundary function type as its base type (1 H vs time, 2 Q vs time, 3 q vs time, 6 H vs volume) and the
// option that the dialogs show as a check box (types 4, 5 and 7).
struct SplitBoundaryFunctionType {
    int baseType;
    int option;  // 0 or 1
};

SplitBoundaryFunctionType SplitBoundaryFunctionTypeOf(int type);
// The inverse; an option on a base type that has none is ignored.
int JoinBoundaryFunctionType(int baseType, int option);

// String id of the base kind of a boundary function type (1-7), 0 for any other value.
int BoundaryFunctionKindTextId(int type);
// String id of a node boundary type (0-8), 0 for any other value.
int NodeBoundaryTypeTextId(int type);

// Head types take no modifier function.
bool IsHeadBoundaryType(int type);
// Unit-flux types live on element edges outside plan view.
bool IsUnitFluxBoundaryType(int type);
