#include "definecore/attributes/drawing_repaint.h"

#include "definecore/problem/drawing_generation.h"
#include "framework/page/view_surface.h"

namespace vh::definecore {

void RepaintDrawing() {
    NoteDrawingChanged();
    if (vh::framework::PageView* view = vh::framework::CurrentPageView()) view->Invalidate(true);
}

}  // namespace vh::definecore
