/*
 * Edits a whole table of numbered lines in one modal dialog, showing one line at a time. Open
 * copies the table and shows the first line; each switch first takes the list and fields into the
 * line being left, then shows the new one. Store does that taking once more before it cleans the
 * copy and swaps it into the table. The methods share current_, the number of the line on screen,
 * and rely on line n sitting in slot n - 1. Callers add fields and checks through the hooks of
 * NumberedLines, which may be left empty.
 */
#pragma once
// The dialogs that edit a numbered table of point lists (fully specified slip surfaces, pressure
// contours, pressure lines): combo 220 chooses or takes a typed line number, the point list shows the
// current line, and a working copy of the table is written back only by OK, without its empty lines.
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/ui/dialog.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/define/slipdialogs/point_list_editor.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

constexpr int kLineNumberCombo = 220;

template <class Record>
struct NumberedLines {
    PointListEditor editor;
    // The fields beside the list: taken into the line being left (or a line typed in anew), shown for
    // the line switched to.
    std::function<void(vh::Window* dialog, Record& line)> takeFields;
    std::function<void(vh::Window* dialog, const Record& line)> showFields;
    // Checks before a typed number switches lines.
    std::function<bool(vh::Window* dialog)> beforeTypedSwitch;
    // Fills the fields beside the list before the first line is shown.
    std::function<void(vh::Window* dialog)> prepare;
    // The line a table without lines starts with (its number is set).
    std::function<void(Record& line)> firstLine;
};

