/*
 * Turns a set of materials into tab-separated text rows and shows them in a resizable dialog with
 * Copy, Print and Done buttons. The rows are built once, before the dialog opens, so the window
 * works on a fixed list of strings. On WM_INITDIALOG the template's control positions are measured
 * and the list is filled; each later WM_SIZE places the controls again from those measurements.
 * The measurements and the last window size share one static record, which is how the size carries
 * over to the next opening within the same run.
 */
#include "stress/define/shell/stress_material_list.h"

#include <algorithm>

#include "framework/listoutput/list_output.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "stress/define/problem/stress_model_parameters.h"
#include "stress/define/problem/stress_settings.h"

namespace vh::stress {

namespace {

constexpr int kListTitle = 1656;
constexpr int kListHeading = 1657;
constexpr int kMaterialLabel = 660;
constexpr int kModelLabel = 661;
constexpr int kParameterTypeLabel = 662;
constexpr int kBFunctionLabel = 663;
constexpr int kAFunctionLabel = 664;
constexpr int kHFunctionLabel = 665;
constexpr int kListHeadingControl = 272;
constexpr int kListControl = 240;
constexpr int kCopyButton = 241;
constexpr int kPrintButton = 610;
// 2 is also the value of IDCANCEL, the id a Windows dialog sends for Escape, so that route ends in
// the same case as the Done button.
constexpr int kDoneButton = 2;
// Past the longest long label ("Poisson's Ratio Longitudinal (1)"), so that every value stands in one
// column.
constexpr int kListTabStop = 140;

std::string Row(int label, const std::string& value) {
    return vh::LoadResString(label) + "\t" + value;
}

// Where the list and the buttons stood in the template, and the size the user last gave the window.
struct MaterialListLayout {
    // Template positions, used as client coordinates: the margins below are taken against
    // ClientRect.
    vh::Rect list, copy, print, done;
    int doneRightMargin = 0;
    int listToButtons = 0;
    int bottomMargin = 0;
    // The outer window size, frame included, not the client size. It stays zero until the first
    // resize is handled, which Init reads as "nothing remembered".
    vh::Size remembered{};
};

// One record for the whole run. NoteLayout overwrites the positions and margins at every opening
// but leaves the remembered size alone.
MaterialListLayout& Layout() {
    static MaterialListLayout layout;
    return layout;
}

// A control missing from the dialog gives an empty rectangle, so the arithmetic on it still works,
// with zeros.
vh::Rect ItemRect(vh::Dialog& dialog, int id) {
    const vh::Control* c = dialog.Item(id);
    return c ? c->WindowRect() : vh::Rect{};
}

vh::Rect At(const vh::Rect& r, int left, int top) {
    return vh::Rect{left, top, left + r.Width(), top + r.Height()};
}

void Move(vh::Dialog& dialog, int id, const vh::Rect& r) {
    if (vh::Control* c = dialog.Item(id)) c->Move(r);
}

// Must run while the controls still stand where the template put them; after a move it would take
// the moved places for the original ones.
void NoteLayout(vh::Dialog& dialog) {
    MaterialListLayout& l = Layout();
    l.list = ItemRect(dialog, kListControl);
    l.copy = ItemRect(dialog, kCopyButton);
    l.print = ItemRect(dialog, kPrintButton);
    l.done = ItemRect(dialog, kDoneButton);
    const vh::Rect client = dialog.ClientRect();
    l.doneRightMargin = client.Width() - l.done.right;
    l.listToButtons = l.copy.top - l.list.bottom;
    l.bottomMargin = client.Height() - l.copy.bottom;
}

// The list fills the width between equal margins and the height down to the buttons, which keep to the
// bottom: Copy and Print... at their places across, Done at its distance from the right edge.
void LayOut(vh::Dialog& dialog, vh::Size client) {
    const MaterialListLayout& l = Layout();
    // With a client height of 300, a bottom margin of 10 and buttons 14 high, the buttons start at
    // 276.
    const int buttonTop = client.cy - l.bottomMargin - l.copy.Height();
    Move(dialog, kCopyButton, At(l.copy, l.copy.left, buttonTop));
    Move(dialog, kPrintButton, At(l.print, l.print.left, buttonTop));
    Move(dialog, kDoneButton, At(l.done, client.cx - l.doneRightMargin - l.done.Width(), buttonTop));
    // The right margin repeats the left one: a list starting at 7 in a client 200 wide ends at
    // 193. The lower limits here and for the bottom edge keep the list at least one unit wide and
    // high in a very small window, instead of giving an inverted rectangle.
    const int right = std::max(l.list.left + 1, client.cx - l.list.left);
    const int bottom = std::max(l.list.top + 1, buttonTop - l.listToButtons);
    Move(dialog, kListControl, vh::Rect{l.list.left, l.list.top, right, bottom});
}

void Init(vh::Dialog& dialog, const std::vector<std::string>& rows) {
    NoteLayout(dialog);
    const MaterialListLayout& l = Layout();
    const int gap = l.print.left - l.copy.right;
    // The width holds the three buttons in one row with the Copy to Print gap used twice. With a
    // left edge of 7, buttons 50 wide, gaps of 6 and a right margin of 7, that is 7 + 50 + 6 + 50
    // + 6 + 50 + 7 = 176.
    dialog.AllowResize(vh::Size{
        l.copy.left + l.copy.Width() + gap + l.print.Width() + gap + l.done.Width() + l.doneRightMargin,
        5 * l.copy.Height()});
    // Only the size is restored; the top left corner stays where this opening put it.
    if (l.remembered.cx > 0 && l.remembered.cy > 0) {
        const vh::Rect r = dialog.WindowRect();
        dialog.Move(vh::Rect{r.left, r.top, r.left + l.remembered.cx, r.top + l.remembered.cy});
    }
    dialog.SetText(vh::LoadResString(kListTitle));
    vh::SetDlgItemText(&dialog, kListHeadingControl, vh::LoadResString(kListHeading));
    if (vh::Control* list = dialog.Item(kListControl)) {
        list->SetTabStops({kListTabStop});
        for (const std::string& row : rows) list->AddString(row);
    }
}

}  // namespace

std::vector<std::string> StressMaterialListRows(const std::vector<StressMaterial>& materials,
                                                int analysisType) {
    std::vector<std::string> rows;
    for (const StressMaterial& m : materials) {
        // Number 0 marks an entry that isn't listed. Skipping it before the separator is added
        // keeps it from leaving an empty row.
        if (m.number == 0) continue;
        // The separator goes in front of each material but the first, so the list neither starts
        // nor ends with an empty row, even when a material leaves the loop early below.
        if (!rows.empty()) rows.emplace_back();
        rows.push_back(Row(kMaterialLabel, vh::Format("%d", m.number)));
        // The clamp keeps the string id within the model names: a model of -1 shows the name of
        // model 0, one that is too large the name of kLargestModel. The parameter lookup below
        // gets the number unclamped.
        rows.push_back(Row(kModelLabel,
                           vh::LoadResString(kFirstModelName + std::clamp<int>(m.model, 0, kLargestModel))));
        rows.push_back(Row(kParameterTypeLabel, vh::LoadResString(m.parameterType == kTotalParameters
                                                                      ? kTotalParameterTypeName
                                                                      : kEffectiveParameterTypeName)));
        if (analysisType == kLoadDeformationAnalysis) {
            rows.push_back(Row(kBFunctionLabel, vh::Format("%d", m.bFunction)));
            rows.push_back(Row(kAFunctionLabel, vh::Format("%d", m.aFunction)));
        } else if (analysisType == kConsolidationAnalysis) {
            rows.push_back(Row(kHFunctionLabel, vh::Format("%d", m.hFunction)));
        }
        StressModelParameters parameters;
        // Without a parameter description the material ends after its function rows, and the loop
        // goes on with the next one.
        if (!GetStressModelParameters(m.model, parameters)) continue;
        // Labels count parameters from 1, the array from 0: j = 1 prints parameters[0]. A value of
        // 5000 appears as " 5.0000e+03", the leading blank leaving room for a minus sign.
        for (int j = 1; j <= parameters.count; ++j)
            rows.push_back(
                Row(StressParameterLabel(m.model, j, true), vh::Format("%11.4e", m.parameters[j - 1])));
    }
    return rows;
}

void RunStressMaterialList(vh::Window* owner, const std::vector<StressMaterial>& materials,
                           int analysisType) {
    const std::vector<std::string> rows = StressMaterialListRows(materials, analysisType);
    bool laidOut = false;  // sizes reported while the window is made are the template's own
    // The handler holds the rows and the flag by reference, so both must outlive the dialog; they
    // do because this call returns only once it has ended.
    vh::DialogBoxParam(
        IDD_STRESS_MATERIAL_LIST, owner,
        [&rows, &laidOut](vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
            if (message == WM_INITDIALOG) {
                Init(dialog, rows);
                laidOut = true;
                return vh::LRESULT{1};
            }
            if (message == WM_SIZE) {
                // Before Init the record holds zeros or the previous opening's measurements, and
                // storing this size would overwrite the remembered one before Init can restore it.
                if (!laidOut) return vh::LRESULT{1};
                const vh::Size client{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)};
                LayOut(dialog, client);
                // The message carries the client size, but Init restores through the window
                // rectangle, so the outer size is what must be kept.
                const vh::Rect r = dialog.WindowRect();
                Layout().remembered = vh::Size{r.Width(), r.Height()};
                return vh::LRESULT{1};
            }
            if (message != WM_COMMAND) return vh::LRESULT{0};
            switch (static_cast<int>(vh::LOWORD(wParam))) {
                case kCopyButton:
                    vh::framework::CopyListToClipboard(&dialog);
                    return vh::LRESULT{1};
                case kPrintButton:
                    vh::framework::PrintListDialog(&dialog);
                    return vh::LRESULT{1};
                case kDoneButton:
                    vh::EndDialog(&dialog, 0);
                    return vh::LRESULT{1};
                default:
                    return vh::LRESULT{0};
            }
        });
}

}  // namespace vh::stress
