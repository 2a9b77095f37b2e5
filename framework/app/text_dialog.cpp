/*
 * Runs one dialog template in two ways: modeless beside the view for placing texts and labels, and
 * modal for changing a placed one. Both exchange values through g_currentText: Initialise fills
 * the controls from it, ApplyOk writes them back, and choosing a tab sets its kind and object at
 * once. While placing, each click first sends the open dialog IDOK and then places what
 * g_currentText holds. ModifyTextLabelAt instead loads a label into g_currentText, runs the dialog
 * and copies the result back. The placing mode and its dialog end together, whichever is closed
 * first.
 */
#include "framework/app/text_dialog.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/document/drawing_document.h"
#include "framework/labels/project_label.h"
#include "framework/sketchtext/text_drawing.h"
#include "framework/sketchtext/text_label.h"
#include "framework/sketchtext/text_tool.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "framework/zoomdialogs/font_helpers.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_help.h"
#include "platform/ui/tab_pages.h"

namespace vh::framework {

namespace {

constexpr int kTextEdit = 272;
constexpr int kTabs = 2078;
constexpr int kHorizontal = 257;
constexpr int kVertical = 258;
constexpr int kFontButton = 279;
constexpr int kFontName = 280;
constexpr int kFontSize = 494;

constexpr int kDoneString = 1722;
constexpr int kPointsString = 1723;
constexpr int kSketchTextTitle = 1724;
constexpr int kProjectTabString = 1901;

constexpr int kModifyTextHelp = 11802;

// Passed to the dialog as its creation parameter to tell the two uses apart; the mode numbers a
// product registers can differ.
constexpr int kSketchTextMode = 5;
constexpr int kModifyTextMode = 6;
constexpr int kVerticalTenths = -900;
constexpr int kScreenDpi = 96;

// Belongs to one open dialog: made in WM_INITDIALOG, reached through userData and deleted in
// WM_DESTROY. Font and size are working copies, so a font choice reaches g_currentText only
// through ApplyOk.
struct TextDialogState {
    int mode = kSketchTextMode;
    vh::LogFont workingFont;
    int workingSize = 0;                   // tenths of a point, signed as the size
    std::vector<LabelObject*> tabObjects;  // per tab: its object, null for the Text tab
};

// The product's number for the placing mode, which Cancel compares with g_currentMode.
int g_sketchTextMode = kSketchTextMode;

TextDialogState* StateOf(vh::Dialog& dialog) {
    return reinterpret_cast<TextDialogState*>(dialog.userData);
}

// The dialog's own project label, which the Project ID tab of Sketch Text sets and places.
ProjectLabel& DialogProjectLabel() {
    static ProjectLabel label;
    return label;
}

TextDialogTabs& InstalledTabs() {
    static TextDialogTabs tabs;
    return tabs;
}

// The product's tabs, or a single project label tab when none are installed, so the list always
// has an entry.
std::vector<TextDialogTab> LabelTabs() {
    const TextDialogTabs& installed = InstalledTabs();
    if (!installed.labels.empty()) return installed.labels;
    return {{kProjectTabString, &DialogProjectLabel()}};
}

// The tab that shows a placed label of the kind in Modify Text.
int TabCaptionOfKind(int kind) {
    for (const TextDialogTab& tab : LabelTabs())
        if (tab.object && tab.object->GetKind() == kind) return tab.captionId;
    return kProjectTabString;
}

void ShowFontName(vh::Dialog& dialog, const vh::LogFont& font) {
    vh::SetDlgItemText(&dialog, kFontName, font.faceName + " " + vh::framework::GetFontStyleName(font));
}

// The sign of the size is dropped for display: 105 and -105 both show 10.5 before the points text.
void ShowFontSize(vh::Dialog& dialog, int tenths) {
    vh::SetDlgItemText(&dialog, kFontSize,
                       vh::Format("%1.5g", std::abs(tenths) * 0.1) + vh::LoadResString(kPointsString));
}

// The tab decides what a click places: the edit box's text, or the tab's object.
void ChooseTab(vh::Dialog& dialog, TextDialogState& state, int index) {
    vh::Control* tabs = dialog.Item(kTabs);
    if (!tabs || index < 0 || index >= static_cast<int>(state.tabObjects.size())) return;
    tabs->SetCurSel(index);
    LabelObject* object = state.tabObjects[static_cast<std::size_t>(index)];
    // The edit box and the tab pages share one place, so the box is shown only for the Text tab,
    // whose object is null.
    vh::ShowDlgItem(&dialog, kTextEdit, object == nullptr);
    // Written at once rather than on OK, so the prompt and the cursor follow the tab straight
    // away.
    g_currentText.kind = object ? object->GetKind() : kPlainTextKind;
    g_currentText.object = object;
    // The tab may have a prompt of its own: the next idle pass shows it.
    g_promptMode = -1;
}

void AddTab(vh::Dialog& dialog, TextDialogState& state, int captionId, LabelObject* object) {
    vh::Control* tabs = dialog.Item(kTabs);
    vh::Control* edit = dialog.Item(kTextEdit);
    if (!tabs) return;
    const std::string caption = vh::LoadResString(captionId);
    // An object's tab gets the object's own dialog page, laid over the edit box; the Text tab gets
    // no page, as the edit box serves it.
    if (object && edit) {
        vh::InsertTabPage(*tabs, -1, caption, object->GetDialogId(), object->GetDialogProc(),
                          reinterpret_cast<vh::LPARAM>(object), edit->WindowRect());
    } else {
        vh::InsertTabPage(*tabs, -1, caption);
    }
    // Kept in tab order, since ChooseTab finds the object by the tab's index.
    state.tabObjects.push_back(object);
}

void MakeTabs(vh::Dialog& dialog, TextDialogState& state) {
    if (vh::Control* tabs = dialog.Item(kTabs)) vh::RemoveAllTabPages(*tabs);
    state.tabObjects.clear();
    const bool holdsObject = g_currentText.kind != kPlainTextKind && g_currentText.object;
    const int textCaption = InstalledTabs().textCaptionId;
    if (state.mode == kModifyTextMode) {
        if (holdsObject) {
            AddTab(dialog, state, TabCaptionOfKind(g_currentText.kind), g_currentText.object);
        } else {
            AddTab(dialog, state, textCaption, nullptr);
        }
        // The dialog changes a placed label but not its kind, so its one tab is fixed.
        vh::EnableDlgItem(&dialog, kTabs, false);
        ChooseTab(dialog, state, 0);
        return;
    }
    AddTab(dialog, state, textCaption, nullptr);
    int chosen = 0;
    for (const TextDialogTab& tab : LabelTabs()) {
        LabelObject* object = tab.object;
        if (holdsObject && object && g_currentText.kind == object->GetKind()) {
            // The object g_currentText already holds takes the place of the tab's own. The index
            // is read before AddTab appends: with the Text tab at 0, the first label tab is 1.
            object = g_currentText.object;
            chosen = static_cast<int>(state.tabObjects.size());
        }
        AddTab(dialog, state, tab.captionId, object);
    }
    ChooseTab(dialog, state, chosen);
}

void Initialise(vh::Dialog& dialog, TextDialogState& state) {
    vh::framework::PlaceDialogAtViewRight(&dialog);
    // Modify Text opens from a button press, while the view still holds the capture; it has to be
    // given up for the dialog to get the mouse.
    vh::ReleaseCapture();
    if (state.mode == kSketchTextMode) {
        // Only the button is hidden: SketchTextClick still sends IDOK to the dialog.
        vh::ShowDlgItem(&dialog, IDOK, false);
        vh::SetDlgItemText(&dialog, IDCANCEL, vh::LoadResString(kDoneString));
        dialog.SetText(vh::LoadResString(kSketchTextTitle));
    }
    MakeTabs(dialog, state);
    std::string text = g_currentText.text;
    // The edit box takes no tabs.
    for (char& c : text) {
        if (c == '\t') c = ' ';
    }
    vh::SetDlgItemText(&dialog, kTextEdit, text);
    ShowFontName(dialog, g_currentText.font);
    state.workingSize = static_cast<int>(std::trunc(g_currentText.size * 10.0f));
    ShowFontSize(dialog, state.workingSize);
    const bool vertical = g_currentText.font.orientation == kVerticalTenths;
    vh::CheckRadioButton(&dialog, kHorizontal, kVertical, vertical ? kVertical : kHorizontal);
    state.workingFont = g_currentText.font;
    // A size of 12 points at 96 dots per inch gives -(12 * 96 / 72) = -16. A negative font height
    // stands for the character height, a positive one for the whole cell.
    state.workingFont.height =
        -static_cast<int>(std::lround(std::abs(std::trunc(g_currentText.size)) * kScreenDpi / 72.0));
    if (vh::Control* edit = dialog.Item(kTextEdit); edit && edit->IsVisible()) {
        vh::SetFocus(edit);
        edit->SetEditSelection(0, -1);
    }
}

void ApplyOk(vh::Dialog& dialog, TextDialogState& state) {
    vh::Control* tabs = dialog.Item(kTabs);
    // The shown page gets the OK first, so that it can act on its fields before the label is
    // placed or redrawn.
    if (vh::Dialog* page = tabs ? vh::ShownTabPage(*tabs) : nullptr) page->Dispatch(WM_COMMAND, IDOK, 0);
    g_currentText.text = vh::GetDlgItemText(&dialog, kTextEdit);
    g_currentText.font = state.workingFont;
    // The radio buttons decide the direction, whatever angle the working font holds: -900 is a
    // quarter turn in tenths of a degree.
    const int angle = vh::IsDlgButtonChecked(&dialog, kVertical) ? kVerticalTenths : 0;
    g_currentText.font.escapement = g_currentText.font.orientation = angle;
    g_currentText.size = static_cast<float>(state.workingSize * 0.1);
    ActiveDocument().modified = 1;
    if (state.mode == kModifyTextMode) vh::EndDialog(&dialog, IDOK);
}

// Changes only the dialog's working copy. A returned height of -16 makes workingSize -(16 * 720 /
// 96) = -120, which is 12 points; the sign does no harm, as ShowFontSize and the height in
// Initialise take the absolute value.
void ChooseFont(vh::Dialog& dialog, TextDialogState& state) {
    vh::FontDialogRequest request;
    request.owner = &dialog;
    request.face = state.workingFont.faceName;
    request.height = state.workingFont.height;
    request.weight = state.workingFont.weight;
    request.italic = state.workingFont.italic != 0;
    request.underline = state.workingFont.underline != 0;
    request.strikeOut = state.workingFont.strikeOut != 0;
    if (!vh::RunFontDialog(request)) return;
    state.workingFont.faceName = request.face;
    state.workingFont.height = request.height;
    state.workingFont.weight = request.weight;
    state.workingFont.italic = request.italic ? 1 : 0;
    state.workingFont.underline = request.underline ? 1 : 0;
    state.workingFont.strikeOut = request.strikeOut ? 1 : 0;
    // The height is in the screen's pixels: the point size in tenths, as a character height.
    state.workingSize = -static_cast<int>(std::lround(std::abs(request.height) * 720.0 / kScreenDpi));
    ShowFontName(dialog, state.workingFont);
    ShowFontSize(dialog, state.workingSize);
}

void Cancel(vh::Dialog& dialog, TextDialogState& state) {
    if (state.mode == kModifyTextMode) {
        vh::EndDialog(&dialog, IDCANCEL);
        return;
    }
    vh::EndDialog(&dialog, IDCANCEL);
    // When the mode's end hook sends the cancel, g_currentMode is already 0 and the mode is not
    // ended a second time. When the user presses Done it is still set, and the mode ends with the
    // dialog.
    if (g_currentMode == g_sketchTextMode) EndModeAndReleaseCapture();
}

vh::LRESULT OnCommand(vh::Dialog& dialog, TextDialogState& state, vh::WPARAM wParam, vh::LPARAM lParam) {
    const int id = static_cast<int>(vh::LOWORD(wParam));
    switch (id) {
        case IDOK:
            ApplyOk(dialog, state);
            return 1;
        case IDCANCEL:
            Cancel(dialog, state);
            return 1;
        case kHorizontal:
        case kVertical:
            vh::CheckRadioButton(&dialog, kHorizontal, kVertical, id);
            return 1;
        case kFontButton:
            ChooseFont(dialog, state);
            return 1;
        case kTextEdit:
            return 1;
        default: {
            // Ids that the dialog does not handle itself go to the shown tab page, whose controls
            // may have sent them.
            vh::Control* tabs = dialog.Item(kTabs);
            vh::Dialog* page = tabs ? vh::ShownTabPage(*tabs) : nullptr;
            return page ? page->Dispatch(WM_COMMAND, wParam, lParam) : 0;
        }
    }
}

vh::LRESULT TextDialogProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            auto state = std::make_unique<TextDialogState>();
            state->mode = static_cast<int>(lParam);
            dialog.userData = reinterpret_cast<vh::LPARAM>(state.release());
            Initialise(dialog, *StateOf(dialog));
            return 0;
        }
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const vh::NotifyHeader*>(lParam);
            TextDialogState* state = StateOf(dialog);
            if (state && header && header->id == kTabs && header->code == TCN_SELCHANGE)
                ChooseTab(dialog, *state, dialog.Item(kTabs)->CurSel());
            return 1;
        }
        case WM_COMMAND:
            return StateOf(dialog) ? OnCommand(dialog, *StateOf(dialog), wParam, lParam) : 0;
        case WM_HELP:
            // Modify Text has its own topic; Sketch Text takes the template's.
            if (!StateOf(dialog) || StateOf(dialog)->mode != kModifyTextMode) return 0;
            vh::ShowDialogHelpTopic(kModifyTextHelp);
            return 1;
        case WM_DESTROY:
            if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
            // The object is only borrowed, so no pointer to it stays in the current settings once
            // the dialog is gone.
            g_currentText.kind = kPlainTextKind;
            g_currentText.object = nullptr;
            delete StateOf(dialog);
            // With userData at 0, the message handlers above find no state and pass over what
            // still arrives.
            dialog.userData = 0;
            return 0;
        default:
            return 0;
    }
}

