/*
 * Lets the user list, key in, recolour and delete the stress materials on a working copy, which
 * replaces the problem's table only in Store. Init loads the copy, SelectionChanged brings a
 * listed row into the fields and CopyRow checks the fields and puts them back as a row. The model
 * and the analysis type decide which fields exist: ModelChanged shows, labels and zeroes them, so
 * stored values must be filled in after it. The dialog procedure handles the model, type and
 * dilation controls itself and passes the rest to the shared material procedure through Actions.
 */
#include "stress/define/shell/stress_material_dialog.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "definecore/functions/function_choice_combo.h"
#include "definecore/meshtools/material_dialog_procedure.h"
#include "definecore/meshtools/material_dialog_rows.h"
#include "definecore/meshtools/material_list_row.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/control.h"
#include "platform/ui/window.h"
#include "stress/define/problem/stress_model_parameters.h"
#include "stress/define/problem/stress_tables.h"
#include "stress/define/shell/stress_material_list.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::stress {

namespace {

constexpr int kList = 240;
constexpr int kCopy = 241;
constexpr int kDelete = 242;
constexpr int kViewList = 243;
constexpr int kNumber = 273;
constexpr int kSwatch = 1061;
constexpr int kSetColour = 1067;
constexpr int kModelCombo = 390;
constexpr int kTypeCombo = 391;
constexpr int kSecondFunction = 392;  // A-Coefficient
constexpr int kFirstFunction = 393;   // B-Coefficient, or H-Modulus in a consolidation
constexpr int kHeading = 244;
constexpr int kDilationCheck = 1071;
constexpr int kFirstParameterLabel = 400;  // parameter j: label 399 + j, edit 419 + j
constexpr int kFirstParameterEdit = 420;
// Parameter numbers count from 1, so the dilation angle is edit 420 + 6 - 1 = 425 and the friction
// edit is 423.
constexpr int kDilationAngle = 6;
constexpr int kFriction = 4;
constexpr int kMsgStrainSofteningConsolidation = 1585;
constexpr int kMsgInsituLinearElastic = 1587;
constexpr int kMsgParameterNotReal = 1051;
constexpr int kMsgNumber = 1055;
constexpr int kMsgNoMaterials = 1161;
// The headings of the list by analysis type.
constexpr int kHeadingConsolidation = 1588;
constexpr int kHeadingLoadDeformation = 1589;
constexpr int kHeadingInsitu = 1590;
// A material number must fit in one byte of the stored records, so CopyRow refuses a larger one.
constexpr int kMostMaterialNumber = kStressMaxByteSlots;

// The list's columns in dialog units: number, model, type, two functions, then the swatch.
constexpr int kColumnQuarters[] = {0, 24, 109, 187, 219, 251, 281};

// The working copy: the materials as listed, the colour of the one keyed in.
MaterialDialogRows<StressMaterial>& Rows() {
    // The rows are static and outlive the dialog, so Init has to empty them at each opening.
    static MaterialDialogRows<StressMaterial> rows;
    return rows;
}

int AnalysisType() {
    return StressPart(g_problem).settings.analysis.type;
}

// Clamping keeps the string id within the model names even when a record holds a model outside the
// range.
std::string ModelName(int model) {
    return vh::LoadResString(kFirstModelName + std::clamp(model, 0, kLargestModel));
}

std::string TypeName(int type) {
    return vh::LoadResString(type == kTotalParameters ? kTotalParameterTypeName
                                                      : kEffectiveParameterTypeName);
}

// Each form has four tabs, so a function column that is not in use stays blank without shifting
// the others. In a consolidation the H-Modulus takes the first function column.
std::string RowText(const StressMaterial& m) {
    switch (AnalysisType()) {
        case kConsolidationAnalysis:
            return vh::Format("%3d\t%s\t%s\t%d\t", m.number, ModelName(m.model).c_str(),
                              TypeName(m.parameterType).c_str(), m.hFunction);
        case kInsituAnalysis:
            return vh::Format("%3d\t%s\t%s\t\t", m.number, ModelName(m.model).c_str(),
                              TypeName(m.parameterType).c_str());
        default:
            return vh::Format("%3d\t%s\t%s\t%d\t%d", m.number, ModelName(m.model).c_str(),
                              TypeName(m.parameterType).c_str(), m.bFunction, m.aFunction);
    }
}

// A material without a model is shown in light grey, whatever colour it holds.
vh::ColorRef Swatch(const StressMaterial& m) {
    return m.model != kNoModel ? vh::PlainColor(m.colour) : vh::Rgb(242, 242, 242);
}

// A missing combo and one with no selection (-1) both read as row 0, so callers can use the result
// as an index.
int ChosenRow(vh::Window* dialog, int id) {
    vh::Control* combo = vh::GetDlgItem(dialog, id);
    return combo ? std::max(combo->CurSel(), 0) : 0;
}

void ChooseRow(vh::Window* dialog, int id, int row) {
    if (vh::Control* combo = vh::GetDlgItem(dialog, id)) combo->SetCurSel(row);
}

// The parameter type combo lists "Total" then "Effective".
int ChosenParameterType(vh::Window* dialog) {
    return ChosenRow(dialog, kTypeCombo) == 0 ? kTotalParameters : kEffectiveParameters;
}

// Any type other than total selects "Effective", the same reading that TypeName gives.
void SelectParameterType(vh::Window* dialog, int type) {
    ChooseRow(dialog, kTypeCombo, type == kTotalParameters ? 0 : 1);
}

// Showing and enabling go together so that a hidden field cannot be reached from the keyboard.
void ShowPair(vh::Window* dialog, int id, bool on) {
    vh::ShowWindow(vh::GetDlgItem(dialog, id), on);
    vh::EnableDlgItem(dialog, id, on);
}

// Effective parameters take no pore-pressure coefficients.
void ParameterTypeChanged(vh::Window* dialog) {
    // In a consolidation the first combo holds the H-Modulus. Leaving here keeps that choice from
    // being cleared when ModelChanged forces effective parameters.
    if (AnalysisType() != kLoadDeformationAnalysis) return;
    const bool total = ChosenParameterType(dialog) == kTotalParameters;
    // The combos go back to "none" before they are disabled: CopyRow reads them even when they are
    // greyed, so an old choice would be stored.
    if (!total) {
        ChooseRow(dialog, kFirstFunction, 0);
        ChooseRow(dialog, kSecondFunction, 0);
    }
    vh::EnableDlgItem(dialog, kFirstFunction, total);
    vh::EnableDlgItem(dialog, kSecondFunction, total);
}

void DilationFollowsFriction(vh::Window* dialog) {
    // A ticked box means that the material has a dilation angle of its own, which must not be
    // overwritten. Otherwise the friction text is copied just as typed.
    if (vh::IsDlgButtonChecked(dialog, kDilationCheck)) return;
    vh::SetDlgItemText(dialog, kFirstParameterEdit + kDilationAngle - 1,
                       vh::GetDlgItemText(dialog, kFirstParameterEdit + kFriction - 1));
}

// Sets up the fields again for the chosen model. Setting the combo from code sends no selection
// message, so whoever does that must call this too.
void ModelChanged(vh::Window* dialog) {
    const int model = ChosenRow(dialog, kModelCombo);
    vh::EnableDlgItem(dialog, kSetColour, model != kNoModel);
    // All fields are hidden first because the new model may have fewer parameters than the last
    // one.
    for (int j = 1; j <= kMaterialParameters; ++j) {
        ShowPair(dialog, kFirstParameterLabel + j - 1, false);
        ShowPair(dialog, kFirstParameterEdit + j - 1, false);
    }
    const int type = AnalysisType();
    bool typeFree = true;
    // The comparison relies on the models from kCamClay upward all taking effective parameters, so
    // the order of the model constants matters. A consolidation is tested first and forces
    // effective for every model.
    if (type == kConsolidationAnalysis || model >= kCamClay) {
        SelectParameterType(dialog, kEffectiveParameters);
        typeFree = false;
    } else if (model == kStrainSoftening) {
        SelectParameterType(dialog, kTotalParameters);
        typeFree = false;
    }
    vh::EnableDlgItem(dialog, kTypeCombo, typeFree);
    // Runs after the type is settled, so the coefficient combos follow a type that was forced
    // above.
    ParameterTypeChanged(dialog);
    StressModelParameters parameters;
    GetStressModelParameters(model, parameters);
    for (int j = 1; j <= parameters.count; ++j) {
        vh::SetDlgItemText(dialog, kFirstParameterLabel + j - 1,
                           vh::LoadResString(StressParameterLabel(model, j, false)) + ":");
        ShowPair(dialog, kFirstParameterLabel + j - 1, true);
        ShowPair(dialog, kFirstParameterEdit + j - 1, true);
        // Every visible edit starts with a valid number, so an untouched field passes the checks
        // in CopyRow.
        vh::SetDlgItemText(dialog, kFirstParameterEdit + j - 1, "0");
    }
    const bool plastic = model == kElasticPlastic;
    ShowPair(dialog, kDilationCheck, plastic);
    // For this model the check box stands where the label of the dilation angle would be. It
    // starts unticked with the angle locked, and the angle agrees with the friction since both
    // were just set to 0.
    if (plastic) {
        ShowPair(dialog, kFirstParameterLabel + kDilationAngle - 1, false);
        vh::CheckDlgButton(dialog, kDilationCheck, 0);
        vh::EnableDlgItem(dialog, kFirstParameterEdit + kDilationAngle - 1, false);
    }
}

// The first combo serves two purposes, H-Modulus or B-Coefficient by analysis type. The analyses
// that use neither hide both combos.
void FillFunctions(vh::Window* dialog) {
    const int type = AnalysisType();
    if (type == kConsolidationAnalysis) {
        FillFunctionChoiceComboAtNone(dialog, kFirstFunction, kHModulusFunction);
        ShowPair(dialog, kSecondFunction, false);
    } else if (type == kLoadDeformationAnalysis) {
        FillFunctionChoiceComboAtNone(dialog, kFirstFunction, kBCoefficientFunction);
        FillFunctionChoiceComboAtNone(dialog, kSecondFunction, kACoefficientFunction);
    } else {
        ShowPair(dialog, kFirstFunction, false);
        ShowPair(dialog, kSecondFunction, false);
    }
}

void Init(vh::Dialog& dialog) {
    PlaceDialogAtViewLeft(&dialog);
    MaterialDialogRows<StressMaterial>& rows = Rows();
    // Clears what an earlier opening left behind. Slots with number 0 are unused and are not
    // listed.
    rows = {};
    for (const StressMaterial& m : StressPart(g_problem).materials.Slots())
        if (m.number != 0) rows.rows.push_back(m);
    const int type = AnalysisType();
    vh::SetDlgItemText(&dialog, kHeading,
                       vh::LoadResString(type == kConsolidationAnalysis ? kHeadingConsolidation
                                         : type == kInsituAnalysis      ? kHeadingInsitu
                                                                        : kHeadingLoadDeformation));
    if (vh::Control* models = vh::GetDlgItem(&dialog, kModelCombo)) {
        models->ResetContent();
        for (int m = 0; m <= kLargestModel; ++m) models->AddString(ModelName(m));
        models->SetCurSel(0);
    }
    if (vh::Control* types = vh::GetDlgItem(&dialog, kTypeCombo)) {
        types->ResetContent();
        types->AddString(vh::LoadResString(kTotalParameterTypeName));
        types->AddString(vh::LoadResString(kEffectiveParameterTypeName));
        types->SetCurSel(1);
    }
    FillFunctions(&dialog);
    // The leading 0 is the start of the line and needs no tab stop, which leaves six. The list and
    // its heading share them so that the captions stand over their columns.
    const std::vector<int> stops(std::begin(kColumnQuarters) + 1, std::end(kColumnQuarters));
    if (vh::Control* list = vh::GetDlgItem(&dialog, kList)) list->SetTabStops(stops);
    if (vh::Control* heading = vh::GetDlgItem(&dialog, kHeading)) heading->SetTabStops(stops);
    // The swatch gets one empty item so that there is something for DrawSwatch to paint.
    if (vh::Control* swatch = vh::GetDlgItem(&dialog, kSwatch)) swatch->AddString("");
    rows.colour = DefaultMaterialColour(1);
    rows.Fill(vh::GetDlgItem(&dialog, kList), -1, RowText);
    rows.TakeNumber(0);
    // Must follow the filling of the combos, because it reads the chosen model and may change the
    // type and the functions.
    ModelChanged(&dialog);
    if (vh::Control* number = vh::GetDlgItem(&dialog, kNumber)) vh::SetFocus(number);
}

// Paints the colour the next copied row will take, which need not be that of a listed material.
void DrawSwatch(vh::Dialog&, const vh::DrawItemInfo& item) {
    if (!item.dc) return;
    const vh::Brush brush{BS_SOLID, vh::PlainColor(Rows().colour), HS_HORIZONTAL, {}};
    item.dc->SelectBrush(brush);
    item.dc->SelectPen(vh::Pen{PS_SOLID, 1, vh::Rgb(0, 0, 0)});
    item.dc->Rectangle(item.rect.left, item.rect.top, item.rect.right, item.rect.bottom);
}

void DrawRow(const vh::DrawItemInfo& item, int unit) {
    const std::vector<StressMaterial>& rows = Rows().rows;
    // An owner-drawn list that is empty can ask for row -1, so the index is checked at both ends.
    if (item.row < 0 || item.row >= static_cast<int>(rows.size())) return;
    const StressMaterial& m = rows[static_cast<std::size_t>(item.row)];
    const int type = AnalysisType();
    // The five texts follow the columns of RowText: a column the analysis does not use is an empty
    // string, not left out, since each text belongs to a fixed column.
    const std::string texts[] = {
        vh::Format("%3d", m.number), ModelName(m.model), TypeName(m.parameterType),
        type == kConsolidationAnalysis ? vh::Format("%d", m.hFunction)
        : type == kInsituAnalysis      ? std::string()
                                       : vh::Format("%d", m.bFunction),
        type == kLoadDeformationAnalysis ? vh::Format("%d", m.aFunction) : std::string()};
    PaintMaterialListRow(item, texts, kColumnQuarters, Swatch(m), unit);
}

void SelectionChanged(vh::Window* dialog) {
    vh::Control* list = vh::GetDlgItem(dialog, kList);
    if (!list) return;
    const std::vector<int> selected = list->SelectedRows();
    // Keyed-in values describe one material, so copying is off while several rows are selected.
    vh::EnableDlgItem(dialog, kCopy, selected.size() <= 1);
    if (selected.size() != 1) return;
    const std::vector<StressMaterial>& rows = Rows().rows;
    if (selected[0] < 0 || selected[0] >= static_cast<int>(rows.size())) return;
    const StressMaterial m = rows[static_cast<std::size_t>(selected[0])];
    ChooseRow(dialog, kModelCombo, std::clamp<int>(m.model, 0, kLargestModel));
    // Has to run before anything else is filled in: it hides, relabels and zeroes the fields that
    // the lines below set.
    ModelChanged(dialog);
    // The stored type is restored only where the model leaves it free; a type forced by
    // ModelChanged stays.
    if (vh::IsWindowEnabled(vh::GetDlgItem(dialog, kTypeCombo))) SelectParameterType(dialog, m.parameterType);
    ParameterTypeChanged(dialog);
    vh::SetDlgItemText(dialog, kNumber, vh::Format("%d", m.number));
    const int type = AnalysisType();
    if (type == kConsolidationAnalysis) SelectFunctionChoice(dialog, kFirstFunction, m.hFunction);
    if (type == kLoadDeformationAnalysis) {
        // Chosen after ParameterTypeChanged, which may have put both combos back to their first
        // row.
        SelectFunctionChoice(dialog, kFirstFunction, m.bFunction);
        SelectFunctionChoice(dialog, kSecondFunction, m.aFunction);
    }
    StressModelParameters parameters;
    GetStressModelParameters(m.model, parameters);
    // Writes the stored values over the zeros that ModelChanged put in these edits.
    for (int j = 1; j <= parameters.count; ++j)
        vh::SetDlgItemText(dialog, kFirstParameterEdit + j - 1,
                           vh::Format("%1.5g", static_cast<double>(m.parameters[j - 1])));
    if (m.model == kElasticPlastic) {
        // Whether the angle is the material's own is read from the values: friction 30 with
        // dilation 10 ticks the box and unlocks the edit, while 30 with 30 leaves it unticked, so
        // the angle follows the friction.
        const bool apart = m.parameters[kFriction - 1] != m.parameters[kDilationAngle - 1];
        vh::CheckDlgButton(dialog, kDilationCheck, apart ? 1 : 0);
        vh::EnableDlgItem(dialog, kFirstParameterEdit + kDilationAngle - 1, apart);
    }
    // The number and the colour are recorded together, so the swatch shows the colour of the
    // material now in the fields.
    Rows().lastNumber = m.number;
    Rows().colour = m.colour;
    vh::InvalidateRect(vh::GetDlgItem(dialog, kSwatch));
}

void NumberLeft(vh::Window* dialog) {
    int number = 0;
    // Text that does not start with an integer is ignored here without a message; CopyRow reports
    // it when the row is copied.
    if (std::sscanf(vh::GetDlgItemText(dialog, kNumber).c_str(), "%d", &number) != 1) return;
    if (Rows().TakeNumber(number)) vh::InvalidateRect(vh::GetDlgItem(dialog, kSwatch));
}

void ChooseColour(vh::Window* dialog) {
    if (Rows().ChooseColour(dialog)) vh::InvalidateRect(vh::GetDlgItem(dialog, kSwatch));
}

void FocusOn(vh::Window* dialog, int id) {
    if (vh::Control* c = vh::GetDlgItem(dialog, id)) vh::SetFocus(c);
}

// Builds a material from the fields and puts it in the working copy. All the checks come first, so
// a refusal leaves the rows as they were.
void CopyRow(vh::Window* dialog) {
    const int model = ChosenRow(dialog, kModelCombo);
    const int type = AnalysisType();
    // The two conflict over the parameter type: a consolidation takes effective parameters and
    // strain softening takes total ones.
    if (type == kConsolidationAnalysis && model == kStrainSoftening) {
        ShowResourceMessage(dialog, kMsgStrainSofteningConsolidation);
        return;
    }
    // Under this analysis type a material may be linear elastic or have no model at all.
    if (type == kInsituAnalysis && model != kNoModel && model != kLinearElastic) {
        ShowResourceMessage(dialog, kMsgInsituLinearElastic);
        return;
    }
    // The number is held in a byte: a material above 255 could not be saved.
    if (!ValidateDialogField(dialog, kNumber, IsValidInteger, kAboveZero, kMsgNumber)) return;
    // The limit is tested on the number as typed, before it is narrowed: in a byte 300 would turn
    // into 44 and replace another material.
    const double typed = GetDlgItemFloat(dialog, kNumber);
    if (typed > kMostMaterialNumber) {
        ShowResourceMessage(dialog, kMsgNumber);
        FocusOn(dialog, kNumber);
        return;
    }
    StressModelParameters parameters;
    GetStressModelParameters(model, parameters);
    // Only the parameters of the chosen model are checked, as the other edits are hidden and are
    // not read.
    for (int j = 1; j <= parameters.count; ++j)
        if (!ValidateDialogField(dialog, kFirstParameterEdit + j - 1, IsValidReal, kAnyValue,
                                 kMsgParameterNotReal))
            return;
    // Starts from a new record, so parameters the model does not use keep their initial values and
    // not those of an earlier model.
    StressMaterial m = NewStressMaterial(static_cast<int>(typed));
    m.model = static_cast<std::uint8_t>(model);
    m.parameterType = static_cast<std::uint8_t>(ChosenParameterType(dialog));
    if (type == kConsolidationAnalysis)
        m.hFunction = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kFirstFunction));
    if (type == kLoadDeformationAnalysis) {
        m.bFunction = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kFirstFunction));
        m.aFunction = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, kSecondFunction));
    }
    // The body load is keyed in its own dialog: a material keyed in again keeps it.
    if (const StressMaterial* old = Rows().Find(m.number)) {
        m.verticalUnitLoad = old->verticalUnitLoad;
        m.horizontalUnitLoad = old->horizontalUnitLoad;
        m.ko = old->ko;
    }
    for (int j = 1; j <= parameters.count; ++j)
        m.parameters[j - 1] = static_cast<float>(GetDlgItemFloat(dialog, kFirstParameterEdit + j - 1));
    // The number may have been typed without leaving its field, so it is taken here, before the
    // colour is read for the material.
    Rows().TakeNumber(m.number);
    m.colour = Rows().colour;
    Rows().Put(m);
    Rows().Fill(vh::GetDlgItem(dialog, kList), m.number, RowText);
    vh::EnableDlgItem(dialog, kCopy, true);
    // Puts the cursor back on the number, ready for the next material.
    FocusOn(dialog, kNumber);
}

