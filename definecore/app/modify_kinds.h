#pragma once
// What Modify Objects selects in a DEFINE problem beside the shared drawing objects: the objects of the
// product's further tables, with their rules for picking, marking, measuring and moving. A product with a
// mesh lays its flux sections, its infinite-element pole, its nodes and its elements over them
// (definecore/meshedit).
#include "framework/modify/object_kinds.h"

namespace vh::definecore {

// The DEFINE problem's own kinds for Modify Objects, installed in every program that links them (as the
// problem is the active document from the start).
vh::framework::ModifyObjectKinds DefineModifyObjectKinds();

// A new problem: nothing selected, Auto-Fit Page on.
void ResetModifySelectionState();

}  // namespace vh::definecore
