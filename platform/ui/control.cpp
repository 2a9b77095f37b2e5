/*
 * Holds the state of dialog controls: check mark, edit selection, rows, range and tab pages.
 * Setters that alter what is shown bring their arguments into range or refuse them, store the
 * result and report it through NotifyChange. Row changes go through NotifyItems, which holds the
 * report back while redraw is off until SetRedraw delivers it. curSel_ serves both as the chosen
 * row of a list or combo box and as the shown page of a tab control, so inserting and deleting
 * shift it along.
 */
#include "platform/ui/control.h"

#include <algorithm>

namespace vh {

Control::Control(WindowKind kind, int id, unsigned style) : Window(kind, id), style_(style) {}

// Any non-zero state is stored as 1; setting the state the control already has reports nothing.
void Control::SetCheck(int state) {
    state = state ? 1 : 0;
    if (check_ == state) return;
    check_ = state;
    NotifyChange(WindowChange::Check);
}

void Control::SetTextLimit(int characters) {
    textLimit_ = characters > 0 ? characters : 0;
    NotifyChange(WindowChange::Text);
}

void Control::SetEditSelection(int start, int end) {
    const int length = static_cast<int>(Text().size());
    if (start < 0) start = 0;
    // With a text of 5 characters, (0, -1) becomes [0, 5); a reversed pair such as (4, 2)
    // collapses to an empty selection at 2.
    if (end < 0 || end > length) end = length;
    if (start > end) start = end;
    selStart_ = start;
    selEnd_ = end;
    NotifyChange(WindowChange::Selection);
}

void Control::NotifyItems() {
    if (redraw_) {
        NotifyChange(WindowChange::Items);
    } else {
        // However many rows change while redraw is off, this one flag stands for them all and
        // leads to a single report.
        itemsChanged_ = true;
    }
}

void Control::SetRedraw(bool redraw) {
    redraw_ = redraw;
    if (redraw_ && itemsChanged_) {
        itemsChanged_ = false;
        NotifyChange(WindowChange::Items);
    }
}

bool Control::ReplaceString(int row, const std::string& text) {
    if (row < 0 || row >= Count()) return false;
    rows_[row].text = text;
    NotifyItems();
    return true;
}

int Control::AddString(const std::string& text) {
    int row = Count();
    if (HasStyle(kStyleSorted)) {
        // Rows compare by byte value, so "Zebra" goes before "apple"; a text equal to existing
        // rows goes after them.
        auto it = std::upper_bound(rows_.begin(), rows_.end(), text,
                                   [](const std::string& t, const Row& r) { return t < r.text; });
        row = static_cast<int>(it - rows_.begin());
    }
    return InsertString(row, text);
}

int Control::InsertString(int row, const std::string& text) {
    if (row < 0) row = Count();
    if (row > Count()) return -1;
    rows_.insert(rows_.begin() + row, Row{text, 0, false});
    // The selection stays on the same text: inserting at row 1 while row 3 is chosen makes it row
    // 4. With no selection, -1 is below every valid row and stays.
    if (curSel_ >= row) ++curSel_;
    NotifyItems();
    return row;
}

int Control::DeleteString(int row) {
    if (row < 0 || row >= Count()) return -1;
    rows_.erase(rows_.begin() + row);
    if (curSel_ == row) {
        curSel_ = -1;
    } else if (curSel_ > row) {
        --curSel_;
    }
    // Deleting the last of 5 rows while it is also the top row moves topIndex_ from 4 to 3; an
    // emptied list gets 0.
    if (topIndex_ >= Count()) topIndex_ = std::max(0, Count() - 1);
    NotifyItems();
    return Count();
}

void Control::ResetContent() {
    rows_.clear();
    curSel_ = -1;
    topIndex_ = 0;
    NotifyItems();
}

bool Control::GetRowText(int row, std::string& text) const {
    if (row < 0 || row >= Count()) return false;
    text = rows_[row].text;
    return true;
}

std::string Control::RowText(int row) const {
    std::string text;
    GetRowText(row, text);
    return text;
}

// Passing the row of the last match as after continues the search below it, without wrapping round
// to the top.
int Control::FindStringExact(const std::string& text, int after) const {
    for (int row = std::max(0, after + 1); row < Count(); ++row) {
        if (rows_[row].text == text) return row;
    }
    return -1;
}

bool Control::SetItemData(int row, LPARAM data) {
    if (row < 0 || row >= Count()) return false;
    rows_[row].data = data;
    return true;
}

LPARAM Control::ItemData(int row) const {
    return row < 0 || row >= Count() ? 0 : rows_[row].data;
}

bool Control::SetCurSel(int row) {
    // A tab control has pages instead of rows, so its index is checked against pages_.
    const int count = Kind() == WindowKind::Tab ? static_cast<int>(pages_.size()) : Count();
    if (row < -1 || row >= count) return false;
    curSel_ = row;
    if (Kind() == WindowKind::ComboBox) {
        // The combo box's field shows the chosen row.
        SetText(row >= 0 ? rows_[row].text : std::string());
    }
    if (Kind() == WindowKind::Tab && Parent()) {
        for (const auto& sibling : Parent()->Children()) {
            // Plain windows and dialogs are not Control objects, so they must be skipped before
            // the cast below.
            if (sibling->Kind() == WindowKind::Plain || sibling->Kind() == WindowKind::Dialog) continue;
            auto* c = static_cast<Control*>(sibling.get());
            // Controls with page -1 belong to no page and are left alone; one with the hidden
            // style stays hidden even when its page is chosen.
            if (c->page >= 0) ShowWindow(c, c->page == row && !c->HasStyle(kStyleHidden));
        }
        for (std::size_t i = 0; i < pageWindows_.size(); ++i) {
            if (Window* w = FindWindowByHandle(pageWindows_[i])) ShowWindow(w, static_cast<int>(i) == row);
        }
    }
    NotifyChange(WindowChange::Selection);
    return true;
}

bool Control::IsSelected(int row) const {
    if (row < 0 || row >= Count()) return false;
    return HasStyle(kStyleMulti) ? rows_[row].selected : row == curSel_;
}

bool Control::SetSel(int row, bool selected) {
    if (row < -1 || row >= Count()) return false;
    // In a single-selection list, deselecting any valid row clears the whole selection.
    if (!HasStyle(kStyleMulti)) return SetCurSel(selected ? row : -1);
    if (row == -1) {
        for (Row& r : rows_) r.selected = selected;
    } else {
        rows_[row].selected = selected;
        // curSel_ follows the row selected last; deselecting a row, or changing all rows with -1,
        // leaves it where it was.
        if (selected) curSel_ = row;
    }
    NotifyChange(WindowChange::Selection);
    return true;
}

std::vector<int> Control::SelectedRows() const {
    std::vector<int> list;
    for (int row = 0; row < Count(); ++row) {
        if (IsSelected(row)) list.push_back(row);
    }
    return list;
}

void Control::SetTopIndex(int row) {
    if (row < 0 || row >= Count()) return;
    topIndex_ = row;
    NotifyChange(WindowChange::Selection);
}

void Control::SetTabStops(std::vector<int> stops) {
    tabStops_ = std::move(stops);
    NotifyItems();
}

void Control::SetRange(int minimum, int maximum) {
    // std::clamp needs its lower bound first, so reversed limits are swapped: (50, 10) gives 10 to
    // 50, and a position of 5 moves up to 10.
    min_ = std::min(minimum, maximum);
    max_ = std::max(minimum, maximum);
    pos_ = std::clamp(pos_, min_, max_);
    NotifyChange(WindowChange::Range);
}

void Control::SetPos(int pos) {
    pos = std::clamp(pos, min_, max_);
    if (pos == pos_) return;
    pos_ = pos;
    NotifyChange(WindowChange::Range);
}

void Control::AddPage(const std::string& caption) {
    InsertPage(-1, caption, nullptr);
}

void Control::InsertPage(int index, const std::string& caption, Window* pageWindow) {
    const int count = static_cast<int>(pages_.size());
    if (index < 0 || index > count) index = count;
    // pages_ and pageWindows_ are matched by index, so both must grow at the same place.
    pages_.insert(pages_.begin() + index, caption);
    pageWindows_.insert(pageWindows_.begin() + index, pageWindow ? pageWindow->Handle() : 0);
    if (Kind() == WindowKind::Tab && curSel_ >= index) ++curSel_;
    NotifyItems();
}

Window* Control::PageWindow(int index) const {
    if (index < 0 || index >= static_cast<int>(pageWindows_.size())) return nullptr;
    return FindWindowByHandle(pageWindows_[static_cast<std::size_t>(index)]);
}

void Control::ClearPages() {
    pages_.clear();
    pageWindows_.clear();
    curSel_ = -1;
    NotifyItems();
}

}  // namespace vh
