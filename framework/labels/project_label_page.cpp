/*
 * Runs the dialog page on which a field label's titles, separator and field choice are edited.
 * Initialisation copies the label's settings into a PageState hung on the page's userData, and the
 * controls then change that working copy alone. Apply writes it back to the label and to the
 * drawing's shared captions, for OK as well as for Copy. List row r stands for field r + 1
 * throughout, so the rows have to stay in field order.
 */
#include "framework/labels/project_label_page.h"

#include <memory>
#include <string>
#include <vector>

#include "framework/labels/custom_label_strings.h"
#include "framework/labels/field_label.h"
#include "framework/page/view_surface.h"
#include "platform/base/string_table.h"
#include "platform/base/text_characters.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/clipboard.h"

namespace vh::framework {

namespace {

constexpr int kMaxTitleCharacters = 95;
constexpr int kCheckGap = 2;

// The working copy of one page, owned by the page from WM_INITDIALOG to WM_DESTROY. The three
// vectors run in parallel, index i describing field i + 1. The label is only pointed to and has to
// outlive the page.
struct PageState {
    FieldLabel* label = nullptr;
    int showDeviation = -1;  // the value shown: -1 as the label does
    std::vector<unsigned> captionIds;
    std::vector<std::string> captions;  // working titles
    std::vector<int> included;
    std::string separator;  // working separator
};

PageState* StateOf(vh::Dialog& page) {
    return reinterpret_cast<PageState*>(page.userData);
}

// Goes to the string table directly, past the user's captions, which is what the list and the
// title reset need. An id the table lacks is looked up the same way.
std::string TableText(unsigned id) {
    std::string text;
    vh::FindString(static_cast<int>(id), text);
    return text;
}

// The list shows the string table's captions; the rows keep their inclusion in their data.
void FillList(vh::Dialog& page, PageState& state, int select) {
    vh::Control* list = page.Item(kProjectLabelFieldList);
    if (!list) return;
    // Emptying the list loses its selection and row data, so both are set again below from the
    // state.
    list->ResetContent();
    for (std::size_t i = 0; i < state.captionIds.size(); ++i) {
        const int row = list->AddString(TableText(state.captionIds[i]));
        list->SetItemData(row, state.included[i]);
    }
    list->SetCurSel(list->Count() > 0 ? select : -1);
}

void ShowSelection(vh::Dialog& page, PageState& state) {
    vh::Control* list = page.Item(kProjectLabelFieldList);
    const int row = list ? list->CurSel() : -1;
    // The row is checked against the working titles because the list may be absent or have nothing
    // selected; the edit and value are then emptied and disabled.
    const bool chosen = row >= 0 && row < static_cast<int>(state.captions.size());
    std::string value;
    if (chosen) {
        unsigned id = 0;
        std::string caption;
        // Only the value is used from this call. The caption it returns is the applied one, while
        // the edit has to show the working title.
        state.label->GetField(row + 1, id, caption, value, state.showDeviation);
    }
    vh::SetDlgItemText(&page, kProjectLabelTitleEdit,
                       chosen ? state.captions[static_cast<std::size_t>(row)] : "");
    vh::SetDlgItemText(&page, kProjectLabelValueText, value);
    vh::EnableDlgItem(&page, kProjectLabelTitleEdit, chosen);
    vh::EnableDlgItem(&page, kProjectLabelValueText, chosen);
    if (list) vh::EnableWindow(list, list->Count() > 0);
}

// Reads titles and inclusion afresh from the label, so unapplied changes to them are dropped. The
// working separator and deviation choice are kept.
void BuildFieldList(vh::Dialog& page, PageState& state) {
    state.captionIds.clear();
    state.captions.clear();
    state.included.clear();
    unsigned id = 0;
    std::string caption;
    std::string value;
    for (int n = 1; state.label->GetField(n, id, caption, value); ++n) {
        state.captionIds.push_back(id);
        state.captions.push_back(caption);
        state.included.push_back(state.label->IsFieldIncluded(n) ? 1 : 0);
    }
    FillList(page, state, 0);
    ShowSelection(page, state);
}

void ToggleSelected(vh::Dialog& page, PageState& state) {
    vh::Control* list = page.Item(kProjectLabelFieldList);
    const int row = list ? list->CurSel() : -1;
    if (row < 0 || row >= static_cast<int>(state.included.size())) return;
    // The entries are 0 or 1, so the exclusive or switches between them. The refill then copies
    // the new value into the row data that DrawRow reads, and keeps the same row selected.
    state.included[static_cast<std::size_t>(row)] ^= 1;
    FillList(page, state, row);
}

void ResetTitles(vh::Dialog& page, PageState& state) {
    for (std::size_t i = 0; i < state.captionIds.size(); ++i)
        state.captions[i] = TableText(state.captionIds[i]);
    // Resets the separator as well as the titles, still in the working copy; the drawing's
    // captions change when Apply runs.
    state.separator = TableText(state.label->SeparatorId());
    vh::SetDlgItemText(&page, kProjectLabelSeparatorEdit, state.separator);
    ShowSelection(page, state);
}

// Applies titles, inclusion and separator; every project label of the drawing is redrawn when a title
// changed.
void Apply(PageState& state) {
    bool captionChanged = false;
    for (std::size_t i = 0; i < state.captionIds.size(); ++i) {
        std::string current;
        g_customLabelStrings.GetLabel(state.captionIds[i], current);
        // Unchanged titles are skipped so that captionChanged records real differences and a
        // redraw is asked for only then.
        if (current == state.captions[i]) continue;
        g_customLabelStrings.SetLabel(state.captionIds[i], state.captions[i]);
        captionChanged = true;
    }
    for (std::size_t i = 0; i < state.included.size(); ++i)
        state.label->SetFieldIncluded(static_cast<int>(i) + 1, state.included[i] != 0);
    // A negative showDeviation means no choice was made on this page, so the label keeps its own
    // setting.
    if (state.label->CanShowDeviations() && state.showDeviation >= 0)
        state.label->SetShowsDeviations(state.showDeviation != 0);
    std::string separator;
    g_customLabelStrings.GetLabel(state.label->SeparatorId(), separator);
    // Has to be compared before SetLabel stores the new separator, after which the two would no
    // longer differ.
    if (separator != state.separator) captionChanged = true;
    g_customLabelStrings.SetLabel(state.label->SeparatorId(), state.separator);
    if (captionChanged) {
        if (vh::framework::PageView* view = vh::framework::CurrentPageView()) view->Invalidate(false);
    }
}

// A row: the check box at its left end, as wide as the text is high, then the caption centred upright.
void DrawRow(const vh::DrawItemInfo& item, const vh::Control& list) {
    if (!item.dc || item.row < 0 || item.row >= list.Count()) return;
    vh::DeviceContext& dc = *item.dc;
    const vh::Rect& r = item.rect;
    const vh::ColorRef back = item.selected ? vh::Rgb(0, 120, 215) : vh::Rgb(255, 255, 255);
    const vh::ColorRef fore = item.selected ? vh::Rgb(255, 255, 255) : vh::Rgb(0, 0, 0);
    dc.FillRect(r, vh::Brush{BS_SOLID, back, HS_HORIZONTAL, {}});
    // For text 16 high the box is 14; in a row 20 high it runs from 3 to 17 below the row's top.
    // The minimum of 4 keeps it visible with tiny fonts.
    const int box = std::max(4, dc.GetTextMetrics().height - 2);
    const vh::Rect square{r.left + 1, r.top + (r.Height() - box) / 2, r.left + 1 + box,
                          r.top + (r.Height() - box) / 2 + box};
    dc.FillRect(square, vh::WhiteBrush());
    const vh::Pen pen = dc.SelectPen(vh::Pen{PS_SOLID, 0, vh::Rgb(0, 0, 0)});
    // With the null brush, Rectangle draws just the outline over the white square filled before.
    // The previous pen and brush are kept to be put back after the tick.
    const vh::Brush brush = dc.SelectBrush(vh::NullBrush());
    dc.Rectangle(square.left, square.top, square.right, square.bottom);
    if (list.ItemData(item.row) != 0) {
        // A tick.
        const int x = square.left, y = square.top, s = box;
        // In a box of 20 the tick runs from (4, 10) down to (8, 15) and up to (16, 5), measured
        // from the box's top left corner.
        dc.MoveTo(x + s / 5, y + s / 2);
        dc.LineTo(x + s * 2 / 5, y + s * 3 / 4);
        dc.LineTo(x + s * 4 / 5, y + s / 4);
    }
    dc.SelectPen(pen);
    dc.SelectBrush(brush);
    dc.SetTextColor(fore);
    dc.SetBkMode(TRANSPARENT);
    const unsigned align = dc.SetTextAlign(TA_LEFT | TA_TOP);
    const int textHeight = dc.GetTextMetrics().height;
    dc.TextOut(square.right + kCheckGap + 1, r.top + (r.Height() - textHeight) / 2, list.RowText(item.row));
    dc.SetTextAlign(align);
    if (item.focused) dc.DrawFocusRect(r);
}

// Returns 1 for a command of this page, even when its notification code needs no action, and 0 for
// an id it does not know.
vh::LRESULT OnCommand(vh::Dialog& page, PageState& state, vh::WPARAM wParam) {
    const unsigned id = vh::LOWORD(wParam);
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case kProjectLabelFieldList:
            if (code == LBN_SELCHANGE) ShowSelection(page, state);
            if (code == LBN_DBLCLK) ToggleSelected(page, state);
            return 1;
        case kProjectLabelTitleEdit: {
            vh::Control* list = page.Item(kProjectLabelFieldList);
            const int row = list ? list->CurSel() : -1;
            // Typing reaches the working title of the selected row only, cut to 95 characters.
            // Without a selected row there is no title to store it in.
            if (code == EN_CHANGE && row >= 0 && row < static_cast<int>(state.captions.size()))
                state.captions[static_cast<std::size_t>(row)] =
                    vh::TruncateToCharacters(vh::GetDlgItemText(&page, id), kMaxTitleCharacters);
            return 1;
        }
        case kProjectLabelSeparatorEdit:
            if (code == EN_CHANGE)
                state.separator =
                    vh::TruncateToCharacters(vh::GetDlgItemText(&page, id), kMaxTitleCharacters);
            return 1;
        case kProjectLabelResetTitles:
            ResetTitles(page, state);
            return 1;
        case kProjectLabelRebuildList:
            BuildFieldList(page, state);
            return 1;
        case IDOK:
            Apply(state);
            return 1;
        case kProjectLabelCopy:
            // GetText builds from the label and the drawing's captions, not from the working copy,
            // so the page is applied first. Copy therefore commits the edits just as OK does.
            Apply(state);
            vh::ActiveClipboard().PutText(state.label->GetText());
            return 1;
        default:
            return 0;
    }
}

}  // namespace