// The tool dialog, when it is the Text dialog.
vh::Dialog* OpenTextDialog() {
    if (!g_modelessDialog || g_modelessDialog->IsDestroyed() ||
        g_modelessDialog->Kind() != vh::WindowKind::Dialog)
        return nullptr;
    // The cast relies on the Kind() test above. The template id then tells the Text dialog from
    // other dialogs that g_modelessDialog may hold.
    auto* dialog = static_cast<vh::Dialog*>(g_modelessDialog);
    return dialog->TemplateId() == kTextDialog ? dialog : nullptr;
}

void SketchTextClick(unsigned) {
    // The dialog's OK makes its text, font and tab the current settings.
    if (vh::Dialog* dialog = OpenTextDialog()) dialog->Dispatch(WM_COMMAND, IDOK, 0);
    const double x = g_pointerWorldRaw[0];
    const double y = g_pointerWorldRaw[1];
    vh::Rect rect;
    const bool placed = g_currentText.kind != kPlainTextKind && g_currentText.object
                            ? g_currentText.object->PlaceAt(x, y, &rect) != 0
                            : AddTextLabel(x, y, &rect, nullptr) != 0;
    // A refused placement ends the mode, and with it the dialog.
    if (!placed) {
        EndModeAndReleaseCapture();
        return;
    }
    if (g_viewWindow && rect.right > rect.left) vh::InvalidateRect(g_viewWindow, &rect);
}

