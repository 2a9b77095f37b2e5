/*
 * Holds the one installed set of hooks and resets the selection; picking, bounds and marks read
 * the hooks through OwnObjectKinds.
 */
#include "framework/modify/object_kinds.h"

#include <cmath>
#include <utility>

#include "framework/modify/selection_state.h"

namespace vh::framework {

namespace {

// Built on the first call, so a program can install its kinds even during static initialisation,
// whatever the order of the source files.
ModifyObjectKinds& Kinds() {
    static ModifyObjectKinds kinds;
    return kinds;
}

double Manhattan(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) + std::fabs(ay - by);
}

}  // namespace

void ObjectPick::SetNearerEnd(double x, double y, float x1, float y1, float x2, float y2) {
    const bool first = Manhattan(x, y, x1, y1) < Manhattan(x, y, x2, y2);
    SetReference(first ? x1 : x2, first ? y1 : y2);
}

void SetModifyObjectKinds(ModifyObjectKinds kinds) {
    Kinds() = std::move(kinds);
}

const ModifyObjectKinds& OwnObjectKinds() {
    return Kinds();
}

void ResetModifySelection() {
    g_modifySelection = ModifySelectionState{};
}

}  // namespace vh::framework