void RebuildLabelFieldPage(vh::Dialog& page) {
    if (PageState* state = StateOf(page)) {
        if (vh::Control* list = page.Item(kProjectLabelFieldList)) list->ResetContent();
        BuildFieldList(page, *state);
    }
}

void SetLabelFieldPageDeviations(vh::Dialog& page, int show) {
    if (PageState* state = StateOf(page)) {
        // Kept as the page's choice until Apply; only the value display is refreshed now, as
        // titles and inclusion do not depend on it.
        state->showDeviation = show;
        ShowSelection(page, *state);
    }
}

FieldLabel* LabelOfFieldPage(vh::Dialog& page) {
    PageState* state = StateOf(page);
    return state ? state->label : nullptr;
}

vh::LRESULT ProjectLabelPageProc(vh::Dialog& page, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // lParam has to hold a LabelObject pointer, since the cast back is unchecked; the
            // dynamic_cast then tests for a field label. For another kind of label the page gets
            // no state, and its commands return 0.
            auto* label = dynamic_cast<FieldLabel*>(reinterpret_cast<LabelObject*>(lParam));
            if (!label) return 0;
            auto state = std::make_unique<PageState>();
            state->label = label;
            g_customLabelStrings.GetLabel(label->SeparatorId(), state->separator);
            // The page takes ownership here, before the controls are filled, so that a command
            // raised while filling them already finds the state.
            page.userData = reinterpret_cast<vh::LPARAM>(state.release());
            PageState& s = *StateOf(page);
            vh::SetDlgItemText(&page, kProjectLabelSeparatorEdit, s.separator);
            BuildFieldList(page, s);
            return 0;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const vh::DrawItemInfo*>(lParam);
            vh::Control* list = page.Item(kProjectLabelFieldList);
            if (item && list && item->controlId == kProjectLabelFieldList) DrawRow(*item, *list);
            return 1;
        }
        case WM_COMMAND:
            return StateOf(page) ? OnCommand(page, *StateOf(page), wParam) : 0;
        case WM_DESTROY:
            // Deleting a null state is harmless when initialisation found no field label. Clearing
            // userData makes later calls see a page without state.
            delete StateOf(page);
            page.userData = 0;
            return 0;
        default:
            return 0;
    }
}

}  // namespace vh::framework
