/*
 * Deletes the selection under a wait cursor: the undo copy comes first so that it still holds the
 * objects about to go, and a failed mesh deletion skips the drawing objects but still restores the
 * cursor.
 */
#include "definecore/meshedit/object_delete.h"

#include "definecore/meshedit/mesh_delete.h"
#include "definecore/meshedit/undo_snapshot.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/mode_state.h"
#include "framework/modify/drawing_object_delete.h"
#include "platform/ui/messages.h"

namespace vh::definecore {

int DeleteSelectedObjects() {
    const int cursor = g_viewCursor;
    SetViewCursor(IDC_WAIT);
    TakeUndoSnapshot();
    DeleteSelectedPictures();
    const int done = DeleteSelectedMesh();
    if (done) DeleteSelectedDrawingObjects();
    SetViewCursor(cursor);
    return done;
}

}  // namespace vh::definecore
