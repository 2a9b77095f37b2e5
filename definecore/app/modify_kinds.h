#pragma once
// What Modify Objects selects in a DEFINE problem beside the shared drawing objects: flux sections, the
// infinite-element pole and the objects of the product's further tables, each with its rules for picking,
// marking, measuring and moving. A product with a mesh lays its nodes and elements over them
// (definecore/meshedit).
#include "framework/modify/object_kinds.h"

namespace vh::definecore {

// The DEFINE problem's own kinds for Modify Objects, installed in every program that links them (as the
// problem is the active document from the start).
vh::framework::ModifyObjectKinds DefineModifyObjectKinds();

// A new problem: nothing selected, Auto-Fit Page on.
void ResetModifySelectionState();

}  // namespace vh::definecore
