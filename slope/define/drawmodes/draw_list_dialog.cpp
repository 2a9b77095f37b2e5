/*
 * Runs the modal dialog in which the user picks a numbered point list, sets its values and starts
 * or ends drawing. RunDrawListDialog hands the piezometric kind to its own dialog and otherwise
 * builds a DrawListDialog, whose Proc routes the messages: Open fills the controls, ShowChosen
 * refreshes them when the number changes, Draw answers IDOK and Done answers IDCANCEL. The dialog
 * stays open while Draw or Done returns false. Draw hands its result to the drawing mode through
 * the kind's PolylineState, and the "next" values in the drawing state supply the fields of lists
 * that have no points yet.
 */
#include "slope/define/drawmodes/draw_list_dialog.h"

#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/page/view_transforms.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "slope/define/drawmodes/piezometric_draw_dialog.h"
#include "slope/define/drawmodes/polyline_lists.h"
#include "slope/define/geometry/point_lists.h"
#include "slope/define/slipdialogs/keyin_fields.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kNumberBox = 220;
constexpr int kInsertBox = 244;
constexpr int kSoilName = 272;
constexpr int kDirectionBox = 410;
constexpr int kUnitWeightField = 263;
constexpr int kWaterField = 340;
constexpr int kMsgNoSoils = 1279;
constexpr int kMsgWaterOutOfRange = 1729;
constexpr int kTextVertical = 1725;
constexpr int kTextNormal = 1726;

// Where the slope's points and lines show on the screen: what a Draw dialog must not hide. A line is
// taken at its points and at steps along it, so that a crest between two far points still counts.
std::vector<vh::Rect> DrawingOnScreen(const SlopeProblem& problem) {
    std::vector<vh::Rect> shown;
    // Without a view window there is no transform to convert with, so the list comes back empty.
    if (!g_viewWindow) return shown;
    auto add = [&](double x, double y) {
        const vh::Point at = vh::framework::WorldToScreen(g_viewWindow, x, y);
        // Each sample is a rectangle of zero size, so the result is a cloud of single positions
        // and not boxes around whole lines, which would also cover the empty space beside a
        // sloping one.
        shown.push_back(vh::Rect{at.x, at.y, at.x, at.y});
    };
    for (const SlopePointRecord& p : problem.points.Slots())
        if (p.number != 0) add(p.x, p.y);
    // Only steps 1 to 15 of 16 are added, because the loop above already took the end points. On a
    // segment from x = 0 to x = 32, k = 1 gives t = 0.0625 and x = 2, and k = 15 gives x = 30.
    constexpr int kSteps = 16;
    for (const LineRecord& line : problem.lines.Slots()) {
        if (line.number == 0) continue;
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const int a = line.points[i], b = line.points[i + 1];
            // A 0 ends a line's point list, so the walk stops there. A number whose point is not
            // in use only skips the segments that touch it, and the rest of the line still counts.
            if (a == 0 || b == 0) break;
            if (!problem.points.InUse(a) || !problem.points.InUse(b)) continue;
            const SlopePointRecord& from = problem.points.Slot(a);
            const SlopePointRecord& to = problem.points.Slot(b);
            for (int k = 1; k < kSteps; ++k) {
                const double t = static_cast<double>(k) / kSteps;
                add(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
            }
        }
    }
    return shown;
}

