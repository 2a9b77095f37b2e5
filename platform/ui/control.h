#pragma once
// The controls of a dialog (and of panels such as tool-bar fields): one class holds the state of every
// kind; each kind uses its part. Setters change state without notifying the dialog, as the design's
// control messages do; the user's actions (dialog_input.h) change state and notify.
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace vh {

// Styles of a control as the templates name them.
enum ControlStyle : unsigned {
    kStyleDefault = 1u << 0,    // default push button (Enter)
    kStyleGroup = 1u << 1,      // starts a group of radio buttons
    kStyleSorted = 1u << 2,     // list or combo box keeps its rows sorted
    kStyleMulti = 1u << 3,      // list box with several selected rows
    kStyleTabStops = 1u << 4,   // list box expands tabs at its tab stops
    kStyleOwnerDraw = 1u << 5,  // list box rows are drawn by the dialog (WM_DRAWITEM)
    kStyleDropDown = 1u << 6,   // combo box with an edit field
    kStyleDropList = 1u << 7,   // combo box choosing from its list only
    kStyleReadOnly = 1u << 8,
    kStyleMultiLine = 1u << 9,
    kStyleVertical = 1u << 10,  // scroll bar or spin orientation
    kStyleDisabled = 1u << 11,
    kStyleHidden = 1u << 12,
    kStyleNoAuto = 1u << 13,          // check or radio button the dialog checks itself
    kStyleInline = 1u << 14,          // layout: on the same row as the control before
    kStyleIcon = 1u << 15,            // static control showing the picture its text names
    kStyleChecks = 1u << 16,          // multi-selection list whose rows show a check mark for their selection
    kStyleFixedPitch = 1u << 17,      // text in the fixed-pitch font: columns made of blanks stay columns
    kStyleHorizontalOnly = 1u << 18,  // a tool bar's field shown only while its bar lies horizontally
    kStyleOver = 1u << 19,            // layout: in the place of the control before, shown in its stead
};

// Handed to the dialog procedure in lParam of WM_DRAWITEM for an owner-drawn row.
struct DrawItemInfo {
    int controlId = 0;
    int row = -1;
    bool selected = false;
    bool focused = false;
    Rect rect;  // the row, in the device context's coordinates
    DeviceContext* dc = nullptr;
};

// Handed in lParam of WM_NOTIFY (the tab control's TCN_SELCHANGE).
struct NotifyHeader {
    Window* from = nullptr;
    int id = 0;
    int code = 0;
};

class Control : public Window {
  public:
    Control(WindowKind kind, int id, unsigned style);

    unsigned Style() const { return style_; }
    bool HasStyle(unsigned s) const { return (style_ & s) != 0; }
    // Which page of the dialog's tab control holds the control, -1 for none.
    int page = -1;

    // Check box and radio button: 0 unchecked, 1 checked.
    int Check() const { return check_; }
    void SetCheck(int state);

    // Edit: the most characters the user can type, 0 for no limit.
    void SetTextLimit(int characters);
    int TextLimit() const { return textLimit_; }
    // Edit: the selected characters [start, end); SetEditSelection(0, -1) selects everything.
    void SetEditSelection(int start, int end);
    int SelectionStart() const { return selStart_; }
    int SelectionEnd() const { return selEnd_; }

    // List and combo box rows. Row indices are range-checked: a bad index gives -1 (LB_ERR) or false.
    int AddString(const std::string& text);              // the row it went to (sorted lists insert in order)
    int InsertString(int row, const std::string& text);  // row -1 appends
    int DeleteString(int row);                           // the rows left, or -1
    // Rewrites a row in place, keeping its data and selection (even out of order in a sorted list).
    bool ReplaceString(int row, const std::string& text);
    // While off, changes of the rows are not shown; switching it on shows them all at once.
    void SetRedraw(bool redraw);
    void ResetContent();
    int Count() const { return static_cast<int>(rows_.size()); }
    bool GetRowText(int row, std::string& text) const;
    std::string RowText(int row) const;  // empty for a bad row
    int FindStringExact(const std::string& text, int after = -1) const;
    bool SetItemData(int row, LPARAM data);
    LPARAM ItemData(int row) const;  // 0 for a bad row
    // Single-selection lists and combo boxes: the selected row, -1 for none.
    int CurSel() const { return curSel_; }
    bool SetCurSel(int row);  // -1 clears; false for a bad row
    // Multi-selection lists.
    bool IsSelected(int row) const;
    bool SetSel(int row, bool selected);  // row -1: every row
    std::vector<int> SelectedRows() const;
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int row);
    void SetTabStops(std::vector<int> stops);  // dialog units
    const std::vector<int>& TabStops() const { return tabStops_; }

    // Scroll bar and spin: range and position (the position is kept inside the range). A list box keeps
    // here how far the user scrolled its rows sideways, in pixels (LBN_SCROLLEDSIDEWAYS tells its dialog);
    // a static with tab stops shifts its text that far left, so that column heads follow such a list.
    void SetRange(int minimum, int maximum);
    int RangeMin() const { return min_; }
    int RangeMax() const { return max_; }
    void SetPos(int pos);
    int Pos() const { return pos_; }

    // Tab control: the page captions and the shown page. Changing the page shows its controls, and the
    // window that stands for its page when it has one (tab_pages.h), hiding the other pages' windows.
    void AddPage(const std::string& caption);
    const std::vector<std::string>& Pages() const { return pages_; }
    // Inserts a tab before index (-1: at the end) with the window of its page, or none.
    void InsertPage(int index, const std::string& caption, Window* pageWindow);
    // The window of the page of a tab, null for none or a bad index.
    Window* PageWindow(int index) const;
    // Removes every tab; the page windows are left to their owner.
    void ClearPages();

  private:
    struct Row {
        std::string text;
        LPARAM data = 0;
        bool selected = false;
    };
    void NotifyItems();
    unsigned style_;
    int check_ = 0;
    int textLimit_ = 0;
    int selStart_ = 0;
    int selEnd_ = 0;
    std::vector<Row> rows_;
    bool redraw_ = true;
    bool itemsChanged_ = false;
    int curSel_ = -1;
    int topIndex_ = 0;
    std::vector<int> tabStops_;
    int min_ = 0;
    int max_ = 100;
    int pos_ = 0;
    std::vector<std::string> pages_;
    std::vector<std::uint64_t> pageWindows_;  // handles, 0 for a tab without a window
};

// The control a WM_COMMAND or WM_xSCROLL from a control carries in lParam.
inline Control* ControlFromLParam(LPARAM l) {
    return reinterpret_cast<Control*>(l);
}
inline LPARAM ToLParam(Window* w) {
    return reinterpret_cast<LPARAM>(w);
}

}  // namespace vh