void DeleteRows(vh::Window* dialog) {
    Rows().DeleteSelected(dialog, vh::GetDlgItem(dialog, kList), kCopy);
}

// Replaces the problem's materials with the working copy as a whole, so rows deleted in the dialog
// disappear as well.
bool Store(vh::Window*) {
    StressTables& part = StressPart(g_problem);
    int highest = 0;
    for (const StressMaterial& m : Rows().rows) highest = std::max<int>(highest, m.number);
    vh::framework::ProblemTable<StressMaterial> table(kStressMaxByteSlots);
    // A material lives in slot number - 1, so the table must reach the highest number: materials 1
    // and 4 need four slots, with slots 2 and 3 left unused. With no rows the table is empty.
    table.Slots().resize(static_cast<std::size_t>(highest));
    for (const StressMaterial& m : Rows().rows) table.Slots()[static_cast<std::size_t>(m.number - 1)] = m;
    part.materials = std::move(table);
    g_modified = 1;
    // Repaints after the new table is in place, since the colours in the drawing may have changed.
    RepaintView();
    return true;
}

const MaterialDialogActions& Actions() {
    // Built at the first call and then shared by every message, as the functions in it hold no
    // state of their own.
    static const MaterialDialogActions actions = [] {
        MaterialDialogActions a;
        a.init = Init;
        a.drawSwatch = DrawSwatch;
        a.drawRow = DrawRow;
        a.selectionChanged = SelectionChanged;
        a.numberLeft = NumberLeft;
        // Nothing depends on a function choice until CopyRow reads it, so a change needs no
        // action.
        a.functionChanged = [](vh::Window*) {};
        a.chooseColour = ChooseColour;
        a.copyRow = CopyRow;
        a.deleteRows = DeleteRows;
        a.store = Store;
        return a;
    }();
    return actions;
}

}  // namespace

