/*
 * Runs the modeless dialog that lists the pictures and edits g_pictures directly while it is open.
 * Initialise copies the list and the modified flag into g_session; Cancel swaps the copy back, OK
 * drops it. Commands arrive in OnCommand, change g_pictures, refill the list box and select rows
 * again, after which SelectionChanged derives the button states, the frames and the picture to
 * scale. For placing and scaling the dialog is hidden, not closed, and ShowModifyPicturesAgain
 * brings it back. Rows run opposite to the vector: the last row is g_pictures.front(), the
 * back-most picture.
 */
#include "framework/picturetools/modify_pictures_dialog.h"

#include <algorithm>
#include <new>
#include <optional>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/document/drawing_document.h"
#include "framework/document/problem_table.h"
#include "framework/pictures/picture_drawing.h"
#include "framework/pictures/picture_geometry.h"
#include "framework/pictures/picture_import.h"
#include "framework/pictures/picture_list.h"
#include "framework/pictures/picture_scaling.h"
#include "framework/picturetools/picture_modes.h"
#include "framework/picturetools/scale_picture_dialog.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/dialog.h"

namespace vh::framework {

namespace {

constexpr int kPictureList = 240;
constexpr int kMoveButton = 5580;
constexpr int kUpButton = 5565;
constexpr int kDownButton = 5566;
constexpr int kScaleButton = 5579;
constexpr int kLinkButton = 5569;
constexpr int kDeleteButton = 242;
constexpr int kImportButton = 421;
constexpr int kSelectRowCommand = 3135;

// The order here is also the order of bottomLefts: NoteLayout fills that vector from this array
// and LayOut reads both with one index.
constexpr int kBottomButtons[] = {kScaleButton, kLinkButton, kDeleteButton, kImportButton, IDOK, IDCANCEL};
constexpr int kSideButtons[] = {kMoveButton, kUpButton, kDownButton};

// Where the template puts the controls: what a resize keeps.
struct ModifyPicturesLayout {
    int margin = 0;
    int gap = 0;
    int listTop = 0;
    vh::Size button;
    std::vector<int> bottomLefts;  // of kBottomButtons
};

// State of the one open dialog. The dialog pointer stays set while the dialog is hidden for
// placing or scaling, and null means that no session is running.
struct ModifyPicturesSession {
    vh::Dialog* dialog = nullptr;
    std::vector<PictureObject> backup;
    bool backedUp = false;  // false when the copy could not be made: Cancel then keeps the list
    // Goes back together with the list, so a cancelled session does not leave an unmodified
    // document marked as modified.
    std::int32_t backupModified = 0;
    ModifyPicturesLayout layout;
    // Set once the template's positions are noted; a WM_SIZE that comes earlier is ignored,
    // because LayOut would index an empty bottomLefts.
    bool laidOut = false;
};

ModifyPicturesSession g_session;

vh::Control* List(vh::Dialog& dialog) {
    return dialog.Item(kPictureList);
}

vh::Rect ItemRect(vh::Dialog& dialog, int id) {
    const vh::Control* c = dialog.Item(id);
    return c ? c->WindowRect() : vh::Rect{};
}

void MoveItem(vh::Dialog& dialog, int id, const vh::Rect& r) {
    if (vh::Control* c = dialog.Item(id)) c->Move(r);
}

// The list fills the dialog but for a column of Move, Up and Down at the right edge and the row of the
// other buttons at the bottom.
void LayOut(vh::Dialog& dialog, vh::Size client) {
    const ModifyPicturesLayout& l = g_session.layout;
    const int bw = l.button.cx, bh = l.button.cy;
    const int columnLeft = client.cx - l.margin - bw;
    for (std::size_t i = 0; i < std::size(kSideButtons); ++i) {
        const int top = l.listTop + static_cast<int>(i) * (bh + l.gap);
        MoveItem(dialog, kSideButtons[i], vh::Rect{columnLeft, top, columnLeft + bw, top + bh});
    }
    const int rowTop = client.cy - l.margin - bh;
    for (std::size_t i = 0; i < std::size(kBottomButtons); ++i) {
        const int left = l.bottomLefts[i];
        MoveItem(dialog, kBottomButtons[i], vh::Rect{left, rowTop, left + bw, rowTop + bh});
    }
    // In a very small dialog the column or the row can pass the list's own corner; the lower
    // limits keep the list at least one unit wide and high.
    const int right = std::max(l.margin + 1, columnLeft - l.gap);
    const int bottom = std::max(l.listTop + 1, rowTop - l.gap);
    MoveItem(dialog, kPictureList, vh::Rect{l.margin, l.listTop, right, bottom});
}

// Reads the template's positions before anything is moved. The margin is the list's left edge and
// the gap is the space between OK and Cancel, at least 1; LayOut uses that gap between the side
// buttons and around the list as well.
void NoteLayout(vh::Dialog& dialog) {
    ModifyPicturesLayout& l = g_session.layout;
    const vh::Rect list = ItemRect(dialog, kPictureList);
    const vh::Rect ok = ItemRect(dialog, IDOK);
    const vh::Rect cancel = ItemRect(dialog, IDCANCEL);
    l.margin = list.left;
    l.listTop = list.top;
    l.button = vh::Size{ok.Width(), ok.Height()};
    l.gap = std::max(1, cancel.left - ok.right);
    l.bottomLefts.clear();
    for (const int id : kBottomButtons) l.bottomLefts.push_back(ItemRect(dialog, id).left);
}

// Rebuilds the rows from g_pictures with drawing off, so the list does not flicker. The reset
// drops the selection too, which is why the callers select rows again afterwards.
void FillList(vh::Dialog& dialog) {
    vh::Control* list = List(dialog);
    if (!list) return;
    list->SetRedraw(false);
    list->ResetContent();
    for (int row = 0; row < static_cast<int>(g_pictures.size()); ++row)
        list->AddString(g_pictures[static_cast<std::size_t>(PictureIndexOfRow(row))].fileName);
    list->SetRedraw(true);
}

// The selected rows when they form one block: first and last row. False for none or a broken block.
bool SelectedBlock(vh::Dialog& dialog, int& first, int& last) {
    vh::Control* list = List(dialog);
    const std::vector<int> rows = list ? list->SelectedRows() : std::vector<int>{};
    if (rows.empty()) return false;
    first = *std::min_element(rows.begin(), rows.end());
    last = *std::max_element(rows.begin(), rows.end());
    // Rows 2, 3 and 4 give 4 - 2 + 1 = 3, equal to the count, so they are one block; rows 2 and 4
    // give 3 against a count of 2 and are refused.
    return last - first + 1 == static_cast<int>(rows.size());
}

// The buttons follow the list's selection, and so do the pictures' frames: a selected picture is framed.
// The back-most selected picture is the one Scale works on.
void SelectionChanged(vh::Dialog& dialog) {
    vh::Control* list = List(dialog);
    if (!list) return;
    const int markerRow = RowOfPictureIndex(DrawingMarkerIndex());
    int first = 0, last = 0;
    const bool block = SelectedBlock(dialog, first, last);
    const std::vector<int> rows = list->SelectedRows();
    const bool withMarker = std::find(rows.begin(), rows.end(), markerRow) != rows.end();
    // The marker may be moved within the order but not deleted, linked or scaled, so the other
    // buttons also require that its row is not selected.
    vh::EnableDlgItem(&dialog, kUpButton, block);
    vh::EnableDlgItem(&dialog, kDownButton, block);
    vh::EnableDlgItem(&dialog, kDeleteButton, block && !withMarker);
    const bool onePicture = rows.size() == 1 && !withMarker;
    vh::EnableDlgItem(&dialog, kLinkButton, onePicture);
    vh::EnableDlgItem(&dialog, kScaleButton, onePicture);

    bool changed = false;
    // Starts from no picture, so an empty selection or the marker alone leaves -1, which
    // StartScaling refuses.
    g_pictureScale.picture = -1;
    for (int row = 0; row < static_cast<int>(g_pictures.size()); ++row) {
        const int index = PictureIndexOfRow(row);
        PictureObject& picture = g_pictures[static_cast<std::size_t>(index)];
        if (picture.IsMarker()) continue;
        const bool selected = list->IsSelected(row);
        // Changes just the values 0 and 2; a picture with another selection value keeps it. The
        // changed flag saves a redraw when the frames already match the list.
        if (selected && picture.selection == 0) {
            picture.selection = 2;
            changed = true;
        } else if (!selected && picture.selection == 2) {
            picture.selection = 0;
            changed = true;
        }
        if (selected) g_pictureScale.picture = index;  // rows run toward the back
    }
    if (changed) InvalidateAllPictures();
}

// Replaces the selection by the rows first to last, then calls SelectionChanged once, so buttons,
// frames and scale target are worked out for the finished block and not for the steps between.
void SelectRows(vh::Dialog& dialog, int first, int last) {
    vh::Control* list = List(dialog);
    if (!list) return;
    // Row -1 addresses the whole list, as with LB_SETSEL.
    list->SetSel(-1, false);
    for (int row = first; row <= last; ++row) list->SetSel(row, true);
    SelectionChanged(dialog);
}

void SelectMarker(vh::Dialog& dialog) {
    const int row = RowOfPictureIndex(DrawingMarkerIndex());
    SelectRows(dialog, row, row);
}

// The rows of the pictures the dialog frames, or the marker when none is.
void SelectFramedRows(vh::Dialog& dialog) {
    vh::Control* list = List(dialog);
    if (!list) return;
    list->SetSel(-1, false);
    bool any = false;
    for (int row = 0; row < static_cast<int>(g_pictures.size()); ++row) {
        // Reads the frames from g_pictures, not from the list box, whose selection FillList has
        // just cleared. SelectionChanged must not run before this loop ends, since it would
        // unframe pictures whose rows are not selected yet.
        if (g_pictures[static_cast<std::size_t>(PictureIndexOfRow(row))].selection != 2) continue;
        list->SetSel(row, true);
        any = true;
    }
    if (!any) {
        SelectMarker(dialog);
        return;
    }
    SelectionChanged(dialog);
}

void PicturesChanged() {
    ActiveDocument().modified = 1;
    InvalidateAllPictures();
}

// Up (toward the front, the top of the list) and Down: the block moves one row and stays selected.
void MoveBlock(vh::Dialog& dialog, bool towardFront) {
    int first = 0, last = 0;
    if (!SelectedBlock(dialog, first, last)) return;
    // The higher row has the lower index, so the block's last row gives its back end. With 5
    // entries, rows 1 to 2 are indices 2 to 3.
    const int back = PictureIndexOfRow(last), front = PictureIndexOfRow(first);
    const bool moved =
        towardFront ? MovePicturesTowardFront(back, front) : MovePicturesTowardBack(back, front);
    // A move that is refused leaves the list, the selection and the modified flag as they were.
    if (!moved) return;
    const int step = towardFront ? -1 : 1;
    FillList(dialog);
    // The same pictures now sit one row further: rows 2 to 3 become 1 to 2 after Up and 3 to 4
    // after Down.
    SelectRows(dialog, first + step, last + step);
    PicturesChanged();
}

void DeleteBlock(vh::Dialog& dialog) {
    int first = 0, last = 0;
    if (!SelectedBlock(dialog, first, last)) return;
    const int back = PictureIndexOfRow(last), front = PictureIndexOfRow(first);
    // Checks the whole block before erasing, so a block that holds the marker is left complete
    // instead of being deleted in part.
    for (int i = back; i <= front; ++i) {
        if (g_pictures[static_cast<std::size_t>(i)].IsMarker()) return;
    }
    // The end of the range is exclusive, hence the + 1: back 1 and front 2 erase indices 1 and 2.
    g_pictures.erase(g_pictures.begin() + back, g_pictures.begin() + front + 1);
    FillList(dialog);
    // The old row numbers no longer fit, so the selection falls back to the marker, which also
    // resets the scale target to -1.
    SelectMarker(dialog);
    PicturesChanged();
}

// Hides the dialog and disables the frame window while a file is chosen, then hands over to the
// placing mode. If no picture comes back or it cannot be linked, the dialog is shown again at once
// and the list stays as it was.
void ImportPicture(vh::Dialog& dialog) {
    vh::ShowWindow(&dialog, false);
    if (g_frameWindow) vh::EnableWindow(g_frameWindow, false);
    std::optional<PictureObject> picture = ImportPictureFile(g_viewWindow, std::string(), 0, false);
    // Enabled again before the result is looked at, so the failing path does not leave the frame
    // window disabled.
    if (g_frameWindow) vh::EnableWindow(g_frameWindow, true);
    if (!picture || !LinkPictureAtBack(std::move(*picture))) {
        vh::ShowWindow(&dialog, true);
        return;
    }
    FillList(dialog);
    const int last = static_cast<int>(g_pictures.size()) - 1;
    // A picture linked at the back is the last row. Selecting it also frames it, and that frame is
    // what SelectFramedRows looks for when the dialog returns.
    SelectRows(dialog, last, last);
    ActiveDocument().modified = 1;
    // The dialog comes back once the picture is placed.
    StartPlacingPicture();
}

// The file chosen takes the old picture's place and lower-left corner at its own natural size.
void LinkPicture(vh::Dialog& dialog) {
    vh::Control* list = List(dialog);
    const std::vector<int> rows = list ? list->SelectedRows() : std::vector<int>{};
    if (rows.size() != 1) return;
    const int index = PictureIndexOfRow(rows.front());
    if (index < 0 || g_pictures[static_cast<std::size_t>(index)].IsMarker()) return;
    // Refers into g_pictures, so the file name, kind and corner have to be read before the element
    // is overwritten below.
    const PictureObject& old = g_pictures[static_cast<std::size_t>(index)];
    std::optional<PictureObject> linked =
        ImportPictureFile(&dialog, old.fileName, PictureFilterOfKind(old.kind), true);
    if (!linked) return;
    double width = 0, height = 0;
    GetPictureNaturalSize(*linked, &width, &height);
    linked->x1 = old.x1;
    linked->y1 = old.y1;
    // The old size is not kept: a corner at (10, 5) and a natural size of 4 by 3 give an opposite
    // corner at (14, 8).
    linked->x2 = static_cast<float>(old.x1 + width);
    linked->y2 = static_cast<float>(old.y1 + height);
    // Already in position, so no placing click is awaited, unlike for an imported picture.
    linked->placed = 1;
    linked->selection = 2;
    g_pictures[static_cast<std::size_t>(index)] = std::move(*linked);
    FillList(dialog);
    SelectRows(dialog, rows.front(), rows.front());
    PicturesChanged();
}

void StartScaling(vh::Dialog& dialog) {
    if (g_pictureScale.picture < 0) return;
    vh::ShowWindow(&dialog, false);
    // When the scale dialog cannot be made, the hidden dialog has to come back here, as no closing
    // of the scale dialog will do it.
    if (!OpenScalePictureDialog()) ShowModifyPicturesAgain();
}

// Ends the session without touching g_pictures; a caller that wants the backup must take it first.
// The session pointer is cleared before the window is ended, so a nested CancelModifyPictures
// finds nothing to do.
void CloseDialog() {
    vh::Dialog* dialog = g_session.dialog;
    g_session.dialog = nullptr;
    g_session.laidOut = false;
    // Swapping with an empty vector gives the memory of the copied pictures back, where clear
    // would keep the capacity.
    std::vector<PictureObject>().swap(g_session.backup);
    g_session.backedUp = false;
    if (dialog && !dialog->IsDestroyed()) vh::EndDialog(dialog, 0);
    if (g_modelessDialog == dialog) g_modelessDialog = nullptr;
    ClearPictureScalePoints();
    g_pictureScale.picture = -1;
}

// The dialog is closed before the mode is ended because the mode's end function calls
// CancelModifyPictures. With the session already gone that call returns early and the edits stay.
void Accept() {
    CloseDialog();
    if (g_currentMode == PictureModes().modify) EndModeAndReleaseCapture();
    InvalidateAllPictures();
}

// The steps depend on their order: positions are noted before the first layout, the list is filled
// before a row is selected, and the backup is taken before SelectMarker changes the frames.
void Initialise(vh::Dialog& dialog) {
    g_session.dialog = &dialog;
    NoteLayout(dialog);
    LayOut(dialog, vh::Size{dialog.ClientRect().Width(), dialog.ClientRect().Height()});
    dialog.AllowResize(vh::Size{dialog.ClientRect().Width(), dialog.ClientRect().Height()});
    g_session.laidOut = true;
    vh::framework::PlaceDialogAtViewRight(&dialog);
    vh::EnableDlgItem(&dialog, kMoveButton, false);
    FillList(dialog);
    try {
        g_session.backup = g_pictures;
        g_session.backedUp = true;
    } catch (const std::bad_alloc&) {
        g_session.backedUp = false;
        ReportNotEnoughMemory();
    }
    g_session.backupModified = ActiveDocument().modified;
    g_pictureScale.picture = -1;
    ClearPictureScalePoints();
    SelectMarker(dialog);
}

vh::LRESULT OnCommand(vh::Dialog& dialog, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (vh::LOWORD(wParam)) {
        case kPictureList:
            if (vh::HIWORD(wParam) == LBN_SELCHANGE) SelectionChanged(dialog);
            return 1;
        case kSelectRowCommand:
            // The row travels in lParam; one outside the list is ignored by the callee.
            SelectModifyPicturesRow(static_cast<int>(lParam));
            return 1;
        case kUpButton:
            MoveBlock(dialog, true);
            return 1;
        case kDownButton:
            MoveBlock(dialog, false);
            return 1;
        case kDeleteButton:
            DeleteBlock(dialog);
            return 1;
        case kImportButton:
            ImportPicture(dialog);
            return 1;
        case kLinkButton:
            LinkPicture(dialog);
            return 1;
        case kScaleButton:
            StartScaling(dialog);
            return 1;
        case IDOK:
            Accept();
            return 1;
        case IDCANCEL:
            CancelModifyPictures();
            // The dialog is closed by now, so the cancel that the mode's end function makes again
            // has no effect.
            if (g_currentMode == PictureModes().modify) EndModeAndReleaseCapture();
            return 1;
        default:
            return 0;
    }
}

vh::LRESULT ModifyPicturesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                  vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Initialise(dialog);
            return 1;
        case WM_SIZE:
            if (g_session.laidOut && g_session.dialog == &dialog)
                LayOut(dialog, vh::Size{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)});
            return 1;
        case WM_CLOSE:
            // The close box counts as Cancel and restores the list.
            return OnCommand(dialog, IDCANCEL, 0);
        case WM_COMMAND:
            return OnCommand(dialog, wParam, lParam);
        case WM_DESTROY:
            // The frames belong to the dialog and go with it. The pointers below are cleared here
            // as well, for a window destroyed without CloseDialog.
            for (PictureObject& picture : g_pictures) picture.selection = 0;
            if (g_session.dialog == &dialog) g_session.dialog = nullptr;
            if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
            return 0;
        default:
            return 0;
    }
}

}  // namespace

