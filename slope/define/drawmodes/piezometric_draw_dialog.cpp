/*
 * Runs the modal dialog that chooses which piezometric line to draw and which soils use it. The
 * soil list edits a working copy of the soil table: switching lines stores the selection in the
 * copy for the line left behind, and the copy reaches the problem when the dialog finishes. Unused
 * lines, by contrast, are deleted from the problem directly. OK also prepares the drawing state,
 * with the line number, the corners already placed and the insert choice.
 */
#include "slope/define/drawmodes/piezometric_draw_dialog.h"

#include <cstdlib>
#include <new>
#include <string>

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/core/program_texts.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "slope/define/drawmodes/draw_list_dialog.h"
#include "slope/define/drawmodes/polyline_lists.h"
#include "slope/define/geometry/point_lists.h"
#include "slope/define/poredialogs/soil_value_dialogs.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kPiezometricDialog = 3140;
constexpr int kLineBox = 220;
constexpr int kSoilRows = 240;
constexpr int kInsertCheck = 244;
constexpr int kAllSoils = 520;
constexpr int kNoSoils = 591;
constexpr int kRuButton = 1291;
constexpr int kRuIncludedNote = 416;
constexpr int kMsgNoSoilChosen = 391;
constexpr int kMsgNoSoilsDefined = 1279;
constexpr int kAskDropLine = 3618;

class DrawPiezometricDialog {
  public:
    DrawPiezometricDialog(SlopeProblem& problem, SlopeDrawingState& state)
        : problem_(problem), state_(state) {}