vh::LRESULT StressMaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                  vh::LPARAM lParam) {
    if (message == WM_COMMAND) {
        const int id = static_cast<int>(vh::LOWORD(wParam));
        const unsigned code = vh::HIWORD(wParam);
        if (id == kViewList && code == BN_CLICKED) {
            // Passes the working copy, so the list includes changes that have not been stored yet.
            RunStressMaterialList(&dialog, Rows().rows, AnalysisType());
            return 1;
        }
        if (id == kModelCombo && code == CBN_SELCHANGE) {
            ModelChanged(&dialog);
            return 1;
        }
        if (id == kTypeCombo && code == CBN_SELCHANGE) {
            ParameterTypeChanged(&dialog);
            return 1;
        }
        // Unticking locks the edit and copies the friction into it at once. Ticking only unlocks
        // it and keeps the present text as a starting value.
        if (id == kDilationCheck) {
            const bool own = vh::IsDlgButtonChecked(&dialog, kDilationCheck) != 0;
            vh::EnableDlgItem(&dialog, kFirstParameterEdit + kDilationAngle - 1, own);
            DilationFollowsFriction(&dialog);
            return 1;
        }
        // The angle is brought up to date when the friction edit loses the focus, not at each key.
        // The model is checked because in other models these two edits need not hold friction and
        // dilation.
        if (id == kFirstParameterEdit + kFriction - 1 && code == EN_KILLFOCUS &&
            ChosenRow(&dialog, kModelCombo) == kElasticPlastic) {
            DilationFollowsFriction(&dialog);
            return 1;
        }
    }
    return MaterialDialogProcedure(Actions(), dialog, message, wParam, lParam);
}

int RunStressMaterialDialog(vh::Window* owner) {
    return vh::DialogBoxParam(kMaterialDialog, owner, StressMaterialDlgProc);
}

}  // namespace vh::stress
