/*
 * Keeps a list box in order of record number and works out where its columns stand. The number in
 * a row's item data is the search key, so lookup and insertion share one binary search that relies
 * on ascending rows. The column functions turn measured text widths into a base unit, tab stops or
 * pixel positions and hold no state of their own.
 */
#include "definecore/meshtools/keyin_list.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/backend.h"
#include "platform/ui/list_row.h"

namespace vh::definecore {

namespace {

int RowNumber(const vh::Control& list, int row) {
    return static_cast<int>(list.ItemData(row));
}

// The first row whose number is not below `number`.
int LowerBoundRow(const vh::Control& list, int number) {
    // Halves the range from lo up to but not including hi. With rows 2, 5, 9 and number 5, mid 1
    // sets hi to 1 and mid 0 sets lo to 1, giving row 1; number 10 gives 3, one past the end.
    int lo = 0, hi = list.Count();
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (RowNumber(list, mid) < number)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

}  // namespace

int FindNumberRow(const vh::Control& list, int number) {
    const int row = LowerBoundRow(list, number);
    // The bound may be one past the last row, so the count is tested before the row is read.
    return row < list.Count() && RowNumber(list, row) == number ? row : -1;
}

int InsertNumberRow(vh::Control& list, int number) {
    const int at = LowerBoundRow(list, number);
    // -1 appends. A number already listed would get a second row ahead of the first, so the caller
    // must delete the old row beforehand.
    const int row = list.InsertString(at == list.Count() ? -1 : at, vh::Format("%5d", number));
    list.SetItemData(row, number);
    return row;
}

std::vector<int> SelectedNumbers(const vh::Control& list) {
    std::vector<int> numbers;
    for (int row : list.SelectedRows()) numbers.push_back(RowNumber(list, row));
    return numbers;
}

void SelectOnlyRow(vh::Control& list, int row) {
    list.SetSel(-1, false);
    list.SetSel(row, true);
}

int DialogBaseUnit() {
    return vh::ActiveBackend().DialogCell().cx;
}

namespace {

int UnitFittedToWidth(int width, int quarterUnits) {
    constexpr int kGapPixels = 6;
    const int unit = DialogBaseUnit();
    if (width <= 0 || quarterUnits <= 0) return unit;
    // Rounded up, plus the 2 that the columns take off again. Width 80 over 60 quarter units gives
    // (86 * 4 + 59) / 60 + 2 = 8, and a column of (8 - 2) * 60 / 4 = 90 pixels holds the 86.
    const int needed = ((width + kGapPixels) * 4 + quarterUnits - 1) / quarterUnits + 2;
    return std::max(unit, needed);
}

}  // namespace

int FittedColumnUnit(vh::DeviceContext& rowDc, const std::string& widestCell, int quarterUnits) {
    return UnitFittedToWidth(rowDc.GetTextExtent(widestCell).cx, quarterUnits);
}

int FittedColumnUnit(const std::string& widestCell, int quarterUnits) {
    return UnitFittedToWidth(vh::ActiveBackend().NaturalWidth(vh::WindowKind::Static, widestCell),
                             quarterUnits);
}

void FrameListRow(const vh::DrawItemInfo& item, bool sparse) {
    const vh::Rect& r = item.rect;
    const vh::ColorRef back = vh::ListRowBackground(item);
    vh::Brush brush{BS_SOLID, back};
    if (item.focused) {
        brush.style = BS_PATTERN;
        for (int row = 0; row < 8; ++row) {
            const bool empty = sparse && row % 2 == 1;
            // Clear bits take the text colour and set bits the background colour, so 0x55 and 0xAA
            // alternate the dots and 0xFF is a blank line.
            brush.pattern[static_cast<std::size_t>(row)] = empty ? 0xFF : (row % 2 == 0 ? 0x55 : 0xAA);
        }
    }
    vh::DeviceContext& dc = *item.dc;
    const int saved = dc.SaveDC();
    dc.SetTextColor(vh::kListWindowText);
    dc.SetBkColor(back);
    dc.FillRect(vh::Rect{r.left, r.top, r.right, r.top + 1}, brush);
    dc.FillRect(vh::Rect{r.left, r.bottom - 1, r.right, r.bottom}, brush);
    dc.FillRect(vh::Rect{r.left, r.top, r.left + 1, r.bottom}, brush);
    dc.FillRect(vh::Rect{r.right - 1, r.top, r.right, r.bottom}, brush);
    dc.RestoreDC(saved);
}

void SetColumnHeadStops(vh::Control* heads, const std::vector<int>& pixelColumns) {
    if (!heads || pixelColumns.size() < 2) return;
    // At base unit 8 a column at pixel 90 gets stop 45. Column 0 needs none, since the first title
    // starts at the left edge.
    const int unit = std::max(1, DialogBaseUnit());
    std::vector<int> stops;
    // Dialog units are quarters of the base unit.
    for (std::size_t i = 1; i < pixelColumns.size(); ++i) stops.push_back(pixelColumns[i] * 4 / unit);
    heads->SetTabStops(stops);
}

std::vector<int> ColumnHeadWidths(const vh::Control* heads) {
    std::vector<int> widths;
    if (!heads) return widths;
    const std::string text = heads->Text();
    const int cell = std::max(1, DialogBaseUnit());
    // Gives one width more than there are tabs: empty text or a trailing tab still yields an entry
    // for the empty head.
    for (std::size_t from = 0;;) {
        const std::size_t tab = text.find('\t', from);
        const std::string head = text.substr(from, tab == std::string::npos ? std::string::npos : tab - from);
        const int measured = vh::ActiveBackend().NaturalWidth(vh::WindowKind::Static, head);
        widths.push_back(measured > 0 ? measured : static_cast<int>(head.size()) * cell);
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    return widths;
}

std::vector<int> ColumnsFittedToHeads(const std::vector<int>& pixelColumns,
                                      const std::vector<int>& headWidths, int gap) {
    std::vector<int> fitted = pixelColumns;
    for (std::size_t i = 1; i < fitted.size(); ++i) {
        const int width = pixelColumns[i] - pixelColumns[i - 1];
        const int head = i - 1 < headWidths.size() ? headWidths[i - 1] + gap : 0;
        // Columns 0, 50, 90 with heads 60 and 20 and gap 6 become 0, 66, 106: the first widens to
        // 66, the second keeps its 40.
        fitted[i] = fitted[i - 1] + std::max(width, head);
    }
    return fitted;
}

}  // namespace vh::definecore
