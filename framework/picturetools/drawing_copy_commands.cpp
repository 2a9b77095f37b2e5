/*
 * Joins the copy and export commands to the metafile functions. The whole drawing is sent at once
 * with a default area, while a rectangle needs a mode and the action that
 * InstallDrawingCopyActions sets for it, so that call must come before the user drags one.
 */
#include "framework/picturetools/drawing_copy_commands.h"

#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/metafile/drawing_export.h"
#include "framework/metafile/drawing_metafile.h"

namespace vh::framework {

namespace {

// The corners go in as dragged, start before end, and are not sorted.
MetafileWorldArea DraggedArea() {
    MetafileWorldArea area;
    area.dragged = true;
    area.corners[0] = g_dragStartWorld[0];
    area.corners[1] = g_dragStartWorld[1];
    area.corners[2] = g_dragEndWorld[0];
    area.corners[3] = g_dragEndWorld[1];
    return area;
}

}  // namespace

void InstallDrawingCopyActions() {
    // The area is built inside the action, so it reads the drag points when the action runs and
    // not at installation.
    SetSelectionRectangleAction(kModeCopySelection, [] { CopyAllToClipboard(DraggedArea()); });
    SetSelectionRectangleAction(kModeExportArea, [] { ExportDrawingToFile(DraggedArea()); });
}

void CopyAllCommand() {
    CopyAllToClipboard(MetafileWorldArea{});
}

void ExportCommand() {
    EndModeAndReleaseCapture();
    // The earlier mode has ended by now, so cancelling here does not bring it back.
    if (!ChooseExportFile(g_viewWindow)) return;
    if (!g_exportSettings.selectArea) {
        ExportDrawingToFile(MetafileWorldArea{});
        return;
    }
    // Nothing is written yet; the action set for this mode does the export once the rectangle is
    // there.
    ChooseTransientMode(kModeExportArea);
    SetViewCursor(IDC_CROSS);
}

}  // namespace vh::framework
