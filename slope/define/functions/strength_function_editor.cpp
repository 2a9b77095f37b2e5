/*
 * Lets the user pick a strength function by number, edit its points and store it in the problem's
 * table for its kind. RunStrengthFunctionList hands the number dialog a set of callbacks; one of
 * them runs the modal editor, which works on the shared FunctionEditor state. LoadFunction copies
 * the record into that state, and only OnOk writes back to the table, storing the rows or deleting
 * the function when none are left. The kind must be set in the state before the dialog opens,
 * since texts, point rule and table all follow from it.
 */
#include "slope/define/functions/strength_function_editor.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "definecore/functiongraph/editor_commands.h"
#include "definecore/functiongraph/editor_graph.h"
#include "definecore/functions/function_editor_state.h"
#include "definecore/functions/function_number_dialog.h"
#include "definecore/functions/function_point_list.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"
#include "slope/define/functions/strength_function_import.h"
#include "slope/files/slope_problem.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int kMsgNotReal = 1051;
constexpr int kMsgNotRealZeroOrAbove = 1053;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgInvalidData = 1030;
constexpr int kMsgNeedTwoPoints = 1259;
constexpr int kMsgNegativeValue = 1282;
constexpr int kMsgFunctionInUse = 1175;
constexpr int kMsgInclination = 4011;
constexpr float kMaxInclination = 90;

// What differs between the kinds on screen: string-table ids, except endMarker, which goes into
// the editor state as it is. The two headings serve both as dialog labels and as the captions in
// the state.
struct KindTexts {
    int listTitle;
    int editorTitle;
    int xHeading, yHeading;
    int valueAtZero;
    int endMarker;
};
// The order matters: TextsOf takes the second row for kAnisotropicKind and the first for any other
// kind.
constexpr KindTexts kKinds[2] = {
    {1541, 1545, 1159, 1154, 1520, 2},
    {1548, 1549, 1173, 1174, 1521, 1},
};

const KindTexts& TextsOf(int kind) {
    return kKinds[kind == kAnisotropicKind ? 1 : 0];
}

void FocusField(vh::Window* dialog, int id) {
    vh::Control* field = vh::GetDlgItem(dialog, id);
    vh::SetFocus(field);
    // Selects the whole text, so that typing replaces the refused value.
    field->SetEditSelection(0, -1);
}

void LoadFunction(vh::Dialog& dialog, SlopeProblem& problem) {
    FunctionEditorState& e = FunctionEditor();
    const KindTexts& texts = TextsOf(e.kind);
    e.xCaptionId = texts.xHeading;
    e.yCaptionId = texts.yHeading;
    e.startMarker = 1;
    e.endMarker = texts.endMarker;
    dialog.SetText(vh::LoadResString(texts.editorTitle));
    vh::SetDlgItemText(&dialog, IDC_FUNCTION_X_HEADING, vh::LoadResString(texts.xHeading));
    vh::SetDlgItemText(&dialog, IDC_FUNCTION_Y_HEADING, vh::LoadResString(texts.yHeading));
    vh::SetDlgItemText(&dialog, IDC_FUNCTION_VALUE_AT_ZERO_LABEL, vh::LoadResString(texts.valueAtZero));
    vh::SetDlgItemText(&dialog, IDC_FUNCTION_NUMBER_TEXT, vh::Format("%d", e.number));
    if (e.kind == kAnisotropicKind) vh::SetDlgItemText(&dialog, IDC_FUNCTION_VALUE_AT_ZERO, "1");
    vh::GetDlgItem(&dialog, IDC_FUNCTION_POINT_LIST)->SetTabStops({26, 82});
    vh::GetDlgItem(&dialog, IDC_FUNCTION_DESCRIPTION)->SetTextLimit(kDescriptionMaxChars);
    // A number without a function is a new one: description and rows are left empty and the fit
    // settings stay as the reset left them.
    if (const StrengthFunctionRecord* f = StrengthFunctionTable(problem, e.kind).Find(e.number)) {
        vh::SetDlgItemText(&dialog, IDC_FUNCTION_DESCRIPTION, f->name);
        e.fitWeight.Show(f->fitWeight);
        e.exponent.Show(f->exponent);
        // Rows count from 1: the size before the push is 0 for the first point, which becomes row
        // 1.
        for (const vh::numerics::FunctionPoint& p : f->points)
            e.rows.push_back(PointRow{static_cast<int>(e.rows.size()) + 1, p.x, p.y});
        FillFunctionPointList();
        // A curve needs two points, so a shorter list is not read back; the graph below likewise
        // opens only with more than one point in the state.
        if (e.rows.size() >= 2) ReadFunctionPointList();
    }
    ShowFitBar(&dialog, e.fitWeight, IDC_FIT_CURVE_PERCENT);
    ShowFitBar(&dialog, e.exponent, IDC_CURVE_SEGMENTS_PERCENT);
    if (e.points.size() > 1) OpenFunctionGraph(&dialog);
}

