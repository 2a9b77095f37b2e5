#include "seepage/solve/shell/window_placement.h"

#include <algorithm>

namespace vh::seepage {

MasterPlacement PlaceNextToMaster(int screenWidth, const ScreenBox& master, int panelWidth) {
    MasterPlacement p;
    ScreenBox m = master;
    const int roomRight = screenWidth - m.right;
    if (roomRight >= m.left) {
        if (roomRight < panelWidth) {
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

}  // namespace vh::seepage
