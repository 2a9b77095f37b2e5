/*
 * Edits piezometric lines and the soils that follow them, one current line at a time. Open copies
 * the problem's lines and soils and spreads each soil's line into choices_. While a line is
 * current, its points and soil selection live in the list boxes, so SwitchTo folds them back into
 * the copies before current_ changes. Store does the same for the last line, settles the choices
 * into the soils, asks about lines left without a soil, and only then replaces the problem's
 * tables.
 */
#include "slope/define/poredialogs/piezometric_lines_dialog.h"

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/core/program_texts.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "slope/define/poredialogs/soil_value_dialogs.h"
#include "slope/define/slipdialogs/keyin_fields.h"
#include "slope/define/slipdialogs/point_list_editor.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kLineCombo = 220;
constexpr int kAllButton = 520;
constexpr int kNoneButton = 591;
constexpr int kRuButton = 1291;
constexpr int kSoilList = 633;
constexpr int kRuNote = 416;
constexpr int kPointList = 240;
constexpr int kMsgNoSoilSelected = 391;
constexpr int kMsgNoSoils = 1279;
constexpr int kAskDeleteLine = 3618;

class PiezometricLinesDialog {
  public:
    explicit PiezometricLinesDialog(SlopeProblem& problem) : problem_(problem) {
        editor_.rowFormat = "%3d\t%d";
        editor_.beforePut = [](vh::Window* dialog) {
            return ValidateDialogField(dialog, kLineCombo, IsValidInteger, kAboveZero,
                                       kMsgNotIntegerAboveZero) != 0;
        };
    }

    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w) {
        if (message == WM_INITDIALOG) {
            Open(dialog);
            return 0;
        }
        if (message != WM_COMMAND) return 0;
        const int id = vh::LOWORD(w);
        const unsigned code = vh::HIWORD(w);
        // The point editor sees each command first, and the switch handles what it does not claim.
        // After a failed copy in Open it is bypassed, because there are no working lines to edit.
        if (usable_ && OnPointListCommand(&dialog, problem_, editor_, id, code)) return 1;
        switch (id) {
            case kLineCombo:
                if (!usable_) return 1;
                if (code == CBN_SELCHANGE) SwitchToChosen(dialog);
                if (code == CBN_EDITCHANGE)
                    SwitchTo(dialog, std::atoi(vh::GetDlgItemText(&dialog, kLineCombo).c_str()));
                return 1;
            case kAllButton:
            case kNoneButton:
                // Row -1 addresses all rows of the list at once. Only the selection changes here;
                // KeepChoices records it later.
                SoilList(dialog)->SetSel(-1, id == kAllButton);
                return 1;
            case kRuButton:
                if (usable_ && RunRuIncludedDialog(&dialog, problem_, soils_) == 1)
                    MarkRuIncludedSoils(dialog);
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

  private:
    vh::Control* SoilList(vh::Dialog& dialog) { return vh::GetDlgItem(&dialog, kSoilList); }

    // The soil of each row of the soil list.
    int SoilOfRow(vh::Dialog& dialog, int row) { return std::atoi(SoilList(dialog)->RowText(row).c_str()); }
    // Soils may be numbered beyond the table's usual bound until Verify: the choices follow the table.
    int& ChoiceOf(int soil) { return choices_[static_cast<std::size_t>(soil - 1)]; }

    void Open(vh::Dialog& dialog) {
        CentreDialogOverView(&dialog);
        // Without soils there is nothing to give a line to, so the dialog closes at once with the
        // same result as Cancel.
        if (problem_.soils.Count() == 0) {
            ShowResourceMessage(&dialog, kMsgNoSoils);
            vh::EndDialog(&dialog, 0);
            return;
        }
        try {
            lines_ = problem_.piezometricLines.Slots();
            soils_ = problem_.soils;
            choices_.assign(static_cast<std::size_t>(problem_.soils.Count()), 0);
        } catch (const std::bad_alloc&) {
            ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
            usable_ = false;
            return;
        }
        vh::Control* combo = vh::GetDlgItem(&dialog, kLineCombo);
        for (const PiezometricLineRecord& line : lines_)
            if (line.number != 0) combo->AddString(vh::Format("%3d", line.number));
        vh::Control* soils = SoilList(dialog);
        soils->SetTabStops({15});
        vh::GetDlgItem(&dialog, kPointList)->SetTabStops({18});
        for (const SlopeSoilRecord& soil : soils_.Slots()) {
            if (soil.number == 0) continue;
            soils->AddString(vh::Format("%3d\t%s", soil.number, soil.name.c_str()));
            ChoiceOf(soil.number) = soil.piezometricLine;
        }
        if (combo->Count() > 0) {
            combo->SetCurSel(0);
            current_ = std::atoi(combo->RowText(0).c_str());
        } else {
            current_ = 1;
            vh::SetDlgItemText(&dialog, kLineCombo, vh::Format("%3d", 1));
        }
        if (!Grow(dialog, current_)) current_ = 0;
        SelectSoilsOfLineChoice(dialog);
        FillPointList(&dialog, editor_, current_ > 0 ? Line(current_).points : PointList{});
        MarkRuIncludedSoils(dialog);
        vh::SetFocus(combo);
        combo->SetEditSelection(0, -1);
    }

    // Needs a number from 1 to the size of lines_, so Grow must have succeeded for it first. The
    // reference is lost when a later Grow resizes the vector.
    PiezometricLineRecord& Line(int number) { return lines_[static_cast<std::size_t>(number - 1)]; }

    // Makes room for a line by adding blank records up to its slot: with 3 records, number 5 adds
    // slots 4 and 5. It never shrinks the table, so Store trims it.
    bool Grow(vh::Dialog& dialog, int number) {
        if (number <= static_cast<int>(lines_.size())) return true;
        try {
            // A number above the table's limit is thrown as an allocation failure, so both cases
            // end in the same message and a false result.
            if (number > problem_.piezometricLines.MaxSlots()) throw std::bad_alloc();
            lines_.resize(static_cast<std::size_t>(number));
            return true;
        } catch (const std::bad_alloc&) {
            ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
            return false;
        }
    }

    // Redraws the selection from choices_, not from soils_, whose lines stay as they were opened
    // until Store. Enabling the list at the end also undoes the disabling done by SwitchTo when no
    // line was current.
    void SelectSoilsOfLineChoice(vh::Dialog& dialog) {
        vh::Control* soils = SoilList(dialog);
        vh::EnableWindow(soils, false);
        soils->SetSel(-1, false);
        for (int r = 0; r < soils->Count(); ++r) {
            const int soil = SoilOfRow(dialog, r);
            if (soil >= 1 && soil <= static_cast<int>(choices_.size()) && ChoiceOf(soil) == current_)
                soils->SetSel(r, true);
        }
        vh::EnableWindow(soils, true);
    }

    // The soils chosen for the current line take it; those no longer chosen lose it.
    void KeepChoices(vh::Dialog& dialog) {
        vh::Control* soils = SoilList(dialog);
        for (int r = 0; r < soils->Count(); ++r) {
            const int soil = SoilOfRow(dialog, r);
            if (soil < 1 || soil > static_cast<int>(choices_.size())) continue;
            if (soils->IsSelected(r))
                ChoiceOf(soil) = current_;
            else if (ChoiceOf(soil) == current_)
                ChoiceOf(soil) = 0;
        }
    }

    // Needs current_ above 0. Setting the number marks a blank slot as in use even when no points
    // are listed; Store clears such records again.
    void KeepLine(vh::Dialog& dialog) {
        PiezometricLineRecord& line = Line(current_);
        line.number = current_;
        line.points = ListedPoints(&dialog);
    }

    void SwitchToChosen(vh::Dialog& dialog) {
        vh::Control* combo = vh::GetDlgItem(&dialog, kLineCombo);
        if (combo->CurSel() >= 0) SwitchTo(dialog, std::atoi(combo->RowText(combo->CurSel()).c_str()));
    }

    void SwitchTo(vh::Dialog& dialog, int number) {
        if (number < 0) number = 0;
        vh::Control* soils = SoilList(dialog);
        // The lists still show the old line here, so they must be saved before current_ is
        // replaced and the lists are refilled below.
        if (number != current_ && current_ > 0) {
            if (soils->Count() == 0) {
                ShowResourceMessage(&dialog, kMsgNoSoilSelected);
                return;
            }
            KeepChoices(dialog);
            if (!soils->SelectedRows().empty() || vh::GetDlgItem(&dialog, kPointList)->Count() > 0) {
                KeepLine(dialog);
                vh::Control* combo = vh::GetDlgItem(&dialog, kLineCombo);
                const std::string entry = vh::Format("%3d", current_);
                if (combo->FindStringExact(entry) < 0) combo->AddString(entry);
            }
        }
        // A line the table cannot hold is never current.
        current_ = number > 0 && Grow(dialog, number) ? number : 0;
        FillPointList(&dialog, editor_, current_ > 0 ? Line(current_).points : PointList{});
        if (current_ > 0) {
            SelectSoilsOfLineChoice(dialog);
        } else {
            // With no current line a selection would belong to nothing, so the soil list is
            // cleared and disabled until a line is current again.
            soils->SetSel(-1, false);
            vh::EnableWindow(soils, false);
        }
        ClearPointListFields(&dialog);
    }

    void MarkRuIncludedSoils(vh::Dialog& dialog) {
        vh::Control* soils = SoilList(dialog);
        bool any = false;
        for (int r = 0; r < soils->Count(); ++r) {
            const SlopeSoilRecord* soil = soils_.Find(SoilOfRow(dialog, r));
            if (!soil) continue;
            const bool included = soil->ruIncluded != 0;
            any = any || included;
            // The star follows the number, so SoilOfRow still reads 3 from a marked row: atoi
            // skips the leading blanks and stops at the star or the tab.
            const std::string row =
                vh::Format(included ? "%3d*\t%s" : "%3d\t%s", soil->number, soil->name.c_str());
            if (soils->RowText(r) != row) soils->ReplaceString(r, row);
        }
        vh::ShowDlgItem(&dialog, kRuNote, any);
        vh::EnableDlgItem(&dialog, kRuNote, any);
    }

    // A first entry of 0 means an empty point list. The range check comes first because a choice
    // may name a line beyond the end of lines_.
    bool HasPoints(int number) {
        return number >= 1 && number <= static_cast<int>(lines_.size()) && Line(number).points[0] != 0;
    }

    // Everything up to the final swap changes only the working copies, so each false return keeps
    // the dialog open with the problem untouched.
    bool Store(vh::Dialog& dialog) {
        if (!usable_) return false;
        if (current_ > 0) {
            if (SoilList(dialog)->Count() == 0) {
                ShowResourceMessage(&dialog, kMsgNoSoilSelected);
                return false;
            }
            KeepLine(dialog);
            KeepChoices(dialog);
        }
        for (SlopeSoilRecord& soil : soils_.Slots()) {
            if (soil.number == 0) continue;
            const int choice = ChoiceOf(soil.number);
            soil.piezometricLine = choice == 0 || HasPoints(choice) ? choice : 0;
        }
        for (PiezometricLineRecord& line : lines_) {
            // The question concerns only lines that have points but no soil. No is the default
            // button, and any answer but Yes returns to the point list.
            if (line.number == 0 || line.points[0] == 0 || AnySoilUses(line.number)) continue;
            const std::string question = vh::Format(vh::LoadResString(kAskDeleteLine).c_str(), line.number);
            const int answer =
                vh::ShowMessageBox(&dialog, question, vh::LoadResString(ActiveProgramTextIds().programName),
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
            if (answer != IDYES) {
                vh::SetFocus(vh::GetDlgItem(&dialog, kPointList));
                return false;
            }
            line = PiezometricLineRecord{};
        }
        // The copies that can run out of memory are made before the problem is touched. They also
        // leave lines_ and soils_ whole if the dialog has to stay open.
        std::vector<PiezometricLineRecord> table;
        ProblemTable<SlopeSoilRecord> soils(problem_.soils.MaxSlots());
        try {
            table = lines_;
            soils = soils_;
        } catch (const std::bad_alloc&) {
            ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
            return false;
        }
        for (PiezometricLineRecord& line : table)
            if (line.points[0] == 0) line = PiezometricLineRecord{};
        while (!table.empty() && (table.back().number == 0 || !AnySoilUses(table.back().number)))
            table.pop_back();
        problem_.piezometricLines.Slots().swap(table);
        problem_.soils = std::move(soils);
        MarkSlopeProblemModified(problem_);
        RepaintView();
        return true;
    }

    bool AnySoilUses(int line) {
        for (const SlopeSoilRecord& soil : soils_.Slots())
            if (soil.number != 0 && soil.piezometricLine == line) return true;
        return false;
    }

    SlopeProblem& problem_;
    PointListEditor editor_;
    // Line n sits at index n - 1, and a record numbered 0 is an unused slot.
    std::vector<PiezometricLineRecord> lines_;
    ProblemTable<SlopeSoilRecord> soils_{kMaxSoils};
    // The line of soil n at index n - 1, 0 for none. Changes of selection are gathered here and
    // reach soils_ in Store.
    std::vector<int> choices_;
    // The line on screen, 0 when there is none.
    int current_ = 0;
    // Cleared when Open cannot copy the tables. OK then does nothing and Cancel is the way out.
    bool usable_ = true;
};

}  // namespace

int RunPiezometricLinesDialog(vh::Window* owner, SlopeProblem& problem) {
    PiezometricLinesDialog state(problem);
    return vh::DialogBoxParam(
        kKeyInPiezometricLinesDialog, owner,
        [&state](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) { return state.Proc(d, m, w); });
}

}  // namespace vh::slope