// Checks row number, x and y in that order and stops at the first refused field, before any row is
// changed. The rule for x depends on the kind, while y must be zero or above for both.
void CopyPoint(vh::Dialog& dialog) {
    const int kind = FunctionEditor().kind;
    if (!ValidateDialogField(&dialog, IDC_FUNCTION_ROW_NUMBER, IsValidInteger, kAboveZero,
                             kMsgNotIntegerAboveZero))
        return;
    if (kind == kAnisotropicKind) {
        if (!ValidateDialogField(&dialog, IDC_FUNCTION_ROW_X, IsValidReal, kAnyValue, kMsgNotReal)) return;
        const double x = GetDlgItemFloat(&dialog, IDC_FUNCTION_ROW_X);
        // The limits themselves are allowed: -90 and 90 pass, 90.5 is refused with the focus back
        // on the field.
        if (x < -kMaxInclination || x > kMaxInclination) {
            ShowResourceMessage(&dialog, kMsgInclination);
            FocusField(&dialog, IDC_FUNCTION_ROW_X);
            return;
        }
    } else if (!ValidateDialogField(&dialog, IDC_FUNCTION_ROW_X, IsValidReal, kZeroOrAbove,
                                    kMsgNotRealZeroOrAbove)) {
        return;
    }
    if (!ValidateDialogField(&dialog, IDC_FUNCTION_ROW_Y, IsValidReal, kZeroOrAbove, kMsgNotRealZeroOrAbove))
        return;
    // The values are narrowed to float here, so two x that differ only beyond float precision
    // become equal, and StoreFunction refuses equal neighbours.
    PutFunctionPointRow(vh::GetDlgItemInt(&dialog, IDC_FUNCTION_ROW_NUMBER),
                        static_cast<float>(GetDlgItemFloat(&dialog, IDC_FUNCTION_ROW_X)),
                        static_cast<float>(GetDlgItemFloat(&dialog, IDC_FUNCTION_ROW_Y)));
}

