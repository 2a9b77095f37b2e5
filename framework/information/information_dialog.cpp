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

constexpr int kListTabStop = 100;  // the longest caption ("Vol. Water Content Fn. #") stays in its column

struct KindTexts {
    int caption;
    int title;
    int help;
};
// Node, element, edge.
constexpr KindTexts kKindTexts[kInformationKinds] = {{1653, 440, 3098}, {1652, 470, 3099}, {1654, 500, 3031}};

// Where the controls stand in the template: what a resize keeps.
struct InformationLayout {
    vh::Rect list, title, copy, print, done;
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
// Constant-initialised, so that the tools may name themselves while the program's globals start.
InformationToolHooks g_tools;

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
    const int buttonTop = client.cy - l.title.top - l.copy.Height();
    MoveItem(dialog, IDC_INFO_COPY, At(l.copy, l.copy.left, buttonTop));
    MoveItem(dialog, IDC_INFO_PRINT, At(l.print, l.print.left, buttonTop));
    MoveItem(dialog, IDC_INFO_DONE, At(l.done, client.cx - l.doneRightMargin - l.done.Width(), buttonTop));
    const int right = std::max(l.list.left + 1, client.cx - l.list.left);
    const int bottom = std::max(l.list.top + 1, buttonTop - l.listToButtons);
    MoveItem(dialog, IDC_INFO_LIST, vh::Rect{l.list.left, l.list.top, right, bottom});
}

// The three buttons side by side with their gaps and the margins, and five button heights.
vh::Size MinimumSize() {
    const InformationLayout& l = g_dialog.layout;
    const int gap = l.print.left - l.copy.right;
    const int width =
        l.copy.left + l.copy.Width() + gap + l.print.Width() + gap + l.done.Width() + l.doneRightMargin;
    return vh::Size{width, 5 * l.copy.Height()};
}

void NoteLayout(vh::Dialog& dialog) {
    InformationLayout& l = g_dialog.layout;
    l.list = ItemRect(dialog, IDC_INFO_LIST);
    l.title = ItemRect(dialog, IDC_INFO_TITLE);
    l.copy = ItemRect(dialog, IDC_INFO_COPY);
    l.print = ItemRect(dialog, IDC_INFO_PRINT);
    l.done = ItemRect(dialog, IDC_INFO_DONE);
    l.doneRightMargin = dialog.ClientRect().Width() - l.done.right;
    l.listToButtons = l.copy.top - l.list.bottom;
}

void InitInformation(vh::Dialog& dialog) {
    const int kind = KindOfDialog();
    NoteLayout(dialog);
    g_dialog.laidOut = true;
    dialog.AllowResize(MinimumSize());
    const vh::Size remembered = g_information.rememberedSize[kind];
    if (remembered.cx > 0 && remembered.cy > 0) {
        const vh::Rect r = dialog.WindowRect();
        dialog.Move(vh::Rect{r.left, r.top, r.left + remembered.cx, r.top + remembered.cy});
    }
    vh::framework::PlaceDialogAtViewRight(&dialog);
    if (g_tools.clearMarks) g_tools.clearMarks(kind);
    dialog.SetText(vh::LoadResString(kKindTexts[kind].caption));
    vh::SetDlgItemText(&dialog, IDC_INFO_TITLE, vh::LoadResString(kKindTexts[kind].title));
    if (vh::Control* list = dialog.Item(IDC_INFO_LIST)) list->SetTabStops({kListTabStop});
}

bool IndexInRange(int kind, int index) {
    return kind >= 0 && kind < kInformationKinds && g_tools.objectCount && index >= 0 &&
           index < g_tools.objectCount(kind);
}

void ShowObject(vh::Dialog& dialog, int kind, int index) {
    vh::Control* list = dialog.Item(IDC_INFO_LIST);
    if (!list || !g_dialog.builder || !IndexInRange(kind, index)) return;
    const InformationPage page = g_dialog.builder(kind, index);
    const int top = list->TopIndex();
    list->SetRedraw(false);
    list->ResetContent();
    vh::SetDlgItemText(&dialog, IDC_INFO_TITLE, page.title);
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
    switch (mode) {
        case kModeNodeInformation:
            return kNodeInformation;
        case kModeElementInformation:
            return kElementInformation;
        case kModeEdgeInformation:
            return kEdgeInformation;
        default:
            return -1;
    }
}

void SetInformationPageBuilder(InformationPageBuilder builder) {
    g_dialog.builder = std::move(builder);
}

void SetInformationToolHooks(const InformationToolHooks& hooks) {
    g_tools = hooks;
}

vh::Dialog* OpenInformationDialog(vh::Window* owner, int mode) {
    if (InformationKindOfMode(mode) < 0) return nullptr;
    g_information.dialogMode = mode;
    g_dialog.laidOut = false;
    vh::Dialog* dialog = vh::CreateDialogParam(IDD_VIEW_INFORMATION, owner, InformationDlgProc);
    if (!dialog) return nullptr;
    g_dialog.dialog = dialog;
    g_modelessDialog = dialog;
    return dialog;
}

void ShowInInformationDialog(int kind, int index) {
    if (!g_dialog.dialog || g_dialog.dialog->IsDestroyed()) return;
    vh::SendMessage(g_dialog.dialog, WM_COMMAND, static_cast<vh::WPARAM>(kCmdShowNode + kind), index);
}

void CloseInformationDialog() {
    vh::Dialog* dialog = g_dialog.dialog;
    if (!dialog) return;
    g_dialog.dialog = nullptr;  // closing runs once, however it was asked for
    g_dialog.laidOut = false;
    if (const int kind = KindOfDialog(); kind >= 0 && g_tools.endShowing) g_tools.endShowing(kind);
    if (InformationKindOfMode(g_currentMode) >= 0) g_currentMode = kModeNone;
    if (!dialog->IsDestroyed()) vh::EndDialog(dialog, 0);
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
            if (const int kind = KindOfDialog(); kind >= 0) ShowHelpForCommand(kKindTexts[kind].help);
            return 1;
        case WM_CLOSE:
            CloseInformationDialog();
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    switch (vh::LOWORD(wParam)) {
        case kCmdShowNode:
        case kCmdShowElement:
        case kCmdShowEdge:
            ShowObject(dialog, static_cast<int>(vh::LOWORD(wParam)) - kCmdShowNode, static_cast<int>(lParam));
            return 1;
        case IDC_INFO_COPY:
            CopyListToClipboard(&dialog);
            return 1;
        case IDC_INFO_PRINT:
            PrintListDialog(&dialog);
            return 1;
        case IDC_INFO_DONE:
            CloseInformationDialog();
            return 1;
        default:
            return 0;
    }
}

}  // namespace vh::framework
