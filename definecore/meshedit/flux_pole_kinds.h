#pragma once
// What Modify Objects selects of a mesh problem's flux sections and infinite-element pole, laid over the
// kinds every DEFINE problem has: a flux section is picked by its nearest segment after the sketch objects
// and marked after the pictures, before the product's further objects; the pole is picked and marked
// last, before the elements.
#include "framework/modify/object_kinds.h"

namespace vh::definecore {

// The kinds of `problemKinds` (the DEFINE problem's own, DefineModifyObjectKinds()) with the flux
// sections and the pole beside them.
vh::framework::ModifyObjectKinds WithFluxSectionAndPoleKinds(vh::framework::ModifyObjectKinds problemKinds);

}  // namespace vh::definecore