    // Finish decides whether the dialog may close: when it returns false, OK and Cancel both leave
    // the dialog open.
    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w) {
        if (message == WM_INITDIALOG) {
            Open(dialog);
            return 0;
        }
        if (message != WM_COMMAND) return 0;
        const int id = vh::LOWORD(w), code = vh::HIWORD(w);
        switch (id) {
            case kLineBox:
                if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) LineChanged(dialog);
                if (code == CBN_KILLFOCUS &&
                    !IsValidInteger(vh::GetDlgItemText(&dialog, kLineBox).c_str(), kAboveZero)) {
                    ShowResourceMessage(&dialog, kMsgNotIntegerAboveZero);
                    vh::SetDlgItemText(&dialog, kLineBox, "1");
                }
                return 1;
            case kAllSoils:
            case kNoSoils:
                // Row -1 stands for all rows, so one call selects or clears the whole list.
                if (vh::Control* rows = dialog.Item(kSoilRows)) rows->SetSel(-1, id == kAllSoils);
                return 1;
            case kRuButton:
                // The Ru dialog works on the copy of the soils, so its changes too wait for
                // WriteSoilsBack. Without a usable copy it is not opened.
                if (usable_ && RunRuIncludedDialog(&dialog, problem_, soils_) == 1) MarkRuIncluded(dialog);
                return 1;
            case IDOK:
                if (Finish(dialog, true)) vh::EndDialog(&dialog, 1);
                return 1;
            case IDCANCEL:
                if (Finish(dialog, false)) vh::EndDialog(&dialog, 0);
                return 1;
            default:
                return 0;
        }
    }

  private:
    PolylineState& State() { return state_.Of(Polyline::Piezometric); }
    vh::Control& Rows(vh::Dialog& dialog) { return *dialog.Item(kSoilRows); }

    // Falls back on the selected row when the edit text is empty. Leading blanks do no harm, as
    // atoi reads "  2" as 2; text without a number gives 0, which callers treat as no line.
    int TypedLine(vh::Dialog& dialog) {
        vh::Control* box = dialog.Item(kLineBox);
        const std::string text = box && box->CurSel() >= 0 && vh::GetDlgItemText(&dialog, kLineBox).empty()
                                     ? box->RowText(box->CurSel())
                                     : vh::GetDlgItemText(&dialog, kLineBox);
        return std::atoi(text.c_str());
    }

    void Open(vh::Dialog& dialog) {
        CentreDialogOverView(&dialog);
        if (problem_.soils.Count() == 0) {
            ShowResourceMessage(&dialog, kMsgNoSoilsDefined);
            vh::EndDialog(&dialog, 0);
            return;
        }
        // If the copy cannot be made the dialog stays open, but usable_ then blocks the Ru dialog
        // and OK and lets Cancel close without storing.
        try {
            soils_ = problem_.soils;
        } catch (const std::bad_alloc&) {
            ShowResourceMessage(&dialog, kMsgNotEnoughMemory);
            usable_ = false;
        }
        vh::Control* box = dialog.Item(kLineBox);
        for (const PiezometricLineRecord& line : problem_.piezometricLines.Slots())
            if (line.number != 0) box->AddString(vh::Format("%3d", line.number));
        vh::Control& rows = Rows(dialog);
        rows.SetTabStops({15});
        // Each row begins with the soil's number, which the other methods read back with atoi.
        // Empty slots are left out, so a row's position does not give the soil.
        for (const SlopeSoilRecord& soil : soils_.Slots())
            if (soil.number != 0) rows.AddString(vh::Format("%3d\t%s", soil.number, soil.name.c_str()));
        if (State().list < 1) State().list = 1;
        // Must be set before LineChanged runs below, since that stores the list's selection under
        // shown_.
        shown_ = State().list;
        const int row = box->FindStringExact(vh::Format("%3d", shown_));
        if (row >= 0) {
            box->SetCurSel(row);
            SelectSoilsOfPiezometricLine(soils_, shown_, rows);
            if (PointList* list = FindPolylineList(problem_, Polyline::Piezometric, shown_))
                HighlightPoints(problem_, list->data(), PointListCount(*list), 0);
            RepaintView();
        } else {
            // The number has no row yet, so it is shown as typed text, ready for a new line.
            vh::SetDlgItemText(&dialog, kLineBox, vh::Format("%3d", shown_));
        }
        // Set before LineChanged, which takes the check away again when the line has fewer than
        // two points.
        vh::CheckDlgButton(&dialog, kInsertCheck, State().insert ? 1 : 0);
        MarkRuIncluded(dialog);
        vh::SetFocus(box);
        LineChanged(dialog);
    }

    void ApplySelectionToShownLine(vh::Dialog& dialog) {
        if (!problem_.piezometricLines.InUse(shown_)) return;
        vh::Control& rows = Rows(dialog);
        for (int r = 0; r < rows.Count(); ++r) {
            SlopeSoilRecord* soil = soils_.Find(std::atoi(rows.RowText(r).c_str()));
            if (!soil) continue;
            if (rows.IsSelected(r))
                soil->piezometricLine = shown_;
            else if (soil->piezometricLine == shown_)
                soil->piezometricLine = 0;
        }
    }

    void LineChanged(vh::Dialog& dialog) {
        const int number = TypedLine(dialog);
        ApplySelectionToShownLine(dialog);
        if (number > 0 && number != shown_) {
            shown_ = number;
            SelectSoilsOfPiezometricLine(soils_, shown_, Rows(dialog));
        }
        const PointList* list = FindPolylineList(problem_, Polyline::Piezometric, number);
        const bool canInsert = list && PointListCount(*list) >= 2;
        vh::EnableDlgItem(&dialog, kInsertCheck, canInsert);
        if (!canInsert) vh::CheckDlgButton(&dialog, kInsertCheck, 0);
    }

    // Soils with Ru included get a star after the number, as in "  2*", which atoi still reads as
    // 2. Rows whose text is already right are not replaced.
    void MarkRuIncluded(vh::Dialog& dialog) {
        vh::Control& rows = Rows(dialog);
        bool any = false;
        for (int r = 0; r < rows.Count(); ++r) {
            const SlopeSoilRecord* soil = soils_.Find(std::atoi(rows.RowText(r).c_str()));
            if (!soil) continue;
            any = any || soil->ruIncluded != 0;
            const std::string row =
                vh::Format(soil->ruIncluded ? "%3d*\t%s" : "%3d\t%s", soil->number, soil->name.c_str());
            if (rows.RowText(r) != row) rows.ReplaceString(r, row);
        }
        vh::ShowDlgItem(&dialog, kRuIncludedNote, any);
    }

    // Looks at the working copy, so choices not yet written back count.
    bool AnySoilUses(int line) const {
        for (const SlopeSoilRecord& soil : soils_.Slots())
            if (soil.number != 0 && soil.piezometricLine == line) return true;
        return false;
    }

    // Lines that no soil uses any more are offered for deletion; false when the user keeps one.
    bool DropUnusedLines(vh::Dialog& dialog) {
        for (PiezometricLineRecord& line : problem_.piezometricLines.Slots()) {
            // A line without points is passed over, so a record just made for drawing is not
            // offered for deletion.
            if (line.number == 0 || line.points[0] == 0 || AnySoilUses(line.number)) continue;
            const std::string question = vh::Format(vh::LoadResString(kAskDropLine).c_str(), line.number);
            // No is the default button. A No ends the loop at once, but lines already deleted in
            // this pass stay deleted.
            if (vh::ShowMessageBox(&dialog, question, vh::LoadResString(ActiveProgramTextIds().programName),
                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
                return false;
            // The slot is blanked in place, so the other lines keep their positions and the loop
            // can go on.
            line = PiezometricLineRecord{};
            MarkSlopeProblemModified(problem_);
        }
        RepaintView();
        return true;
    }

    // Copies just the three fields that this dialog and its Ru dialog can change, and marks the
    // problem modified only where one of them differs.
    void WriteSoilsBack() {
        for (SlopeSoilRecord& soil : problem_.soils.Slots()) {
            const SlopeSoilRecord* copy = soils_.Find(soil.number);
            if (!copy) continue;
            if (soil.piezometricLine != copy->piezometricLine || soil.ru != copy->ru ||
                soil.ruIncluded != copy->ruIncluded)
                MarkSlopeProblemModified(problem_);
            soil.piezometricLine = copy->piezometricLine;
            soil.ru = copy->ru;
            soil.ruIncluded = copy->ruIncluded;
        }
    }

    bool Finish(vh::Dialog& dialog, bool draw) {
        if (!usable_) return !draw;
        if (!ValidateDialogField(&dialog, kLineBox, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero))
            return false;
        const int number = TypedLine(dialog);
        State().list = number;
        // Cancel means leaving without drawing, not undoing: for a line in use, the soil choices
        // are still stored and unused lines offered for deletion. For a number without a record
        // the working copy is dropped.
        if (!draw) {
            if (problem_.piezometricLines.InUse(number)) {
                shown_ = number;
                ApplySelectionToShownLine(dialog);
                if (!DropUnusedLines(dialog)) return false;
                WriteSoilsBack();
            }
            return true;
        }
        if (Rows(dialog).SelectedRows().empty()) {
            ShowResourceMessage(&dialog, kMsgNoSoilChosen);
            return false;
        }
        // The record has to exist before ApplySelectionToShownLine is called, because that skips a
        // number not in use.
        if (!MakeListRecord(problem_.piezometricLines, number)) return false;
        PointList& list = problem_.piezometricLines.Slot(number).points;
        PolylineState& s = State();
        s.placed = PointListCount(list);
        // A full list has no room for another corner, so drawing is refused here before it starts.
        if (s.placed >= kPointListLength) {
            ShowResourceMessageWithText(&dialog, kMsgListFull, vh::Format("%-3d", kPointListLength));
            FocusFieldText(&dialog, kLineBox);
            return false;
        }
        // An existing line is carried on from its last corner, so the rubber band is anchored
        // there.
        if (s.placed > 0) {
            const SlopePointRecord* last = problem_.points.Find(list[s.placed - 1]);
            const vh::Point at = last ? WorldToPage(last->x, last->y, 1) : vh::Point{};
            g_rubberBand.first = g_rubberBand.previous = g_rubberBand.current = g_rubberBand.anchor = at;
            HighlightPoints(problem_, list.data(), s.placed, 1);
        }
        shown_ = number;
        // Stored before the check for unused lines, so that the line about to be drawn already
        // counts as used.
        ApplySelectionToShownLine(dialog);
        if (!DropUnusedLines(dialog)) return false;
        // The table ends with the last line that a soil uses; the line being drawn stays.
        std::vector<PiezometricLineRecord>& slots = problem_.piezometricLines.Slots();
        while (slots.size() > 1 && static_cast<int>(slots.size()) > number &&
               (slots.back().number == 0 || !AnySoilUses(slots.back().number)))
            slots.pop_back();
        s.insert = vh::IsDlgButtonChecked(&dialog, kInsertCheck) == 1;
        // Inserting starts the count at 0, while carrying on a line with 5 corners starts at 5.
        if (s.insert) s.placed = 0;
        WriteSoilsBack();
        return true;
    }

    SlopeProblem& problem_;
    SlopeDrawingState& state_;
    // The working copy; the problem's own soils stay unchanged until WriteSoilsBack.
    ProblemTable<SlopeSoilRecord> soils_{kMaxSoils};
    // The line that the list's current selection belongs to, which can lag behind the number typed
    // in the box.
    int shown_ = 1;
    bool usable_ = true;
};

}  // namespace