bool OpenModifyPicturesDialog() {
    vh::Dialog* dialog = vh::CreateDialogParam(kModifyPicturesDialog, g_viewWindow, ModifyPicturesDlgProc);
    if (!dialog) return false;
    g_modelessDialog = dialog;
    return true;
}

vh::Dialog* ModifyPicturesDialog() {
    return g_session.dialog;
}

// Refills the list first, because pictures may have been added, dropped or rescaled meanwhile, and
// then selects by the frames. It also makes this dialog the modeless one again, a place the scale
// dialog takes while it is open.
void ShowModifyPicturesAgain() {
    vh::Dialog* dialog = g_session.dialog;
    if (!dialog) return;
    FillList(*dialog);
    SelectFramedRows(*dialog);
    g_modelessDialog = dialog;
    vh::ShowWindow(dialog, true);
    g_currentMode = PictureModes().modify;
    SetViewCursor(kCursorSelectObject);
}

void SelectModifyPicturesRow(int row) {
    vh::Dialog* dialog = g_session.dialog;
    if (!dialog || row < 0 || row >= static_cast<int>(g_pictures.size())) return;
    SelectRows(*dialog, row, row);
    if (vh::Control* list = List(*dialog)) vh::SetFocus(list);
}

void CancelModifyPictures() {
    if (!g_session.dialog) return;
    if (g_session.backedUp) {
        // The swap needs no new memory and leaves the edited list in the backup, which CloseDialog
        // then frees; it must therefore come before CloseDialog. Without a backup both the edits
        // and the modified flag stay.
        g_pictures.swap(g_session.backup);
        ActiveDocument().modified = g_session.backupModified;
    }
    CloseDialog();
    InvalidateAllPictures();
}

}  // namespace vh::framework
