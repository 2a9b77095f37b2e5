#pragma once
// The seepage boundary conditions, in one table that the DEFINE program, the data file and the solver
// share: the kinds a node (or, for unit fluxes, an element side) carries and the types of boundary
// functions. A node or side that names a boundary function takes the function's type as its kind, so
// types 1-7 are also kinds 1-7.

namespace vh::seepage {

inline constexpr int kBoundaryNone = 0;                 // "(none)"
inline constexpr int kBoundaryHead = 1;                 // "H"
inline constexpr int kBoundaryNodalFlux = 2;            // "Q"
inline constexpr int kBoundaryUnitFlux = 3;             // "q"
inline constexpr int kBoundaryHeadNoOutflow = 4;        // "H(Q=0)"
inline constexpr int kBoundaryUnitFluxElevation = 5;    // "q(H=el)"
inline constexpr int kBoundaryHeadVolume = 6;           // "H,v"
inline constexpr int kBoundaryHeadVolumeNoOutflow = 7;  // "H,v(Q=0)"
inline constexpr int kBoundaryZeroPressure = 8;         // "H(P=0)": no value and no function
inline constexpr int kBoundaryKindCount = 9;
inline constexpr int kLastBoundaryFunctionType = 7;

// Review settings of a node boundary: "(none)", "elevation", "max.pressure" (strings 329-331).
inline constexpr int kReviewNone = 0;
inline constexpr int kReviewElevation = 1;
inline constexpr int kReviewMaxPressure = 2;

// The base kinds a boundary function is edited and stored as (strings 360-363, in the order the
// function editor lists them).
inline constexpr int kHeadVersusTimeString = 360;
inline constexpr int kHeadVersusVolumeString = 361;
inline constexpr int kNodalFluxVersusTimeString = 362;
inline constexpr int kUnitFluxVersusTimeString = 363;

struct BoundaryKind {
    int nameStringId;     // the list text of the kind
    bool head;            // gives the node a head: takes no modifier function
    bool unitFlux;        // lies on element sides outside plan view
    int functionBase;     // as a boundary-function type: the base type the data file stores (0: none) ...
    bool functionOption;  // ... and whether its option is set
};

inline constexpr BoundaryKind kBoundaryKinds[kBoundaryKindCount] = {
    {320, false, false, 0, false},  // (none)
    {321, true, false, 1, false},   // H: H vs Time
    {322, false, false, 2, false},  // Q: Q vs Time
    {323, false, true, 3, false},   // q: q vs Time
    {324, true, false, 1, true},    // H(Q=0): H vs Time, "if H < elevation, Q = 0"
    {325, false, true, 3, true},    // q(H=el): q vs Time, "if q > Ksat, H = elev."
    {326, true, false, 6, false},   // H,v: H vs Volume
    {327, true, false, 6, true},    // H,v(Q=0): H vs Volume, "if H < elevation, Q = 0"
    {328, true, false, 0, false},   // H(P=0)
};

constexpr bool IsBoundaryKind(int kind) {
    return kind >= 0 && kind < kBoundaryKindCount;
}

constexpr bool IsBoundaryFunctionType(int type) {
    return type >= 1 && type <= kLastBoundaryFunctionType;
}

// String id of a kind's name, 0 for a kind outside 0-8.
constexpr int BoundaryKindNameId(int kind) {
    return IsBoundaryKind(kind) ? kBoundaryKinds[kind].nameStringId : 0;
}

constexpr bool IsHeadKind(int kind) {
    return IsBoundaryKind(kind) && kBoundaryKinds[kind].head;
}

constexpr bool IsUnitFluxKind(int kind) {
    return IsBoundaryKind(kind) && kBoundaryKinds[kind].unitFlux;
}

// Kinds whose boundary function runs against the volume that passed the node rather than time.
constexpr bool IsVolumeKind(int kind) {
    return kind == kBoundaryHeadVolume || kind == kBoundaryHeadVolumeNoOutflow;
}

// A boundary-function type as the data file stores it: its base type (1 H vs time, 2 Q vs time, 3 q vs
// time, 6 H vs volume) and the option the dialogs show as a check box (types 4, 5 and 7). A value
// outside 1-7 stays itself without an option.
struct SplitBoundaryFunctionType {
    int baseType;
    int option;  // 0 or 1
};

constexpr SplitBoundaryFunctionType SplitBoundaryFunctionTypeOf(int type) {
    if (!IsBoundaryFunctionType(type)) return {type, 0};
    return {kBoundaryKinds[type].functionBase, kBoundaryKinds[type].functionOption ? 1 : 0};
}

// The inverse; an option on a base type that has none is ignored.
constexpr int JoinBoundaryFunctionType(int baseType, int option) {
    for (int type = 1; type <= kLastBoundaryFunctionType; ++type) {
        const BoundaryKind& k = kBoundaryKinds[type];
        if (k.functionBase == baseType && k.functionOption == (option == 1)) return type;
    }
    return baseType;
}

// String id of the base kind of a boundary-function type (1-7), 0 for any other value.
constexpr int BoundaryFunctionBaseNameId(int type) {
    switch (SplitBoundaryFunctionTypeOf(type).baseType) {
        case 1:
            return IsBoundaryFunctionType(type) ? kHeadVersusTimeString : 0;
        case 2:
            return IsBoundaryFunctionType(type) ? kNodalFluxVersusTimeString : 0;
        case 3:
            return IsBoundaryFunctionType(type) ? kUnitFluxVersusTimeString : 0;
        case 6:
            return IsBoundaryFunctionType(type) ? kHeadVersusVolumeString : 0;
        default:
            return 0;
    }
}

}  // namespace vh::seepage
