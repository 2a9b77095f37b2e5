/*
 * Plays a user's actions on controls. Each entry point turns down a disabled, hidden or destroyed
 * control, makes the change the action brings, and then notifies the parent, so a handler that
 * reads the control finds the new state. The result says whether the control took the action; what
 * the parent answers is dropped.
 */
#include "platform/ui/dialog_input.h"

#include "platform/base/text_characters.h"
#include "platform/ui/dialog.h"

namespace vh {

namespace {

bool Usable(const Control& c) {
    return c.IsEnabled() && c.IsVisible() && !c.IsDestroyed();
}

// The radio buttons of the group that holds the control: from the group's first button (the one with the
// group style, or the first radio button) to the next group start.
void CheckInGroup(Control& chosen) {
    Window* parent = chosen.Parent();
    if (!parent) return;
    std::vector<Control*> group;
    bool inChosenGroup = false;
    for (const auto& child : parent->Children()) {
        // Skipped before the style test, so a group style on another kind of control does not end
        // a radio group.
        if (child->Kind() != WindowKind::RadioButton) continue;
        auto* radio = static_cast<Control*>(child.get());
        if (radio->HasStyle(kStyleGroup)) {
            // With radios A (group style), B, C (group style), D: choosing B collects A and B and
            // stops at C; choosing D drops A and B at C and collects C and D.
            if (inChosenGroup) break;
            group.clear();
        }
        group.push_back(radio);
        if (radio == &chosen) inChosenGroup = true;
    }
    for (Control* radio : group) radio->SetCheck(radio == &chosen ? 1 : 0);
}

unsigned SelectionCode(const Control& c) {
    return c.Kind() == WindowKind::ComboBox ? CBN_SELCHANGE : LBN_SELCHANGE;
}

}  // namespace

bool UserClick(Control& control) {
    if (!Usable(control)) return false;
    if (!control.HasStyle(kStyleNoAuto)) {
        if (control.Kind() == WindowKind::CheckBox) control.SetCheck(control.Check() ? 0 : 1);
        if (control.Kind() == WindowKind::RadioButton) CheckInGroup(control);
    }
    NotifyParent(control, BN_CLICKED);
    return true;
}

bool UserCheck(Control& control, int state) {
    if (!Usable(control)) return false;
    // Both sides count only as checked or not: asking for 1 where the control holds 2 succeeds
    // without a click or a BN_CLICKED.
    if ((control.Check() != 0) == (state != 0)) return true;
    return UserClick(control);
}

bool UserSetText(Control& control, const std::string& text) {
    if (!Usable(control) || control.HasStyle(kStyleReadOnly)) return false;
    if (control.Kind() != WindowKind::Edit && control.Kind() != WindowKind::ComboBox) return false;
    SetFocus(&control);
    // The field left may have kept the focus (its kill-focus refocused it): then the typing goes nowhere.
    if (control.IsDestroyed() || GetFocus() != &control) return false;
    // What goes beyond the field's limit is not taken, as typing stops there.
    const std::string typed =
        control.TextLimit() > 0 ? TruncateToCharacters(text, control.TextLimit()) : text;
    control.SetText(typed);
    if (control.Kind() == WindowKind::Edit) {
        // Measured on the text after the cut, as the length of the argument could lie past its
        // end.
        control.SetEditSelection(static_cast<int>(typed.size()), -1);
        NotifyParent(control, EN_CHANGE);
    } else {
        NotifyParent(control, CBN_EDITCHANGE);
    }
    return true;
}

bool UserSelect(Control& control, int row) {
    if (!Usable(control)) return false;
    switch (control.Kind()) {
        case WindowKind::ListBox:
        case WindowKind::ComboBox:
            if (row < 0 || row >= control.Count()) return false;
            if (control.HasStyle(kStyleMulti)) {
                // A toggle: selecting the same row twice takes it out again, and the parent is
                // notified both times.
                control.SetSel(row, !control.IsSelected(row));
            } else {
                control.SetCurSel(row);
            }
            NotifyParent(control, SelectionCode(control));
            return true;
        case WindowKind::Tab: {
            if (row < 0 || row >= static_cast<int>(control.Pages().size())) return false;
            control.SetCurSel(row);
            // The header lives on this stack frame, so a handler must not keep its address after
            // Dispatch returns.
            NotifyHeader header{&control, control.Id(), TCN_SELCHANGE};
            if (control.Parent())
                control.Parent()->Dispatch(WM_NOTIFY, control.Id(), reinterpret_cast<LPARAM>(&header));
            return true;
        }
        default:
            return false;
    }
}

bool UserDoubleClick(Control& control, int row) {
    if (!Usable(control)) return false;
    if (control.Kind() == WindowKind::Button) {
        NotifyParent(control, BN_DOUBLECLICKED);
        return true;
    }
    if (control.Kind() != WindowKind::ListBox && control.Kind() != WindowKind::ComboBox) return false;
    if (row < 0 || row >= control.Count()) return false;
    // The first click of a double click selects the row, so an unselected one is selected and
    // announced before the double click is. A selected row is left alone, since UserSelect would
    // toggle it off in a multi-selection list.
    if (!control.IsSelected(row)) {
        control.HasStyle(kStyleMulti) ? control.SetSel(row, true) : control.SetCurSel(row);
        NotifyParent(control, SelectionCode(control));
    }
    NotifyParent(control, control.Kind() == WindowKind::ComboBox ? CBN_DBLCLK : LBN_DBLCLK);
    return true;
}

bool UserScroll(Control& control, unsigned code, int pos) {
    if (!Usable(control)) return false;
    if (control.Kind() == WindowKind::ListBox) {
        control.SetPos(pos);
        NotifyParent(control, LBN_SCROLLEDSIDEWAYS);
        return true;
    }
    if (control.Kind() != WindowKind::ScrollBar && control.Kind() != WindowKind::Spin) return false;
    control.SetPos(pos);
    const unsigned message = control.HasStyle(kStyleVertical) ? WM_VSCROLL : WM_HSCROLL;
    if (control.Parent()) {
        // The position is read back from the control, so the parent gets what SetPos kept rather
        // than the pos asked for.
        control.Parent()->Dispatch(message, MAKEWPARAM(code, static_cast<unsigned>(control.Pos())),
                                   ToLParam(&control));
    }
    return true;
}

}  // namespace vh