template <class Record>
class NumberedLinesDialog {
  public:
    NumberedLinesDialog(SlopeProblem& problem, ProblemTable<Record>& table, NumberedLines<Record> lines)
        : problem_(problem), table_(table), lines_(std::move(lines)) {}

    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam) {
        if (message == WM_INITDIALOG) {
            Open(dialog);
            // 0 is returned because Open has set the focus itself; 1 would let the dialog focus
            // its default control.
            return 0;
        }
        if (message != WM_COMMAND) return 0;
        const int id = vh::LOWORD(wParam);
        const unsigned code = vh::HIWORD(wParam);
        // The point list sees each command first; the ids handled below are not its own and fall
        // through to the switch.
        if (OnPointListCommand(&dialog, problem_, lines_.editor, id, code)) return 1;
        switch (id) {
            case kLineNumberCombo:
                if (code == CBN_SELCHANGE) SwitchToChosen(dialog);
                if (code == CBN_KILLFOCUS) SwitchToTyped(dialog);
                return 1;
            case IDOK:
                if (Store(dialog)) vh::EndDialog(&dialog, 1);
                return 1;
            case IDCANCEL:
                vh::EndDialog(&dialog, 0);
                return 1;
            default:
                return 0;
        }
    }

    int Current() const { return current_; }

  private:
    vh::Control* Combo(vh::Dialog& dialog) { return vh::GetDlgItem(&dialog, kLineNumberCombo); }

    void Open(vh::Dialog& dialog) {
        vh::framework::CentreDialogOverView(&dialog);
        if (lines_.prepare) lines_.prepare(&dialog);
        try {
            copy_ = table_.Slots();
        } catch (const std::bad_alloc&) {
            vh::framework::ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
            // Without a working copy the dialog stays up, but only Cancel ends it: Store and both
            // switches return at once while usable_ is false.
            usable_ = false;
            return;
        }
        vh::Control* combo = Combo(dialog);
        // Lines without a first point lose their number in the copy, so they are not offered and
        // their slots count as unused.
        for (Record& line : copy_) {
            if (line.number == 0) continue;
            if (line.points[0] != 0)
                combo->AddString(vh::Format("%3d", line.number));
            else
                line.number = 0;
        }
        if (combo->Count() == 0) {
            if (copy_.empty()) copy_.resize(1);
            copy_[0] = Record{};
            copy_[0].number = 1;
            if (lines_.firstLine) lines_.firstLine(copy_[0]);
            combo->AddString(vh::Format("%3d", 1));
        }
        combo->SetCurSel(0);
        current_ = std::atoi(combo->RowText(0).c_str());
        ShowCurrent(dialog);
        vh::SetFocus(combo);
        combo->SetEditSelection(0, -1);
    }

    // Needs a number from 1 to copy_.size(). The reference is lost when Grow reallocates the copy.
    Record& Line(int number) { return copy_[static_cast<std::size_t>(number - 1)]; }

    void ShowCurrent(vh::Dialog& dialog) {
        FillPointList(&dialog, lines_.editor, Line(current_).points);
        if (lines_.showFields) lines_.showFields(&dialog, Line(current_));
        ClearPointListFields(&dialog);
    }

    void KeepCurrent(vh::Dialog& dialog) {
        Record& line = Line(current_);
        line.points = ListedPoints(&dialog);
        if (lines_.takeFields) lines_.takeFields(&dialog, line);
    }

    // KeepCurrent must run while current_ still names the line being left, or its points would be
    // written into the new line.
    void SwitchTo(vh::Dialog& dialog, int number) {
        if (number == current_) return;
        KeepCurrent(dialog);
        current_ = number;
        ShowCurrent(dialog);
    }

    void SwitchToChosen(vh::Dialog& dialog) {
        vh::Control* combo = Combo(dialog);
        if (!usable_ || combo->CurSel() < 0) return;
        SwitchTo(dialog, std::atoi(combo->RowText(combo->CurSel()).c_str()));
    }

    void SwitchToTyped(vh::Dialog& dialog) {
        if (!usable_) return;
        const std::string text = vh::GetDlgItemText(&dialog, kLineNumberCombo);
        bool number = false;
        const int typed = vh::GetDlgItemInt(&dialog, kLineNumberCombo, &number);
        // Leaving the combo with the current number still in it is no switch, and skips the
        // checks.
        if (number && typed == current_) return;
        if (!vh::framework::ValidateDialogField(&dialog, kLineNumberCombo, vh::framework::IsValidInteger,
                                                vh::framework::kAboveZero, kMsgNotIntegerAboveZero))
            return;
        if (lines_.beforeTypedSwitch && !lines_.beforeTypedSwitch(&dialog)) return;
        vh::Control* combo = Combo(dialog);
        const std::string entry = vh::Format("%3d", typed);
        int row = combo->FindStringExact(entry);
        if (row < 0) {
            // A number beyond the slots is allowed up to the table's maximum: typing 5 with two
            // slots grows the copy to five.
            if (typed > table_.MaxSlots() || !Grow(typed)) {
                vh::framework::ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
                FocusFieldText(&dialog, kLineNumberCombo);
                return;
            }
            Line(typed) = Record{};
            Line(typed).number = typed;
            // The fields still show the line being left, so a new line starts with that line's
            // values.
            if (lines_.takeFields) lines_.takeFields(&dialog, Line(typed));
            row = combo->AddString(entry);
        }
        combo->SetCurSel(row);
        SwitchTo(dialog, typed);
    }

    bool Grow(int number) {
        try {
            if (number > static_cast<int>(copy_.size())) copy_.resize(static_cast<std::size_t>(number));
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    bool Store(vh::Dialog& dialog) {
        if (!usable_) return false;
        KeepCurrent(dialog);
        // Cleaning is done on a second copy, so a failed allocation leaves the table as it was and
        // the dialog open.
        std::vector<Record> kept;
        try {
            kept = copy_;
        } catch (const std::bad_alloc&) {
            vh::framework::ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
            return false;
        }
        for (Record& line : kept)
            if (line.number != 0 && line.points[0] == 0) line = Record{};
        while (!kept.empty() && kept.back().number == 0) kept.pop_back();
        table_.Slots().swap(kept);
        MarkSlopeProblemModified(problem_);
        return true;
    }

    SlopeProblem& problem_;
    ProblemTable<Record>& table_;
    NumberedLines<Record> lines_;
    std::vector<Record> copy_;
    // Stays 0 until Open has chosen a line.
    int current_ = 0;
    bool usable_ = true;
};

// Runs the dialog of the template over the table; 1 after OK (view repainted), 0 after Cancel.
template <class Record>
int RunNumberedLinesDialog(int templateId, vh::Window* owner, SlopeProblem& problem,
                           ProblemTable<Record>& table, NumberedLines<Record> lines,
                           const std::function<void()>& repaint) {
    NumberedLinesDialog<Record> state(problem, table, std::move(lines));
    const int result = vh::DialogBoxParam(
        templateId, owner,
        [&state](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) { return state.Proc(d, m, w); });
    if (result == 1 && repaint) repaint();
    return result;
}

}  // namespace vh::slope