// The function of the rows takes its slot: the table grows to its number when needed. False after a
// message, with the table as it was.
bool StoreFunction(vh::Dialog& dialog, SlopeProblem& problem) {
    FunctionEditorState& e = FunctionEditor();
    for (const PointRow& row : e.rows) {
        // The check clamps its arguments, so it gets copies and the rows keep what was entered.
        // With report on, a value that needed clamping ends the store.
        double x = row.x, y = row.y;
        if (!ValidateStrengthFunctionPoint(&dialog, e.kind, x, y, true)) return false;
    }
    // The record is built aside and moved into its slot last; a refused row or a failed allocation
    // therefore cannot leave a half-written function in the table.
    StrengthFunctionRecord f;
    // The number is kept in a byte, which relies on the number dialog's upper limit.
    f.number = static_cast<std::uint8_t>(e.number);
    f.pointCount = static_cast<int>(e.rows.size());
    std::string name = vh::GetDlgItemText(&dialog, IDC_FUNCTION_DESCRIPTION);
    f.name = name.substr(0, kDescriptionMaxChars);
    f.fitWeight = e.fitWeight.parameter;
    f.exponent = e.exponent.parameter;
    ProblemTable<StrengthFunctionRecord>& table = StrengthFunctionTable(problem, e.kind);
    try {
        for (const PointRow& row : e.rows) {
            // x must rise strictly from row to row: 0, 10, 10 is refused at the third row. Rows
            // are not sorted here.
            if (!f.points.empty() && row.x <= f.points.back().x) {
                ShowResourceMessage(&dialog, kMsgInvalidData);
                return false;
            }
            f.points.push_back(vh::numerics::FunctionPoint{row.x, row.y, 0});
        }
        // Growing can throw, so it stays inside the try and before the move. A table of 3 grown
        // for number 5 gains slots 4 and 5, and only slot 5 is filled below.
        if (table.Count() < e.number) table.Slots().resize(static_cast<std::size_t>(e.number));
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    table.Slot(e.number) = std::move(f);
    return true;
}

// No points: the function goes, unless a soil still uses it. False after the message.
bool DeleteFunction(vh::Dialog& dialog, SlopeProblem& problem) {
    const FunctionEditorState& e = FunctionEditor();
    ProblemTable<StrengthFunctionRecord>& table = StrengthFunctionTable(problem, e.kind);
    // A number beyond the table was never stored, so there is nothing to remove and OK may go on.
    if (e.number > table.Count()) return true;
    // Soils refer to functions by number; deleting one in use would leave them pointing at
    // nothing.
    if (StrengthFunctionInUse(problem, e.kind, e.number)) {
        ShowResourceMessage(&dialog, kMsgFunctionInUse);
        return false;
    }
    table.Delete(e.number);
    return true;
}

// The row count decides: negative leaves the editor open, 0 deletes, 1 is refused because one
// point makes no curve, and 2 or more are stored. A refusal in either step also keeps the editor
// open with its rows.
void OnOk(vh::Dialog& dialog, SlopeProblem& problem) {
    const int n = ReadFunctionPointList();
    if (n < 0) return;
    if (n == 1) {
        ShowResourceMessage(&dialog, kMsgNeedTwoPoints);
        return;
    }
    if (!(n == 0 ? DeleteFunction(dialog, problem) : StoreFunction(dialog, problem))) return;
    vh::definecore::g_modified = 1;
    EndFunctionEditor(dialog, 1);
}

vh::LRESULT EditorProc(vh::Dialog& dialog, SlopeProblem& problem, unsigned message, vh::WPARAM wParam,
                       vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            FunctionEditorState& e = FunctionEditor();
            e.editor = &dialog;
            const int kind = e.kind;
            // Gives the shared editor this kind's point rule. It holds the dialog by reference, so
            // it must not be called once the dialog has gone. It is set before LoadFunction, whose
            // helpers work on the same state.
            e.checkPoint = [&dialog, kind](double& x, double& y, bool report) {
                return ValidateStrengthFunctionPoint(&dialog, kind, x, y, report) ? 1 : 0;
            };
            CentreDialogOverView(&dialog);
            LoadFunction(dialog, problem);
            return 1;
        }
        case WM_HSCROLL:
            OnFitScroll(&dialog, wParam, lParam);
            return 1;
        case WM_CONTEXTMENU:
            ShowFunctionEditorMenu(&dialog, lParam);
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    const int id = static_cast<int>(vh::LOWORD(wParam));
    switch (id) {
        case IDC_FUNCTION_COPY:
            CopyPoint(dialog);
            return 1;
        case IDOK:
            OnOk(dialog, problem);
            return 1;
        default:
            // Whatever has no slope rule of its own, IDCANCEL included, goes to the shared editor.
            return RouteFunctionEditorCommand(dialog, id, vh::HIWORD(wParam)) ? 1 : 0;
    }
}

}  // namespace