// One object serves one run of the dialog for one kind. It holds references to the problem and the
// drawing state, so both must outlive it, and what it writes takes effect at once.
class DrawListDialog {
  public:
    DrawListDialog(SlopeProblem& problem, SlopeDrawingState& state, Polyline kind)
        : problem_(problem), state_(state), kind_(kind) {}

    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w) {
        if (message == WM_INITDIALOG) {
            // A failed Open ends the dialog with 0, the same result as IDCANCEL, so the caller
            // treats both as the end of the mode.
            if (!Open(dialog)) vh::EndDialog(&dialog, 0);
            return 1;
        }
        if (message != WM_COMMAND) return 0;
        const int id = vh::LOWORD(w), code = vh::HIWORD(w);
        switch (id) {
            case kNumberBox:
                // A selection, typing in a combo box and typing in an edit field each arrive with
                // a code of their own; all three must refresh the fields that depend on the
                // number.
                if (code == CBN_SELCHANGE || code == EN_CHANGE || code == CBN_EDITCHANGE) ShowChosen(dialog);
                return 1;
            case IDOK:
                if (Draw(dialog)) vh::EndDialog(&dialog, 1);
                return 1;
            case IDCANCEL:
                // Done refuses only a tension crack with invalid fields; the other kinds close
                // whatever their fields hold.
                if (Done(dialog)) vh::EndDialog(&dialog, 0);
                return 1;
            default:
                return 0;
        }
    }

  private:
    // The problem holds a single tension crack, so there is no number to choose and Chosen answers
    // 1 for it.
    bool Single() const { return kind_ == Polyline::TensionCrack; }
    PolylineState& State() { return state_.Of(kind_); }

    // Leaves out free records and those whose first point is 0. Numbers are padded to three
    // places, so list 7 is offered as "  7"; Open searches for the current list with the same
    // format, and the two must stay alike for the exact match to succeed.
    template <class Table>
    void OfferListsWithPoints(vh::Control& box, const Table& table) {
        for (const auto& record : table.Slots())
            if (record.number != 0 && record.points[0] != 0) box.AddString(vh::Format("%3d", record.number));
    }

    bool Open(vh::Dialog& dialog) {
        PlaceDialogClearOf(&dialog, DrawingOnScreen(problem_));
        if (PointList* list = FindPolylineList(problem_, kind_, State().list))
            HighlightPoints(problem_, list->data(), PointListCount(*list), 0);
        RepaintView();
        // One class drives several templates, so the number box and the direction box are tested
        // for null before they are filled.
        vh::Control* box = dialog.Item(kNumberBox);
        if (box) {
            box->ResetContent();
            switch (kind_) {
                case Polyline::SoilLines:
                    if (problem_.lines.Count() == 0) {
                        ShowResourceMessage(&dialog, kMsgNoSoils);
                        return false;
                    }
                    for (const LineRecord& line : problem_.lines.Slots())
                        if (line.number != 0) box->AddString(vh::Format("%3d", line.number));
                    break;
                case Polyline::SlipSurfaces:
                    // Draw makes a record before any point is clicked, so a number chosen but
                    // never drawn leaves an empty one behind. These are freed before the box is
                    // filled, here and for the two pressure kinds.
                    FreeEmptyLists(problem_.slipSurfaces);
                    OfferListsWithPoints(*box, problem_.slipSurfaces);
                    break;
                case Polyline::Contours:
                    FreeEmptyLists(problem_.pressureContours);
                    OfferListsWithPoints(*box, problem_.pressureContours);
                    break;
                case Polyline::PressureLines:
                    FreeEmptyLists(problem_.pressureLines);
                    OfferListsWithPoints(*box, problem_.pressureLines);
                    break;
                default:
                    break;
            }
            // The current list is selected when the box offers it. If not, soil lines show its
            // number as text, an empty box shows 1, and the other kinds fall back to the first
            // row: with list 4 current and rows 2 and 3 offered, list 2 is shown. The state keeps
            // its old number until Draw.
            const int row = box->FindStringExact(vh::Format("%3d", State().list));
            if (row >= 0) {
                box->SetCurSel(row);
            } else if (kind_ == Polyline::SoilLines || box->Count() == 0) {
                vh::SetDlgItemText(&dialog, kNumberBox,
                                   vh::Format("%3d", box->Count() == 0 ? 1 : State().list));
            } else {
                box->SetCurSel(0);
            }
        }
        if (vh::Control* direction = dialog.Item(kDirectionBox)) {
            // The row index itself is stored as the direction, 0 for the first text and 1 for the
            // second, so the order of these two rows must not change.
            direction->ResetContent();
            direction->AddString(vh::LoadResString(kTextVertical));
            direction->AddString(vh::LoadResString(kTextNormal));
        }
        if (Single()) {
            vh::SetDlgItemText(&dialog, kUnitWeightField,
                               vh::Format("%1.5g", problem_.tensionCrack.waterUnitWeight));
            vh::SetDlgItemText(&dialog, kWaterField,
                               vh::Format("%1.5g", problem_.tensionCrack.waterPercentage));
            vh::SetFocus(dialog.Item(kUnitWeightField));
        }
        // This has to come before ShowChosen, which clears the mark again when the chosen list is
        // too short to insert into.
        vh::CheckDlgButton(&dialog, kInsertBox, State().insert ? 1 : 0);
        ShowChosen(dialog);
        return true;
    }

    // The number in the box; 0 when it is not a whole number.
    int Chosen(vh::Dialog& dialog) {
        if (Single()) return 1;
        vh::Control* box = dialog.Item(kNumberBox);
        std::string text = vh::GetDlgItemText(&dialog, kNumberBox);
        // For soil lines a selected row wins over the box's text. The other kinds are read from
        // the text, which is how a number that has no list yet can be entered.
        if (box && box->CurSel() >= 0 && kind_ == Polyline::SoilLines) text = box->RowText(box->CurSel());
        // Text that fails the check gives 0, a number no list has: Draw refuses it and ShowChosen
        // treats it as a list without points.
        return IsValidInteger(text.c_str(), kAboveZero) ? std::atoi(text.c_str()) : 0;
    }

    // The chosen list's own values and whether its segments can take points.
    void ShowChosen(vh::Dialog& dialog) {
        const int number = Chosen(dialog);
        const PointList* list = number > 0 ? FindPolylineList(problem_, kind_, number) : nullptr;
        // An inserted point goes between two existing ones, so a list with one point has no
        // segment to take it and two points are the least that will do.
        const bool canInsert = list && PointListCount(*list) >= 2;
        vh::EnableDlgItem(&dialog, kInsertBox, canInsert);
        // Disabling the box does not clear its mark, and Draw reads the mark without asking
        // whether the box is enabled.
        if (!canInsert) vh::CheckDlgButton(&dialog, kInsertBox, 0);
        switch (kind_) {
            case Polyline::SoilLines: {
                const SlopeSoilRecord* soil = problem_.soils.Find(number);
                vh::SetDlgItemText(&dialog, kSoilName, soil ? soil->name : "");
                break;
            }
            case Polyline::Contours: {
                const PressureContourRecord* c = problem_.pressureContours.Find(number);
                // A contour without points has no pressure worth showing, so the value last used
                // for drawing is offered instead. A run of new contours therefore starts from the
                // previous entry.
                const float pressure = c && c->points[0] != 0 ? c->pressure : state_.nextContourPressure;
                vh::SetDlgItemText(&dialog, kPressureField, vh::Format("%1.5g", pressure));
                break;
            }
            case Polyline::PressureLines: {
                const PressureLineRecord* l = problem_.pressureLines.Find(number);
                // Pressure and direction follow the same rule together: both come from the record
                // once it has a point, and both from the drawing state before that.
                const bool drawn = l && l->points[0] != 0;
                vh::SetDlgItemText(
                    &dialog, kPressureField,
                    vh::Format("%1.5g", drawn ? l->pressure : state_.nextPressureLinePressure));
                if (vh::Control* direction = dialog.Item(kDirectionBox))
                    direction->SetCurSel(drawn ? l->direction : state_.nextPressureLineDirection);
                break;
            }
            default:
                break;
        }
    }

    bool ValidFields(vh::Dialog& dialog) {
        // Soil lines and slip surfaces have no value fields and pass without a check. The crack's
        // two fields must hold numbers before the range test below reads one of them.
        if (kind_ == Polyline::Contours || kind_ == Polyline::PressureLines)
            return ValidateDialogField(&dialog, kPressureField, IsValidReal, kAnyValue, kMsgNotReal) != 0;
        if (!Single()) return true;
        if (!ValidateDialogField(&dialog, kUnitWeightField, IsValidReal, kAnyValue, kMsgNotReal) ||
            !ValidateDialogField(&dialog, kWaterField, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove))
            return false;
        // The value is kept as a fraction in spite of the field's name: 0.5 and 1 pass, while 50
        // is refused.
        if (FieldFloat(&dialog, kWaterField) > 1) {
            ShowResourceMessage(&dialog, kMsgWaterOutOfRange);
            FocusFieldText(&dialog, kWaterField);
            return false;
        }
        return true;
    }

    // Makes the chosen list current, growing its table when the number is new.
    bool MakeCurrent(vh::Dialog& dialog, int number) {
        // Soil lines and the tension crack pass straight through: Draw has already checked that
        // the line is in use, and the crack is a fixed part of the problem. A record that exists
        // keeps its points.
        bool made = true;
        switch (kind_) {
            case Polyline::SlipSurfaces:
                made = MakeListRecord(problem_.slipSurfaces, number);
                break;
            case Polyline::Contours:
                made = MakeListRecord(problem_.pressureContours, number);
                break;
            case Polyline::PressureLines:
                made = MakeListRecord(problem_.pressureLines, number);
                break;
            default:
                break;
        }
        if (!made) FocusFieldText(&dialog, kNumberBox);
        return made;
    }

    // Every check on the input comes before MakeCurrent, so a refusal for a bad field or a full
    // list leaves no new record behind and the drawing state as it was. Only after that are the
    // list, the placed count and the values written.
    bool Draw(vh::Dialog& dialog) {
        const int number = Chosen(dialog);
        if (number <= 0) {
            if (kind_ == Polyline::SoilLines) return false;
            // The number is already known to be bad; the field's check is run for the message it
            // gives.
            ValidateDialogField(&dialog, kNumberBox, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero);
            return false;
        }
        if (!ValidFields(dialog)) return false;
        if (kind_ == Polyline::SoilLines && !problem_.lines.InUse(number)) return false;
        PointList* existing = FindPolylineList(problem_, kind_, number);
        // A list already at its limit is refused even when points are to be inserted, since an
        // insertion lengthens it too. The crack has no number to change, so its focus goes to the
        // unit weight.
        if (existing && PointListCount(*existing) >= kPointListLength) {
            ShowResourceMessageWithText(&dialog, kMsgListFull, vh::Format("%-3d", kPointListLength));
            FocusFieldText(&dialog, Single() ? kUnitWeightField : kNumberBox);
            return false;
        }
        if (!MakeCurrent(dialog, number)) return false;
        PolylineState& s = State();
        s.list = number;
        // The list is looked up again because the earlier pointer can be null for a new number and
        // was taken before the table could grow.
        PointList& list = *FindPolylineList(problem_, kind_, number);
        // The count doubles as the index the next click writes to: with 3 points placed, the last
        // one is at index 2 and the next goes to index 3.
        s.placed = PointListCount(list);
        if (s.placed > 0) {
            const SlopePointRecord* last = problem_.points.Find(list[s.placed - 1]);
            const vh::Point at = last ? WorldToPage(last->x, last->y, 1) : vh::Point{};
            // All four positions start at the list's last point, so the band begins there and
            // nothing remains from an earlier drawing. If that point cannot be found, a default
            // position is used.
            g_rubberBand.first = g_rubberBand.previous = g_rubberBand.current = g_rubberBand.anchor = at;
            HighlightPoints(problem_, list.data(), s.placed, 1);
        }
        StoreKindValues(dialog, number);
        s.insert = vh::IsDlgButtonChecked(&dialog, kInsertBox) == 1;
        // Inserted points do not continue from the end of the list, so the count starts again at
        // 0. The highlighting above still needs the full count and must come first.
        if (s.insert) s.placed = 0;
        return true;
    }

    // Runs after MakeCurrent, so the slots can be taken without a test. Pressure values go both to
    // the record and to the drawing state, which offers them for the next new list.
    void StoreKindValues(vh::Dialog& dialog, int number) {
        switch (kind_) {
            case Polyline::SoilLines: {
                LineRecord& line = problem_.lines.Slot(number);
                // While a soil line is being drawn its display flag is off and its highlight flag
                // on; Done turns both back.
                line.display = 0;
                line.highlight = 1;
                break;
            }
            case Polyline::Contours:
                state_.nextContourPressure = FieldFloat(&dialog, kPressureField);
                problem_.pressureContours.Slot(number).pressure = state_.nextContourPressure;
                break;
            case Polyline::PressureLines: {
                state_.nextPressureLinePressure = FieldFloat(&dialog, kPressureField);
                const vh::Control* direction = dialog.Item(kDirectionBox);
                // With no row selected, or no direction box, the direction becomes 1, the second
                // row.
                state_.nextPressureLineDirection =
                    direction && direction->CurSel() >= 0 ? direction->CurSel() : 1;
                PressureLineRecord& l = problem_.pressureLines.Slot(number);
                l.pressure = state_.nextPressureLinePressure;
                l.direction = state_.nextPressureLineDirection;
                break;
            }
            case Polyline::TensionCrack: {
                TensionCrackDefinition& crack = problem_.tensionCrack;
                crack.waterUnitWeight = FieldFloat(&dialog, kUnitWeightField);
                crack.waterPercentage = FieldFloat(&dialog, kWaterField);
                // The flag stays set through drawing and while the dialog is open again, until
                // Done accepts the fields.
                crack.editing = 1;
                break;
            }
            default:
                break;
        }
    }

    // Takes the fields over without creating a record, so a number that has none changes nothing.
    // Values are written only when they differ, which keeps a plain "D&one" from marking the
    // problem as modified.
    bool Done(vh::Dialog& dialog) {
        const int number = Chosen(dialog);
        switch (kind_) {
            case Polyline::SoilLines:
                if (LineRecord* line = problem_.lines.Find(number)) {
                    line->display = 1;
                    line->highlight = 0;
                }
                RepaintView();
                break;
            case Polyline::Contours:
                // A pressure that is not a number is passed over silently and the old one kept,
                // since leaving the mode must not depend on this field.
                if (PressureContourRecord* c = problem_.pressureContours.Find(number);
                    c && IsValidReal(vh::GetDlgItemText(&dialog, kPressureField).c_str(), kAnyValue) &&
                    c->pressure != FieldFloat(&dialog, kPressureField)) {
                    c->pressure = FieldFloat(&dialog, kPressureField);
                    MarkSlopeProblemModified(problem_);
                }
                break;
            case Polyline::PressureLines: {
                const bool valid =
                    IsValidReal(vh::GetDlgItemText(&dialog, kPressureField).c_str(), kAnyValue);
                if (PressureLineRecord* l = problem_.pressureLines.Find(number);
                    l && valid && l->pressure != FieldFloat(&dialog, kPressureField)) {
                    l->pressure = FieldFloat(&dialog, kPressureField);
                    MarkSlopeProblemModified(problem_);
                }
                if (const vh::Control* direction = dialog.Item(kDirectionBox);
                    direction && direction->CurSel() >= 0)
                    state_.nextPressureLineDirection = direction->CurSel();
                break;
            }
            case Polyline::TensionCrack: {
                // Both values belong to the one crack definition, so they must be valid before the
                // dialog may close; the fields are compared and stored as a pair.
                if (!ValidFields(dialog)) return false;
                TensionCrackDefinition& crack = problem_.tensionCrack;
                const float weight = FieldFloat(&dialog, kUnitWeightField),
                            water = FieldFloat(&dialog, kWaterField);
                if (crack.waterUnitWeight != weight || crack.waterPercentage != water) {
                    crack.waterUnitWeight = weight;
                    crack.waterPercentage = water;
                    MarkSlopeProblemModified(problem_);
                }
                crack.editing = 0;
                break;
            }
            default:
                break;
        }
        return true;
    }

    SlopeProblem& problem_;
    SlopeDrawingState& state_;
    Polyline kind_;
};

}  // namespace

int DrawDialogOfPolyline(Polyline kind) {
    // The array is indexed by the enum's value and must follow the order of Polyline: Contours is
    // 3 and gives 3139. A new kind needs an entry at its own place.
    static constexpr int kDialogs[] = {3137, 3145, 3140, 3139, 3144, 3146};
    return kDialogs[static_cast<int>(kind)];
}

int RunDrawListDialog(vh::Window* owner, SlopeProblem& problem, SlopeDrawingState& state, Polyline kind) {
    if (kind == Polyline::Piezometric) return RunDrawPiezometricDialog(owner, problem, state);
    // The callback captures this local object by reference, which works because the modal call
    // returns only after the dialog has ended. Its result is the value given to EndDialog.
    DrawListDialog dialog(problem, state, kind);
    return vh::DialogBoxParam(
        DrawDialogOfPolyline(kind), owner,
        [&dialog](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) { return dialog.Proc(d, m, w); });
}

}  // namespace vh::slope