// The chosen tab's prompt while the Text dialog is open, else the tool's own.
int SketchTextPrompt(int toolPrompt) {
    if (!OpenTextDialog() || g_currentText.kind == kPlainTextKind || !g_currentText.object) return toolPrompt;
    // A tab whose prompt id is 0 has no prompt of its own, so the tool's is used.
    for (const TextDialogTab& tab : LabelTabs())
        if (tab.object && tab.object->GetKind() == g_currentText.kind && tab.promptId != 0)
            return tab.promptId;
    return toolPrompt;
}

void SketchTextMove(unsigned) {
    if (!OpenTextDialog()) return;
    const bool holdsObject = g_currentText.kind != kPlainTextKind && g_currentText.object;
    const int cursor =
        holdsObject ? g_currentText.object->CursorAt(g_pointerWorldRaw[0], g_pointerWorldRaw[1]) : 0;
    // An answer of 0 from the object means no special cursor at this spot, and the cross is used.
    const int wanted = cursor ? cursor : IDC_CROSS;
    if (g_viewCursor != wanted) SetViewCursor(wanted);
}

// The smallest rectangle around both: {10, 10, 60, 30} and {20, 5, 50, 25} give {10, 5, 60, 30}.
// Both need left <= right and top <= bottom.
vh::Rect Union(const vh::Rect& a, const vh::Rect& b) {
    return vh::Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

}  // namespace