// Clamps in place, even when it returns false: shear/normal (-5, 3) becomes (0, 3), and an
// anisotropic x of 95 becomes 90. The anisotropic rule looks at x alone. Without report the result
// is true even for a clamped point, so a caller that must know has to compare the values.
bool ValidateStrengthFunctionPoint(vh::Window* owner, int kind, double& x, double& y, bool report) {
    bool clamped = false;
    int message = kMsgNegativeValue;
    if (kind == kAnisotropicKind) {
        message = kMsgInclination;
        if (x < -kMaxInclination || x > kMaxInclination) {
            x = std::clamp(x, -static_cast<double>(kMaxInclination), static_cast<double>(kMaxInclination));
            clamped = true;
        }
    } else {
        if (x < 0 || y < 0) clamped = true;
        x = std::max(x, 0.0);
        y = std::max(y, 0.0);
    }
    if (!clamped || !report) return true;
    ShowResourceMessage(owner, message);
    return false;
}

vh::framework::ProblemTable<StrengthFunctionRecord>& StrengthFunctionTable(SlopeProblem& problem, int kind) {
    return kind == kAnisotropicKind ? problem.anisotropicFunctions : problem.shearNormalFunctions;
}

bool StrengthFunctionInUse(const SlopeProblem& problem, int kind, int number) {
    return std::any_of(
        problem.soils.Slots().begin(), problem.soils.Slots().end(), [&](const SlopeSoilRecord& s) {
            // Number 0 marks an empty slot, whose other fields do not count.
            if (s.number == 0) return false;
            // Both kinds share secondFunction, and the soil's model tells which table it refers
            // to: a 3 there means shear/normal function 3 under one model and anisotropic function
            // 3 under the other. firstFunction counts as an anisotropic reference under every
            // model.
            if (kind == kShearNormalKind)
                return s.model == StrengthModel::ShearNormalFunction && s.secondFunction == number;
            return s.firstFunction == number ||
                   (s.model == StrengthModel::AnisotropicFunction && s.secondFunction == number);
        });
}

// The editor state is shared, so it is reset before the dialog with the kind and number that
// WM_INITDIALOG reads, and again afterwards so that nothing of this run stays behind. Any dialog
// result other than 1 counts as not stored.
int RunStrengthFunctionEditor(vh::Window* owner, SlopeProblem& problem, int kind, int number) {
    ResetFunctionEditor(kind, number);
    const int result = vh::DialogBoxParam(IDD_STRENGTH_FUNCTION_EDITOR, owner,
                                          [&problem](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
                                              return EditorProc(d, problem, m, w, l);
                                          });
    ResetFunctionEditor(0, 0);
    return result == 1 ? 1 : 0;
}

void RunStrengthFunctionList(vh::Window* owner, SlopeProblem& problem, int kind) {
    FunctionNumberRequest request;
    request.kind = kind;
    request.titleId = TextsOf(kind).listTitle;
    request.openEditor = [&problem](vh::Window* editorOwner, int k, int number) {
        return RunStrengthFunctionEditor(editorOwner, problem, k, number);
    };
    // Reads the table anew at each call, so functions stored or imported in the meantime are
    // included.
    request.numbers = [&problem, kind] {
        std::vector<int> numbers;
        for (const StrengthFunctionRecord& f : StrengthFunctionTable(problem, kind).Slots())
            if (f.number != 0) numbers.push_back(f.number);
        return numbers;
    };
    // nullopt means no such function, which keeps it apart from a function with an empty
    // description.
    request.description = [&problem, kind](int number) -> std::optional<std::string> {
        const StrengthFunctionRecord* f = StrengthFunctionTable(problem, kind).Find(number);
        return f ? std::optional<std::string>(f->name) : std::nullopt;
    };
    request.import = [&problem](vh::Window* importOwner, int k) {
        return ImportStrengthFunctions(importOwner, problem, k);
    };
    // Function numbers are kept in a byte: 256 would wrap to 0.
    request.maxNumber = kMaxStrengthFunctions;
    RunFunctionNumberDialog(owner, request);
}

}  // namespace vh::slope