// Clears the list, then selects the row of each soil on the line and returns how many were
// selected. Rows are matched by the number at their start, not by position. The list is disabled
// during the work; for a line below 1 it stays cleared and disabled.
int SelectSoilsOfPiezometricLine(const ProblemTable<SlopeSoilRecord>& soils, int line, vh::Control& list) {
    list.SetSel(-1, false);
    vh::EnableWindow(&list, false);
    if (line < 1) return 0;
    int selected = 0;
    for (const SlopeSoilRecord& soil : soils.Slots()) {
        if (soil.number == 0 || soil.piezometricLine != line) continue;
        for (int r = 0; r < list.Count(); ++r) {
            if (std::atoi(list.RowText(r).c_str()) != soil.number) continue;
            list.SetSel(r, true);
            ++selected;
            break;
        }
    }
    vh::EnableWindow(&list, true);
    return selected;
}

// The dialog object lives on this stack frame and the callback refers to it, which works because
// the call is modal and returns only after the dialog has closed. The result is 1 after OK and 0
// after Cancel or when no soils are defined.
int RunDrawPiezometricDialog(vh::Window* owner, SlopeProblem& problem, SlopeDrawingState& state) {
    DrawPiezometricDialog dialog(problem, state);
    return vh::DialogBoxParam(
        kPiezometricDialog, owner,
        [&dialog](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) { return dialog.Proc(d, m, w); });
}

}  // namespace vh::slope