// A dialog that is already open keeps the tabs it has built. The label objects are held by plain
// pointer, so they must live as long as the tabs are installed.
void SetTextDialogTabs(TextDialogTabs tabs) {
    InstalledTabs() = std::move(tabs);
}

bool OpenSketchTextDialog() {
    vh::Dialog* dialog = vh::CreateDialogParam(kTextDialog, g_viewWindow, TextDialogProc, kSketchTextMode);
    if (!dialog) return false;
    g_modelessDialog = dialog;
    return true;
}

// Returns 1 also when no label lies at the point, so a click that misses leaves the mode running.
int ModifyTextLabelAt(double x, double y) {
    const int slot = FindTextLabelAt(x, y);
    if (slot < 0) return 1;
    const int number = slot + 1;
    TextLabel* label = g_textLabels.Find(number);
    if (!label) return 1;
    const bool holdsObject = label->kind != kPlainTextKind && label->labelObject;
    const CurrentTextSettings saved = g_currentText;
    if (!holdsObject) g_currentText.text = label->text;
    g_currentText.font = label->font;
    g_currentText.size = label->size;
    g_currentText.kind = holdsObject ? label->kind : kPlainTextKind;
    g_currentText.object = holdsObject ? label->labelObject.get() : nullptr;
    // Measured before the dialog can change the label, so that its old place is repainted as well
    // as the new one.
    const vh::Rect before = GetTextLabelDeviceRect(number);
    const int result = vh::DialogBoxParam(kTextDialog, g_viewWindow, TextDialogProc, kModifyTextMode);
    // Looked up again by number, as the dialog has run in between and the earlier pointer may no
    // longer hold.
    label = g_textLabels.Find(number);
    if (result == IDOK && label) {
        if (!holdsObject) label->text = g_currentText.text;
        label->font = g_currentText.font;
        label->size = g_currentText.size;
        const vh::Rect area = Union(before, GetTextLabelDeviceRect(number));
        if (g_viewWindow) vh::InvalidateRect(g_viewWindow, &area);
        ActiveDocument().modified = 1;
    }
    // After an object label the earlier settings come back; a plain text leaves its text, font and
    // size as the current ones.
    if (holdsObject) g_currentText = saved;
    return 1;
}

void RegisterTextTools(int sketchMode, int sketchPrompt, int modifyMode, int modifyPrompt) {
    g_sketchTextMode = sketchMode;
    ModeTool sketch;
    sketch.promptId = sketchPrompt;
    sketch.cursor = IDC_CROSS;
    sketch.buttonDown = SketchTextClick;
    sketch.dynamicPrompt = [sketchPrompt] { return SketchTextPrompt(sketchPrompt); };
    sketch.mouseMove = SketchTextMove;
    // Leaving the mode by another command closes the dialog here; the answer false lets the arrow
    // be shown.
    sketch.end = [] {
        if (vh::Dialog* dialog = OpenTextDialog()) dialog->Dispatch(WM_COMMAND, IDCANCEL, 0);
        return false;
    };
    RegisterModeTool(sketchMode, std::move(sketch));

    ModeTool modify;
    modify.promptId = modifyPrompt;
    modify.cursor = IDC_CROSS;
    modify.buttonDown = [](unsigned) {
        if (!ModifyTextLabelAt(g_pointerWorldRaw[0], g_pointerWorldRaw[1])) EndModeAndReleaseCapture();
    };
    RegisterModeTool(modifyMode, std::move(modify));
}

}  // namespace vh::framework
