#include "definecore/attributes/drawing_repaint.h"

#include "definecore/problem/framework_names.h"
#include "framework/document/drawing_generation.h"
#include "framework/page/view_surface.h"
#include "platform/ui/message_queue.h"

namespace vh::definecore {

void RepaintDrawing() {
    NoteDrawingChanged();
    // Work on another thread (Verify/Sort) does not reach the windows: the interface thread repaints
    // the view when it takes the problem back.
    if (!vh::IsInterfaceThread()) return;
    if (vh::framework::PageView* view = vh::framework::CurrentPageView()) view->Invalidate(true);
}

}  // namespace vh::definecore
