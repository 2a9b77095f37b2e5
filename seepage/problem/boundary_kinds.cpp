/*
 * Maps boundary kinds and boundary-function types to the string ids the display shows, and tells
 * unit fluxes from the other kinds. Kind names have consecutive ids in the order of the kinds, so
 * their lookup is a sum, while function types are matched case by case.
 */
#include "seepage/problem/boundary_kinds.h"

namespace {

constexpr int kFirstKindNameString = 320;
constexpr int kHeadVersusTimeString = 360;
constexpr int kHeadVersusVolumeString = 361;
constexpr int kNodalFluxVersusTimeString = 362;
constexpr int kUnitFluxVersusTimeString = 363;

}  // namespace

int BoundaryKindNameId(int kind) {
    // Kind 4 gives 320 + 4 = 324; -1 and 9 are out of range and give 0.
    return kind >= 0 && kind < kBoundaryKindCount ? kFirstKindNameString + kind : 0;
}

bool IsUnitFluxKind(int kind) {
    return kind == kBoundaryUnitFlux || kind == kBoundaryUnitFluxElevation;
}

bool DescribeBoundaryFunctionType(int type, BoundaryFunctionTypeView& view) {
    switch (type) {
        case kBoundaryHead:
            view = {kHeadVersusTimeString, false};
            return true;
        case kBoundaryNodalFlux:
            view = {kNodalFluxVersusTimeString, false};
            return true;
        case kBoundaryUnitFlux:
            view = {kUnitFluxVersusTimeString, false};
            return true;
        case kBoundaryHeadNoOutflow:
            // Type 4 shares string 360 with type 1 and differs from it by the option alone.
            view = {kHeadVersusTimeString, true};
            return true;
        case kBoundaryUnitFluxElevation:
            view = {kUnitFluxVersusTimeString, true};
            return true;
        case kBoundaryHeadVolume:
            view = {kHeadVersusVolumeString, false};
            return true;
        case kBoundaryHeadVolumeNoOutflow:
            view = {kHeadVersusVolumeString, true};
            return true;
        default:
            view = {};
            return false;
    }
}
