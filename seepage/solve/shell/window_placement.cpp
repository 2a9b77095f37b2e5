/*
 * Works out where the solver's window and its master's stand side by side. PlaceNextToMaster does
 * the horizontal arithmetic on plain numbers; WindowBesideMaster feeds it the real windows, hands
 * the master's move back through the partner block and fits the solver's window to the desktop.
 */
#include "seepage/solve/shell/window_placement.h"

#include <algorithm>

namespace vh::seepage {

MasterPlacement PlaceNextToMaster(int screenWidth, const ScreenBox& master, int panelWidth) {
    MasterPlacement p;
    ScreenBox m = master;
    const int roomRight = screenWidth - m.right;
    // Equal room on both sides goes to the right.
    if (roomRight >= m.left) {
        if (roomRight < panelWidth) {
            // Screen 1920, master 400 to 1300, panel 700: the master moves to 320, ends at 1220,
            // and the panel just fits.
            const int left = std::max(0, screenWidth - panelWidth - m.Width());
            p.moveMaster = true;
            p.masterLeft = left;
            p.masterTop = m.top;
            m.right = left + m.Width();
            m.left = left;
        }
        p.solverLeft = m.right;
        p.solverTop = m.top;
    } else {
        if (m.left < panelWidth) {
            // The screen's right edge limits the move, so solverLeft can come out negative;
            // WindowBesideMaster clamps it.
            const int left = std::min(panelWidth, screenWidth - m.Width());
            p.moveMaster = true;
            p.masterLeft = left;
            p.masterTop = m.top;
            m.right = left + m.Width();
            m.left = left;
        }
        p.solverLeft = m.left - panelWidth;
        p.solverTop = m.top;
    }
    return p;
}

vh::Rect WindowBesideMaster(vh::solvecore::PartnerWindow& master, vh::Size own, const vh::Rect& desktop) {
    const MasterPlacement place = PlaceNextToMaster(
        desktop.Width(), ScreenBox{master.left, master.top, master.right, master.bottom}, own.cx);
    master.moveMaster = place.moveMaster ? 1 : 0;
    master.masterLeft = place.masterLeft;
    master.masterTop = place.masterTop;
    // Capping the size first keeps the upper bounds below from falling under the lower ones, which
    // std::clamp does not allow.
    const int width = std::min(own.cx, desktop.Width()), height = std::min(own.cy, desktop.Height());
    const int left = std::clamp(place.solverLeft, desktop.left, desktop.right - width);
    const int top = std::clamp(place.solverTop, desktop.top, desktop.bottom - height);
    return vh::Rect{left, top, left + width, top + height};
}

}  // namespace vh::seepage
