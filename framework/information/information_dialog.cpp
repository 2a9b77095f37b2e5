/*
 * Runs one modeless dialog that lists caption-value rows for a picked object and rearranges its
 * controls when resized. Opening sets the mode first, and WM_INITDIALOG then notes where the
 * template put the controls and fills in the texts for that kind. An object is shown by a
 * WM_COMMAND that carries its kind in the id and its index in lParam; the program's builder
 * supplies the page. The design, builder and hooks are globals read at each use, so they belong in
 * place before the dialog opens.
 */
#include "framework/information/information_dialog.h"

#include <algorithm>

#include "framework/app/app_windows.h"
#include "framework/app/help.h"
#include "framework/app/mode_state.h"
#include "framework/listoutput/list_output.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"
#include "platform/ui/message_queue.h"

namespace vh::framework {

namespace {

// Where the controls stand in the template: what a resize keeps.
struct InformationLayout {
    vh::Rect list, title, copy, print, done, all;
    int doneRightMargin = 0;
    int listToButtons = 0;
};

struct InformationDialogState {
    vh::Dialog* dialog = nullptr;
    InformationLayout layout;
    bool laidOut = false;  // the layout is noted: sizes from now on are the user's
    InformationPageBuilder builder;
};

InformationDialogState g_dialog;
InformationDialogDesign g_design;
// Made on first use: a tool module hands its hooks over while the program's globals are being made.
InformationToolHooks& Tools() {
    static InformationToolHooks tools;
    return tools;
}

int KindOfDialog() {
    return InformationKindOfMode(g_information.dialogMode);
}

vh::Rect ItemRect(vh::Dialog& dialog, int id) {
    const vh::Control* c = dialog.Item(id);
    return c ? c->WindowRect() : vh::Rect{};
}

void MoveItem(vh::Dialog& dialog, int id, const vh::Rect& r) {
    if (vh::Control* c = dialog.Item(id)) c->Move(r);
}

vh::Rect At(const vh::Rect& r, int left, int top) {
    return vh::Rect{left, top, left + r.Width(), top + r.Height()};
}

// The list fills the width between equal margins and the height down to the buttons; Copy and Print...
// keep their places across, Done its distance from the right edge; the three sit at the bottom with the
// title's top margin below them.
void LayOut(vh::Dialog& dialog, vh::Size client) {
    const InformationLayout& l = g_dialog.layout;
    // With a client height of 300, a title top of 8 and buttons 23 high, the buttons start at 269
    // and end at 292, 8 above the edge.
    const int buttonTop = client.cy - l.title.top - l.copy.Height();
    MoveItem(dialog, g_design.copy, At(l.copy, l.copy.left, buttonTop));
    MoveItem(dialog, g_design.print, At(l.print, l.print.left, buttonTop));
    // This button need not be level with the others: it keeps its template offset from the top of
    // Copy.
    if (g_design.allButton != 0)
        MoveItem(dialog, g_design.allButton, At(l.all, l.all.left, buttonTop + l.all.top - l.copy.top));
    MoveItem(dialog, g_design.done, At(l.done, client.cx - l.doneRightMargin - l.done.Width(), buttonTop));
    // The lower bounds keep the list at least one unit wide and high when the client area is too
    // small for the margins.
    const int right = std::max(l.list.left + 1, client.cx - l.list.left);
    const int bottom = std::max(l.list.top + 1, buttonTop - l.listToButtons);
    MoveItem(dialog, g_design.list, vh::Rect{l.list.left, l.list.top, right, bottom});
}

// The three buttons side by side with their gaps and the margins, and five button heights.
vh::Size MinimumSize() {
    const InformationLayout& l = g_dialog.layout;
    // The gap between Copy and Print... is used again between Print... and Done, whose own
    // distance in the template is not measured.
    const int gap = l.print.left - l.copy.right;
    const int width =
        l.copy.left + l.copy.Width() + gap + l.print.Width() + gap + l.done.Width() + l.doneRightMargin;
    return vh::Size{width, 5 * l.copy.Height()};
}

// Must run while the controls still stand where the template put them. Each later layout is
// computed from these rectangles, not from the previous layout, so clamping at a small size does
// not carry over to the next one.
void NoteLayout(vh::Dialog& dialog) {
    InformationLayout& l = g_dialog.layout;
    l.list = ItemRect(dialog, g_design.list);
    l.title = ItemRect(dialog, g_design.title);
    l.copy = ItemRect(dialog, g_design.copy);
    l.print = ItemRect(dialog, g_design.print);
    l.done = ItemRect(dialog, g_design.done);
    if (g_design.allButton != 0) l.all = ItemRect(dialog, g_design.allButton);
    l.doneRightMargin = dialog.ClientRect().Width() - l.done.right;
    l.listToButtons = l.copy.top - l.list.bottom;
}

void InitInformation(vh::Dialog& dialog) {
    // Used as an index unchecked: OpenInformationDialog has already refused a mode without a kind
    // and stored dialogMode before creating the dialog.
    const int kind = KindOfDialog();
    NoteLayout(dialog);
    // Set after the layout is noted and before the Move below, so that a WM_SIZE from it moves the
    // controls to fit.
    g_dialog.laidOut = true;
    dialog.AllowResize(MinimumSize());
    const vh::Size remembered = g_information.rememberedSize[kind];
    // A zero size means none is remembered, and the template's size stays.
    if (remembered.cx > 0 && remembered.cy > 0) {
        const vh::Rect r = dialog.WindowRect();
        dialog.Move(vh::Rect{r.left, r.top, r.left + remembered.cx, r.top + remembered.cy});
    }
    vh::framework::PlaceDialogAtViewRight(&dialog);
    if (Tools().clearMarks) Tools().clearMarks(kind);
    dialog.SetText(vh::LoadResString(g_design.kinds[kind].caption));
    vh::SetDlgItemText(&dialog, g_design.title, vh::LoadResString(g_design.kinds[kind].title));
    if (vh::Control* list = dialog.Item(g_design.list)) list->SetTabStops({g_design.listTabStop});
    if (g_design.allButton != 0) {
        vh::ShowWindow(dialog.Item(g_design.allButton), kind == g_design.allKind);
        vh::EnableDlgItem(&dialog, g_design.allButton, kind == g_design.allKind);
    }
}

// Copy and Print... read the title and the list, the dialog has no description or column captions.
DialogListControls ListControls() {
    DialogListControls controls;
    controls.list = g_design.list;
    controls.title = g_design.title;
    controls.description = controls.firstCaption = controls.secondCaption = 0;
    return controls;
}

bool IndexInRange(int kind, int index) {
    // Index -1, the page of all objects, passes only for the design's allKind and only if the
    // design has the button. Other indexes need the objectCount hook; without it none is in range.
    if (index == -1 && kind == g_design.allKind && g_design.allButton != 0) return true;
    return kind >= 0 && kind < kInformationKinds && Tools().objectCount && index >= 0 &&
           index < Tools().objectCount(kind);
}

void ShowObject(vh::Dialog& dialog, int kind, int index) {
    vh::Control* list = dialog.Item(g_design.list);
    if (!list || !g_dialog.builder || !IndexInRange(kind, index)) return;
    const InformationPage page = g_dialog.builder(kind, index);
    // ResetContent loses the scroll position, so the top row is saved here and set again below:
    // going from object to object keeps the same rows in view.
    const int top = list->TopIndex();
    // Redrawing is off while the rows are replaced, so the list does not flicker through its empty
    // state.
    list->SetRedraw(false);
    list->ResetContent();
    vh::SetDlgItemText(&dialog, g_design.title, page.title);
    for (const std::string& row : page.rows) list->AddString(row);
    list->SetTopIndex(top);
    list->SetRedraw(true);
}

void Resized(vh::Dialog& dialog, vh::Size client) {
    LayOut(dialog, client);
    if (const int kind = KindOfDialog(); kind >= 0) g_information.rememberedSize[kind] = client;
}

}  // namespace

InformationState g_information;

int InformationKindOfMode(int mode) {
    // Kinds the program lacks have mode 0, so without this test mode 0 would match the first of
    // them.
    if (mode == 0) return -1;
    for (int kind = 0; kind < kInformationKinds; ++kind) {
        if (g_design.kinds[kind].mode == mode) return kind;
    }
    return -1;
}

void SetInformationDialogDesign(const InformationDialogDesign& design) {
    g_design = design;
}

const InformationDialogDesign& ActiveInformationDialogDesign() {
    return g_design;
}

void SetInformationPageBuilder(InformationPageBuilder builder) {
    g_dialog.builder = std::move(builder);
}

void SetInformationToolHooks(const InformationToolHooks& hooks) {
    Tools() = hooks;
}

vh::Dialog* OpenInformationDialog(vh::Window* owner, int mode) {
    if (InformationKindOfMode(mode) < 0) return nullptr;
    // Stored before the dialog is created, because WM_INITDIALOG arrives during creation and reads
    // it to find the kind.
    g_information.dialogMode = mode;
    // Until InitInformation has noted the new dialog's layout, a WM_SIZE must not place controls
    // by the rectangles of an earlier dialog.
    g_dialog.laidOut = false;
    vh::Dialog* dialog = vh::CreateDialogParam(g_design.templateId, owner, InformationDlgProc);
    if (!dialog) return nullptr;
    g_dialog.dialog = dialog;
    g_modelessDialog = dialog;
    return dialog;
}

void ShowInInformationDialog(int kind, int index) {
    if (!g_dialog.dialog || g_dialog.dialog->IsDestroyed()) return;
    // With the default design, kind 2 goes out as command 611 + 2 = 613.
    vh::SendMessage(g_dialog.dialog, WM_COMMAND, static_cast<vh::WPARAM>(g_design.firstShowCommand + kind),
                    index);
}

void CloseInformationDialog() {
    vh::Dialog* dialog = g_dialog.dialog;
    if (!dialog) return;
    g_dialog.dialog = nullptr;  // closing runs once, however it was asked for
    g_dialog.laidOut = false;
    if (const int kind = KindOfDialog(); kind >= 0 && Tools().endShowing) Tools().endShowing(kind);
    // Left alone if a mode outside the information tools has been set meanwhile, so closing the
    // dialog does not end that one.
    if (InformationKindOfMode(g_currentMode) >= 0) g_currentMode = kModeNone;
    if (!dialog->IsDestroyed()) vh::EndDialog(dialog, 0);
    // Cleared only if it still points to this dialog; another may have taken its place.
    if (g_modelessDialog == dialog) g_modelessDialog = nullptr;
    SetViewCursor(IDC_ARROW);
}

vh::LRESULT InformationDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitInformation(dialog);
            return 1;
        case WM_SIZE:
            if (g_dialog.laidOut)
                Resized(dialog, vh::Size{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)});
            return 1;
        case WM_HELP:
            if (const int kind = KindOfDialog(); kind >= 0) ShowHelpForCommand(g_design.kinds[kind].help);
            return 1;
        case WM_CLOSE:
            CloseInformationDialog();
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    const int id = vh::LOWORD(wParam);
    if (id >= g_design.firstShowCommand && id < g_design.firstShowCommand + kInformationKinds) {
        ShowObject(dialog, id - g_design.firstShowCommand, static_cast<int>(lParam));
        return 1;
    }
    if (id == g_design.copy) {
        CopyListToClipboard(&dialog, ListControls());
        return 1;
    }
    if (id == g_design.print) {
        PrintListDialog(&dialog, nullptr, ListControls());
        return 1;
    }
    if (g_design.allButton != 0 && id == g_design.allButton) {
        const int kind = KindOfDialog();
        if (kind == g_design.allKind) {
            // The single object's highlight ends before the page of all objects replaces its rows.
            if (Tools().endShowing) Tools().endShowing(kind);
            ShowObject(dialog, kind, -1);
        }
        return 1;
    }
    if (id == g_design.done) {
        CloseInformationDialog();
        return 1;
    }
    return 0;
}

}  // namespace vh::framework
