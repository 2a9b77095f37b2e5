/*
 * Supplies the mouse tools for placing, scaling and modifying pictures and the two commands that
 * start them. An import links the new picture at the back, so it is g_pictures.front(), and
 * StartPlacingPicture remembers the interrupted mode until PlaceClick sets the picture down or
 * EndPlacing drops it. Both then return to Modify Pictures if that was the interrupted mode.
 * RegisterPictureTools has to run before these modes have tools, and it also sets the mode numbers
 * the rest compares with.
 */
#include "framework/picturetools/picture_modes.h"

#include <algorithm>
#include <optional>

#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_flag_table.h"
#include "framework/app/view_mouse.h"
#include "framework/document/drawing_document.h"
#include "framework/page/auto_fit_page.h"
#include "framework/pictures/picture_drawing.h"
#include "framework/pictures/picture_geometry.h"
#include "framework/pictures/picture_import.h"
#include "framework/pictures/picture_list.h"
#include "framework/picturetools/modify_pictures_dialog.h"
#include "framework/picturetools/scale_picture_dialog.h"
#include "platform/ui/window.h"

namespace vh::framework {

namespace {

PictureModeNumbers g_pictureModes;

// Whether the back-most picture of the list waits for its placing click.
bool g_picturePending = false;

void ShowPictures() {
    ShowViewFlag(ActiveViewFlags().SharedObjects().pictures);
}

// Removes the waiting picture if the first entry is still an unplaced picture; the marker or a
// placed picture in that position is left alone.
void DropPendingPicture() {
    if (!g_picturePending) return;
    g_picturePending = false;
    if (!g_pictures.empty() && !g_pictures.front().IsMarker() && !g_pictures.front().placed)
        g_pictures.erase(g_pictures.begin());
    InvalidateAllPictures();
}

// The interrupted mode after placing: Modify Pictures comes back with its dialog.
void ReturnToModeBeforePicture() {
    const int saved = g_modeBeforePicture;
    // Cleared before anything else runs, so the remembered mode is used once.
    g_modeBeforePicture = kModeNone;
    if (saved == g_pictureModes.modify) {
        ShowModifyPicturesAgain();
        return;
    }
    g_currentMode = saved;
    SetViewCursor(IDC_ARROW);
}

// Sets the waiting picture at the pointer's world position. The work is complete on the button
// press, so the capture and drag flags are dropped straight away.
void PlaceClick(unsigned) {
    if (!g_picturePending || g_pictures.empty() || g_pictures.front().IsMarker()) return;
    g_picturePending = false;
    PlacePictureAt(g_pictures.front(), g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
    ActiveDocument().modified = 1;
    vh::ReleaseCapture();
    g_mouseCaptured = 0;
    g_dragActive = 0;
    ReturnToModeBeforePicture();
    // Index 0 is the picture just placed, since it was linked at the back.
    FitPageAfterPictureChange(0);
    InvalidateAllPictures();
}

// Ending the placing drops the picture. Modify Pictures comes back with its dialog; any other
// interrupted tool is ended as well, so that nothing of it stays behind.
bool EndPlacing() {
    DropPendingPicture();
    const int saved = g_modeBeforePicture;
    g_modeBeforePicture = kModeNone;
    if (saved == g_pictureModes.modify) {
        ShowModifyPicturesAgain();
        return true;
    }
    // The interrupted tool was suspended without its end function being called, so that call is
    // made here.
    if (const ModeTool* tool = FindModeTool(saved); saved != kModeNone && tool && tool->end) tool->end();
    return false;
}

void ModifyClick(unsigned) {
    const int index = FindPictureAt(g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
    // A click that hits no picture selects the marker's row.
    SelectModifyPicturesRow(RowOfPictureIndex(index >= 0 ? index : DrawingMarkerIndex()));
    vh::ReleaseCapture();
    g_mouseCaptured = 0;
    g_dragActive = 0;
}

}  // namespace

const PictureModeNumbers& PictureModes() {
    return g_pictureModes;
}

// An index outside the list, such as the -1 of an unset scale target, does nothing.
void FitPageAfterPictureChange(int index) {
    if (index < 0 || index >= static_cast<int>(g_pictures.size())) return;
    const PictureObject& p = g_pictures[static_cast<std::size_t>(index)];
    // The corners may be stored in either order: x1 = 8 and x2 = 3 give the range 3 to 8.
    const float box[4] = {std::min(p.x1, p.x2), std::min(p.y1, p.y2), std::max(p.x1, p.x2),
                          std::max(p.y1, p.y2)};
    AutoFitPageToObjects(box);
}

void StartPlacingPicture() {
    // A second import during placing keeps the mode saved by the first. Saving again would store
    // the placing mode itself, and the way back to Modify Pictures would be lost.
    if (g_currentMode != g_pictureModes.place) {
        g_modeBeforePicture = g_currentMode;
        g_currentMode = g_pictureModes.place;
    }
    g_picturePending = true;
    ShowPictures();
}

void ImportPictureCommand() {
    std::optional<PictureObject> picture = ImportPictureFile(g_viewWindow, std::string(), 0, false);
    // Leaving the file dialog without a picture keeps the one that is still waiting.
    if (!picture) return;
    // A picture still waiting for its click gives way to the new one.
    if (g_currentMode == g_pictureModes.place && g_picturePending) {
        g_picturePending = false;
        if (!g_pictures.empty() && !g_pictures.front().IsMarker() && !g_pictures.front().placed)
            g_pictures.erase(g_pictures.begin());
    }
    if (!LinkPictureAtBack(std::move(*picture))) return;
    StartPlacingPicture();
    ActiveDocument().modified = 1;
}

// Works as a switch: during a picture mode it ends that mode and opens nothing.
void ModifyPicturesCommand() {
    const int mode = g_currentMode;
    const PictureModeNumbers& m = g_pictureModes;
    if (mode == m.place || mode == m.scale || mode == m.scaleReady || mode == m.modify) {
        EndModeAndReleaseCapture();
        return;
    }
    const int shown[] = {ActiveViewFlags().SharedObjects().pictures};
    if (!ChooseToolMode(m.modify, shown, 1)) return;
    // The mode is already on at this point, so it is ended again if its dialog cannot be made.
    if (!OpenModifyPicturesDialog()) EndModeAndReleaseCapture();
}

void RegisterPictureTools(const PictureModeNumbers& modes) {
    g_pictureModes = modes;
    ModeTool place;
    place.promptId = modes.placePrompt;
    place.buttonDown = PlaceClick;
    place.end = EndPlacing;
    RegisterModeTool(modes.place, std::move(place));

    ModeTool modify;
    modify.promptId = modes.modifyPrompt;
    modify.cursor = kCursorSelectObject;
    modify.buttonDown = ModifyClick;
    // Ending the mode from outside counts as Cancel; false reports that no other mode took over.
    modify.end = [] {
        CancelModifyPictures();
        return false;
    };
    RegisterModeTool(modes.modify, std::move(modify));

    for (const int mode : {modes.scale, modes.scaleReady}) {
        ModeTool scale;
        scale.promptId = mode == modes.scale ? modes.scalePrompt : modes.scaleReadyPrompt;
        scale.cursor = mode == modes.scale ? IDC_CROSS : IDC_ARROW;
        // Clicks are taken before both points are set; afterwards the tool has no click handler,
        // so the points stay put until Define.
        if (mode == modes.scale)
            scale.buttonDown = [](unsigned) {
                ScalePictureClick(g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
            };
        scale.end = [] { return CloseScalePicture(); };
        RegisterModeTool(mode, std::move(scale));
    }
}

}  // namespace vh::framework
