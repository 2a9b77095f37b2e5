#pragma once
#include "platform/gdi/geometry.h"
#include "solvecore/partner_questions.h"

namespace vh::seepage {
// Where the solver's window goes when a master program started it: beside the master, on the side with
// more room, moving the master when even that side is too narrow.

struct ScreenBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
};

struct MasterPlacement {
    bool moveMaster = false;
    int masterLeft = 0, masterTop = 0;  // the master's new top-left corner when moved
    int solverLeft = 0, solverTop = 0;  // the solver window's top-left corner
};

MasterPlacement PlaceNextToMaster(int screenWidth, const ScreenBox& master, int panelWidth);

// The solver's window of size `own` beside the master's window that the master gave through the block, on
// `desktop` whole; where the master is to go to make room is written into `master`.
vh::Rect WindowBesideMaster(vh::solvecore::PartnerWindow& master, vh::Size own, const vh::Rect& desktop);

}  // namespace vh::seepage
