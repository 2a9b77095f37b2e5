/*
 * Brings a settings change to the screen: the axes are rebuilt first on request, so the view
 * invalidated afterwards draws the new ones.
 */
#include "framework/preferences/drawing_redraw.h"

#include "framework/app/mode_state.h"
#include "framework/axes/drawing_axes.h"
#include "framework/page/view_surface.h"

namespace vh::framework {

void RedrawChangedDrawing(bool rebuildAxes) {
    if (rebuildAxes) {
        SetViewCursor(IDC_WAIT);
        BuildDrawingAxes();
        SetViewCursor(IDC_ARROW);
    }
    if (PageView* view = CurrentPageView()) {
        view->Invalidate(true);
        view->MarkModified();
    }
}

}  // namespace vh::framework
