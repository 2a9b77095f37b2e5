#pragma once
// The seepage boundary conditions: the kinds a node (or, for unit fluxes, an element side) carries and
// the types of boundary functions. A node or side that names a boundary function takes the function's
// type as its kind, so types 1-7 are also kinds 1-7.
#include <cstdint>

constexpr int kBoundaryNone = 0;                 // "(none)"
constexpr int kBoundaryHead = 1;                 // "H"
constexpr int kBoundaryNodalFlux = 2;            // "Q"
constexpr int kBoundaryUnitFlux = 3;             // "q"
constexpr int kBoundaryHeadNoOutflow = 4;        // "H(Q=0)"
constexpr int kBoundaryUnitFluxElevation = 5;    // "q(H=el)"
constexpr int kBoundaryHeadVolume = 6;           // "H,v"
constexpr int kBoundaryHeadVolumeNoOutflow = 7;  // "H,v(Q=0)"
constexpr int kBoundaryZeroPressure = 8;         // "H(P=0)": no value and no function
constexpr int kBoundaryKindCount = 9;

// Review settings of a node boundary: "(none)", "elevation", "max.pressure" (strings 329-331).
constexpr int kReviewNone = 0;
constexpr int kReviewElevation = 1;
constexpr int kReviewMaxPressure = 2;

// String id of a kind's name, 0 for a kind outside 0-8.
int BoundaryKindNameId(int kind);

// Unit fluxes lie on element sides outside plan view.
bool IsUnitFluxKind(int kind);

// What the function editor shows for a boundary-function type 1-7: its base kind ("H vs Time",
// "H vs Volume", "Q vs Time", "q vs Time": strings 360-363) and whether the type's option is set.
struct BoundaryFunctionTypeView {
    int baseKindNameId = 0;
    bool optionSet = false;
};

// False for a type outside 1-7 (the view is then left empty).
bool DescribeBoundaryFunctionType(int type, BoundaryFunctionTypeView& view);
