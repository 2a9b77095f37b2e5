/*
 * Translates seepage boundary type numbers into a base type with an option, into string ids and
 * into yes/no answers about their family. The functions keep no state, and numbers outside the
 * known range get a neutral answer instead of an error.
 */
#include "seepage/datafile/boundary_kinds.h"

SplitBoundaryFunctionType SplitBoundaryFunctionTypeOf(int type) {
    switch (type) {
        case 4:
            return {1, 1};
        case 5:
            return {3, 1};
        case 7:
            return {6, 1};
        // Types without an option, and unknown numbers, pass through unchanged.
        default:
            return {type, 0};
    }
}

int JoinBoundaryFunctionType(int baseType, int option) {
    if (option != 1) return baseType;
    switch (baseType) {
        case 1:
            return 4;
        case 3:
            return 5;
        case 6:
            return 7;
        default:
            return baseType;
    }
}

int BoundaryFunctionKindTextId(int type) {
    // Splitting first gives a type with the option its base's text: type 5 splits into base 3 and
    // yields 360 + 2 = 362.
    switch (SplitBoundaryFunctionTypeOf(type).baseType) {
        case 1:
            return kBoundaryFunctionKindTextBase;
        case 2:
            return kBoundaryFunctionKindTextBase + 1;
        case 3:
            return kBoundaryFunctionKindTextBase + 2;
        case 6:
            return kBoundaryFunctionKindTextBase + 3;
        default:
            return 0;
    }
}

int NodeBoundaryTypeTextId(int type) {
    if (type < kBoundaryNone || type > kLastNodeBoundaryType) return 0;
    // Type 8, the last one, gives 320 + 8 = 328.
    return kNodeBoundaryTypeTextBase + type;
}

bool IsHeadBoundaryType(int type) {
    return type == kBoundaryHead || type == kBoundaryHeadNoOutflow || type == kBoundaryHeadByVolume ||
           type == kBoundaryHeadByVolumeNoFlow || type == kBoundaryPressureZero;
}

bool IsUnitFluxBoundaryType(int type) {
    return type == kBoundaryUnitFlux || type == kBoundaryUnitFluxAtHead;
}
