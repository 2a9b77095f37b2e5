/*
 * Lets the user edit a problem's soils in a modal dialog that works on its own copy of the soil
 * table. One SoilDialog state, created for each run, is passed to every handler and holds the
 * copy, the current model and the colour. Selecting a row fills the fields from a record; Copy and
 * Insert check the fields, build a record from them and store it in the copy, then rebuild the
 * list. Choosing a model zeroes the fields, so it has to come before any values are filled in. The
 * problem's soils are handed over for change only on OK, through CommitSoilTable.
 */
#include "slope/define/soils/soil_properties_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/document/problem_table.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/backend.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"
#include "slope/define/soils/lengthened_list.h"
#include "slope/define/soils/soil_list_rows.h"
#include "slope/define/soils/soil_model_layouts.h"
#include "slope/define/soils/soil_table_commit.h"
#include "slope/files/slope_problem.h"
#include "slope/files/soil_strength.h"

using namespace vh::framework;

namespace vh::slope {

namespace {

constexpr int IDC_BASIC_GROUP = 5502;
constexpr int IDC_UNIT_WEIGHT_CAPTION = 5562;
constexpr int IDC_SD_HEADING = 5557;
constexpr int IDC_COLUMN_HEADING = 5563;
constexpr int IDC_FIRST_ADVANCED_CAPTION = 5517;  // to 5522
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgCorrelationRange = 1443;
constexpr int kMsgSoilNumberRange = 5550;
constexpr int kStrFirstAdvancedCaption = 5543;  // 5517 to 5522
constexpr int kStrCAnisotropicCaption = 5549;
// Captions for the third parameter while the rate is negative; the rising captions come from the
// model's layout.
constexpr int kStrMinimumOfDepth = 528;
constexpr int kStrMinimumOfDatum = 534;
constexpr int kStrWater = 3515;
constexpr int kStrBedrock = 3516;
constexpr std::uint32_t kFirstSoilColour = 0x0280FFFF;
// ORed onto the colour the user picks, after PlainColor, so that it carries the same high byte as
// kFirstSoilColour.
constexpr std::uint32_t kPaletteRelative = 0x02000000;
// Counted after leading spaces are removed, while kDescriptionLimit bounds what can be typed.
constexpr int kDescriptionMaxTaken = 78;
constexpr int kDescriptionLimit = 80;
// Five significant digits: 123.456 shows as 123.46. SoilOfFields reads the fields back, so a soil
// that is shown and stored again takes the values as displayed.
constexpr const char* kValueFormat = "%1.5g";
constexpr int kAdvancedEdits[] = {IDC_SOIL_UNIT_WEIGHT_ABOVE,    IDC_SOIL_PHI_B,
                                  IDC_SOIL_UNIT_WEIGHT_ABOVE_SD, IDC_SOIL_PHI_B_SD,
                                  IDC_SOIL_C_PHI_CORRELATION,    IDC_SOIL_PHI_PHI2_CORRELATION};

// The dialog's working state, from its opening to OK or Cancel.
struct SoilDialog {
    // Read for settings and function tables while the dialog runs; its soils are passed on for
    // change only in the IDOK branch.
    SlopeProblem& problem;
    // Fixed at opening, since it also picks the dialog template; the standard deviation and
    // correlation fields are filled and read only when it is set.
    bool probabilistic;
    std::vector<SlopeSoilRecord> working{};  // soil n in slot n - 1
    // The colour the next stored soil will get. The swatch is painted from it, so a change needs
    // RepaintSwatch to be seen.
    std::uint32_t colour = kFirstSoilColour;
    StrengthModel model = StrengthModel::MohrCoulomb;
    // The number the fields were last prepared for. OnNumberLeft does nothing when it meets this
    // number again, so a description typed since then is not wiped.
    int lastNumber = 0;
    // Set when choosing the no-strength model has coloured a new soil. Until the model changes
    // again, OnNumberLeft then leaves the colour alone, including one picked by hand afterwards.
    bool noStrengthColourSet = false;
    // The number text last refused: the click that takes the focus from the field has already said so.
    std::string refusedNumber{};
    LengthenedList length{};
};

// List rows count from 0 and models from 1: row 0 gives model 1 and row 12 gives model 13. No
// selection (-1) is clamped to row 0 and so also gives model 1.
StrengthModel ModelAt(int index) {
    return static_cast<StrengthModel>(std::clamp(index, 0, kSoilModelCount - 1) + 1);
}

// Null for a number outside the table and for a free slot, which is one whose number is 0. The
// pointer goes into the vector, so it must not be kept across an insert or resize.
SlopeSoilRecord* Working(SoilDialog& s, int number) {
    if (number < 1 || number > static_cast<int>(s.working.size())) return nullptr;
    SlopeSoilRecord& soil = s.working[static_cast<std::size_t>(number - 1)];
    return soil.number != 0 ? &soil : nullptr;
}

// The number typed, or 0 when the field holds no whole number.
int TypedNumber(vh::Dialog& dialog) {
    bool ok = false;
    const int n = vh::GetDlgItemInt(&dialog, IDC_SOIL_NUMBER, &ok);
    return ok ? n : 0;
}

// A control the template lacks reads as 0, so callers need not ask which of the two templates is
// open.
float Value(vh::Dialog& dialog, int id) {
    return vh::GetDlgItem(&dialog, id) ? static_cast<float>(GetDlgItemFloat(&dialog, id)) : 0.0f;
}

// Skips a control that is not in the template, the counterpart of Value.
void SetValue(vh::Dialog& dialog, int id, float value) {
    if (vh::GetDlgItem(&dialog, id)) SetDlgItemFloat(&dialog, id, kValueFormat, value);
}

void ShowEnable(vh::Dialog& dialog, int id, bool show, bool enable) {
    vh::ShowDlgItem(&dialog, id, show);
    vh::EnableDlgItem(&dialog, id, enable);
}

// Row 0 is always "  0", meaning no function, and free table slots are left out. The rows are
// three wide because SelectFunction looks for the exact text. The first real function is
// preselected when there is one.
void FillFunctionList(vh::Dialog& dialog, int id, const ProblemTable<StrengthFunctionRecord>& table) {
    vh::Control* list = vh::GetDlgItem(&dialog, id);
    if (!list) return;
    list->ResetContent();
    list->AddString("  0");
    for (const StrengthFunctionRecord& f : table.Slots())
        if (f.number != 0) list->AddString(vh::Format("%3d", f.number));
    list->SetCurSel(list->Count() > 1 ? 1 : 0);
}

// The row text is the number itself, and atoi skips its padding: "  7" gives 7. A missing list or
// no selection gives 0, the same as the row for no function.
int ChosenFunction(vh::Dialog& dialog, int id) {
    const vh::Control* list = vh::GetDlgItem(&dialog, id);
    return list && list->CurSel() >= 0 ? std::atoi(list->RowText(list->CurSel()).c_str()) : 0;
}

// A number that is no longer in the list falls back to row 0, so a soil that refers to a removed
// function shows none.
void SelectFunction(vh::Dialog& dialog, int id, int number) {
    vh::Control* list = vh::GetDlgItem(&dialog, id);
    if (!list) return;
    const int row = list->FindStringExact(vh::Format("%3d", number));
    list->SetCurSel(row >= 0 ? row : 0);
}

void RepaintSwatch(vh::Dialog& dialog) {
    if (vh::Control* swatch = vh::GetDlgItem(&dialog, IDC_SOIL_SWATCH)) vh::InvalidateRect(swatch);
}

bool AdvancedChecked(vh::Dialog& dialog) {
    return vh::IsDlgButtonChecked(&dialog, IDC_SOIL_ADVANCED) != 0;
}

// The third parameter of the depth and datum models is a maximum while the rate rises, a minimum while it
// falls.
void ShowThirdCaption(vh::Dialog& dialog, const SoilDialog& s) {
    if (s.model != StrengthModel::DepthDependent && s.model != StrengthModel::DatumDependent) return;
    // The rate is the second parameter. Only a negative one counts as falling: -2 brings the
    // minimum caption, while 0 keeps the maximum.
    const bool falling = Value(dialog, IDC_SOIL_FIRST_PARAMETER + 1) < 0;
    const int id = falling
                       ? (s.model == StrengthModel::DepthDependent ? kStrMinimumOfDepth : kStrMinimumOfDatum)
                       : LayoutOfSoilModel(s.model).captions[2];
    vh::SetDlgItemText(&dialog, IDC_SOIL_FIRST_CAPTION + 2, vh::LoadResString(id));
}

// The model's function lists stay usable without Advanced for the anisotropic function model.
bool FunctionsAlwaysOn(const SoilDialog& s) {
    return s.model == StrengthModel::AnisotropicFunction;
}

// Gives the advanced fields their starting values for the present state of the check box, so the
// box must be set before the call. With Advanced on, the unit weight above starts as a copy of the
// unit weight; with it off, it is 0.
void ResetAdvancedFields(vh::Dialog& dialog, const SoilDialog& s) {
    const bool advanced = AdvancedChecked(dialog);
    SetValue(dialog, IDC_SOIL_UNIT_WEIGHT_ABOVE, advanced ? Value(dialog, IDC_SOIL_UNIT_WEIGHT) : 0.0f);
    SetValue(dialog, IDC_SOIL_PHI_B, 0);
    if (s.probabilistic) {
        SetValue(dialog, IDC_SOIL_UNIT_WEIGHT_ABOVE_SD,
                 advanced ? Value(dialog, IDC_SOIL_UNIT_WEIGHT_SD) : 0.0f);
        for (int id : {IDC_SOIL_PHI_B_SD, IDC_SOIL_C_PHI_CORRELATION, IDC_SOIL_PHI_PHI2_CORRELATION})
            SetValue(dialog, id, 0);
    }
    // The anisotropic function model uses these lists without Advanced, so toggling the box must
    // not lose the functions chosen there.
    if (!FunctionsAlwaysOn(s)) {
        SelectFunction(dialog, IDC_SOIL_FIRST_FUNCTION, 0);
        SelectFunction(dialog, IDC_SOIL_SECOND_FUNCTION, 0);
    }
}

// Shows the model's advanced fields with their captions and enables them by the check box.
void ArrangeAdvancedFields(vh::Dialog& dialog, const SoilDialog& s) {
    const SoilModelLayout& layout = LayoutOfSoilModel(s.model);
    // A copy, because the probabilistic fields and the function lists are appended for this call
    // and the shared layout must stay as it is.
    std::vector<int> shown = layout.advanced;
    if (s.probabilistic) shown.insert(shown.end(), layout.probabilistic.begin(), layout.probabilistic.end());
    if (FunctionsAlwaysOn(s)) shown.insert(shown.end(), {IDC_SOIL_FIRST_FUNCTION, IDC_SOIL_SECOND_FUNCTION});
    auto isShown = [&](int id) { return std::find(shown.begin(), shown.end(), id) != shown.end(); };
    const bool advanced = AdvancedChecked(dialog);
    // Each caption is paired with its field so that both are shown and enabled together. The two
    // advanced deviation fields have no caption here and are handled after the loop.
    const std::pair<int, int> captioned[] = {
        {IDC_FIRST_ADVANCED_CAPTION, IDC_SOIL_UNIT_WEIGHT_ABOVE},
        {IDC_FIRST_ADVANCED_CAPTION + 1, IDC_SOIL_PHI_B},
        {IDC_FIRST_ADVANCED_CAPTION + 2, IDC_SOIL_FIRST_FUNCTION},
        {IDC_FIRST_ADVANCED_CAPTION + 3, IDC_SOIL_SECOND_FUNCTION},
        {IDC_FIRST_ADVANCED_CAPTION + 4, IDC_SOIL_C_PHI_CORRELATION},
        {IDC_FIRST_ADVANCED_CAPTION + 5, IDC_SOIL_PHI_PHI2_CORRELATION},
    };
    for (const auto& [caption, field] : captioned) {
        // Visibility depends on the model, enabling on the check box. An advanced field of the
        // model therefore stays visible but greyed while Advanced is off, except the function
        // lists of the anisotropic function model.
        const bool on = advanced || (FunctionsAlwaysOn(s) &&
                                     (field == IDC_SOIL_FIRST_FUNCTION || field == IDC_SOIL_SECOND_FUNCTION));
        ShowEnable(dialog, caption, isShown(field), on);
        ShowEnable(dialog, field, isShown(field), on);
    }
    for (int id : {IDC_SOIL_UNIT_WEIGHT_ABOVE_SD, IDC_SOIL_PHI_B_SD})
        ShowEnable(dialog, id, isShown(id), advanced);
    vh::SetDlgItemText(
        &dialog, IDC_FIRST_ADVANCED_CAPTION + 2,
        vh::LoadResString(FunctionsAlwaysOn(s) ? kStrCAnisotropicCaption : kStrFirstAdvancedCaption + 2));
}

// Rebuilds the fields for the selected model and sets their values back to defaults. Anything to
// be kept, such as a stored soil's values, must be written after this call, as ShowSoil does.
void OnModelChanged(vh::Dialog& dialog, SoilDialog& s) {
    s.model = ModelAt(vh::GetDlgItem(&dialog, IDC_SOIL_MODEL)->CurSel());
    const SoilModelLayout& layout = LayoutOfSoilModel(s.model);
    for (int i = 0; i < kStrengthParameters; ++i) {
        const bool shown = i < layout.parameters;
        ShowEnable(dialog, IDC_SOIL_FIRST_CAPTION + i, shown, shown);
        ShowEnable(dialog, IDC_SOIL_FIRST_PARAMETER + i, shown, shown);
        ShowEnable(dialog, IDC_SOIL_FIRST_PARAMETER_SD + i, shown && s.probabilistic, shown);
        if (shown) {
            vh::SetDlgItemText(&dialog, IDC_SOIL_FIRST_CAPTION + i, vh::LoadResString(layout.captions[i]));
            SetValue(dialog, IDC_SOIL_FIRST_PARAMETER + i, 0);
            SetValue(dialog, IDC_SOIL_FIRST_PARAMETER_SD + i, 0);
        }
    }
    // Undoes what an earlier shear-normal choice may have shown; the switch below brings the list
    // back only for that model. The unit weight, group and caption are re-enabled for the same
    // reason after Bedrock.
    ShowEnable(dialog, IDC_SOIL_SHEAR_FUNCTION, false, false);
    vh::EnableDlgItem(&dialog, IDC_SOIL_UNIT_WEIGHT, true);
    SetValue(dialog, IDC_SOIL_UNIT_WEIGHT, 0);
    const int typed = TypedNumber(dialog);
    // Only a number without a stored soil gets the default description and colour. For an existing
    // soil the description and colour stay when its model is changed.
    const bool newSoil = Working(s, typed) == nullptr;
    if (newSoil) vh::SetDlgItemText(&dialog, IDC_SOIL_DESCRIPTION, "");
    for (int id : {IDC_SOIL_UNIT_WEIGHT_SD, IDC_SD_HEADING}) ShowEnable(dialog, id, s.probabilistic, true);
    vh::EnableDlgItem(&dialog, IDC_BASIC_GROUP, true);
    vh::EnableDlgItem(&dialog, IDC_UNIT_WEIGHT_CAPTION, true);
    s.noStrengthColourSet = false;
    switch (s.model) {
        case StrengthModel::NoStrength:
            SetValue(dialog, IDC_SOIL_UNIT_WEIGHT, s.problem.settings.waterUnitWeight);
            if (newSoil) {
                vh::SetDlgItemText(&dialog, IDC_SOIL_DESCRIPTION, vh::LoadResString(kStrWater));
                s.colour = kNoStrengthColour;
                s.noStrengthColourSet = true;
                RepaintSwatch(dialog);
            }
            break;
        case StrengthModel::Bedrock:
            // Bedrock takes no unit weight: the field holds -1 and is disabled, and SoilOfFields
            // still reads that -1 into the record.
            SetValue(dialog, IDC_SOIL_UNIT_WEIGHT, -1);
            vh::EnableDlgItem(&dialog, IDC_SOIL_UNIT_WEIGHT, false);
            if (newSoil) vh::SetDlgItemText(&dialog, IDC_SOIL_DESCRIPTION, vh::LoadResString(kStrBedrock));
            vh::EnableDlgItem(&dialog, IDC_BASIC_GROUP, false);
            vh::EnableDlgItem(&dialog, IDC_UNIT_WEIGHT_CAPTION, false);
            for (int id : {IDC_SOIL_UNIT_WEIGHT_SD, IDC_SD_HEADING}) ShowEnable(dialog, id, false, false);
            break;
        case StrengthModel::ShearNormalFunction:
            // The first caption is reused for the function list, which takes the place of a
            // parameter edit. This has to follow the loop above, which may have hidden that
            // caption.
            ShowEnable(dialog, IDC_SOIL_FIRST_CAPTION, true, true);
            vh::SetDlgItemText(&dialog, IDC_SOIL_FIRST_CAPTION, vh::LoadResString(layout.captions[0]));
            ShowEnable(dialog, IDC_SOIL_SHEAR_FUNCTION, true, true);
            SelectFunction(dialog, IDC_SOIL_SHEAR_FUNCTION, 0);
            break;
        default:
            break;
    }
    // Advanced is cleared first because both calls below read the check box.
    vh::CheckDlgButton(&dialog, IDC_SOIL_ADVANCED, 0);
    ResetAdvancedFields(dialog, s);
    ArrangeAdvancedFields(dialog, s);
    const bool noAdvanced = s.model == StrengthModel::NoStrength || s.model == StrengthModel::Bedrock;
    vh::EnableDlgItem(&dialog, IDC_SOIL_ADVANCED, !noAdvanced);
}

// Sets the row and then runs the handler directly, because selecting a row from code does not send
// CBN_SELCHANGE.
void SelectModel(vh::Dialog& dialog, SoilDialog& s, StrengthModel model) {
    vh::GetDlgItem(&dialog, IDC_SOIL_MODEL)->SetCurSel(static_cast<int>(model) - 1);
    OnModelChanged(dialog, s);
}

void FillSoilList(vh::Dialog& dialog, const SoilDialog& s, int selectedNumber) {
    vh::Control* list = vh::GetDlgItem(&dialog, IDC_SOIL_LIST);
    // Redrawing is held back while the rows are replaced, so the list does not flicker.
    list->SetRedraw(false);
    list->ResetContent();
    for (const SlopeSoilRecord& soil : s.working) {
        if (soil.number == 0) continue;
        const int row = list->AddString(SoilRowText(soil));
        // Free slots have no row, so row and number can differ: with soils 1 and 4, row 1 is soil
        // 4. The item data carries the number for selection, deletion and drawing.
        list->SetItemData(row, soil.number);
        if (soil.number == selectedNumber) {
            // The list allows several selected rows, so the row is both marked as selected and
            // made the current one.
            list->SetSel(row, true);
            list->SetCurSel(row);
        }
    }
    list->SetRedraw(true);
}

void FocusNumber(vh::Dialog& dialog) {
    vh::Control* number = vh::GetDlgItem(&dialog, IDC_SOIL_NUMBER);
    vh::SetFocus(number);
    number->SetEditSelection(0, -1);
}

// Soil numbers run from 1 to Verify's limit; false after the message (said once for one text).
bool NumberAccepted(vh::Dialog& dialog, SoilDialog& s) {
    const std::string text = vh::GetDlgItemText(&dialog, IDC_SOIL_NUMBER);
    // Separates the two refusals: text that is not a whole number above zero gets the field
    // message, while a whole number beyond kMaxSoilNumber gets the range message.
    const bool whole = IsValidInteger(text.c_str(), kAboveZero) != 0;
    if (whole && TypedNumber(dialog) >= 1 && TypedNumber(dialog) <= kMaxSoilNumber) {
        s.refusedNumber.clear();
        return true;
    }
    // Typing 0 and clicking Copy checks the number twice, once as the field loses the focus and
    // once in StoreSoil. The second time only the focus goes back, without a second message.
    if (text == s.refusedNumber) {
        FocusNumber(dialog);
        return false;
    }
    s.refusedNumber = text;
    if (whole) {
        ShowResourceMessage(&dialog, kMsgSoilNumberRange);
        FocusNumber(dialog);
    } else {
        ValidateDialogField(&dialog, IDC_SOIL_NUMBER, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero);
    }
    return false;
}

void OnNumberLeft(vh::Dialog& dialog, SoilDialog& s) {
    // An empty number field may be left without complaint.
    if (vh::GetDlgItemText(&dialog, IDC_SOIL_NUMBER).empty() || !NumberAccepted(dialog, s)) return;
    const int n = TypedNumber(dialog);
    // For the number of an existing soil the fields stay, so they can be stored over it. They also
    // stay for the number last prepared, for instance after the soil shown has been deleted.
    if (Working(s, n) || n == s.lastNumber) return;
    s.lastNumber = n;
    // A new number starts with a blank description and no advanced values, but the model, unit
    // weight and parameters remain. This is how a soil shown as 2 can be copied to 5 without
    // retyping them.
    vh::SetDlgItemText(&dialog, IDC_SOIL_DESCRIPTION, "");
    vh::CheckDlgButton(&dialog, IDC_SOIL_ADVANCED, 0);
    ArrangeAdvancedFields(dialog, s);
    ResetAdvancedFields(dialog, s);
    if (!s.noStrengthColourSet) {
        s.colour = s.model == StrengthModel::NoStrength ? kNoStrengthColour : PaletteSoilColour(n);
        RepaintSwatch(dialog);
    }
}

void ShowSoil(vh::Dialog& dialog, SoilDialog& s, const SlopeSoilRecord& soil) {
    s.colour = soil.colour;
    // The number must be in its field before SelectModel, because OnModelChanged looks it up. With
    // an existing number it leaves the colour set above alone, even for the no-strength model.
    vh::SetDlgItemInt(&dialog, IDC_SOIL_NUMBER, soil.number);
    SelectModel(dialog, s, soil.model);
    vh::SetDlgItemText(&dialog, IDC_SOIL_DESCRIPTION, soil.name);
    SetValue(dialog, IDC_SOIL_UNIT_WEIGHT, soil.unitWeight);
    const SoilModelLayout& layout = LayoutOfSoilModel(soil.model);
    const bool depthOrDatum =
        soil.model == StrengthModel::DepthDependent || soil.model == StrengthModel::DatumDependent;
    for (int i = 0; i < layout.parameters; ++i) {
        SetValue(dialog, IDC_SOIL_FIRST_PARAMETER + i, soil.parameters[i]);
        if (s.probabilistic) SetValue(dialog, IDC_SOIL_FIRST_PARAMETER_SD + i, soil.parameterDeviations[i]);
        // No bound on the strength shows as an empty field.
        if (depthOrDatum && i == 2 && soil.parameters[i] == 0) {
            vh::SetDlgItemText(&dialog, IDC_SOIL_FIRST_PARAMETER + i, "");
            if (s.probabilistic) vh::SetDlgItemText(&dialog, IDC_SOIL_FIRST_PARAMETER_SD + i, "");
        }
    }
    // Needs the rate just filled in; SelectModel had set it to 0.
    ShowThirdCaption(dialog, s);
    // Set before ArrangeAdvancedFields, which enables the fields by it. For a soil without
    // Advanced the fields keep the zeros that SelectModel gave them.
    vh::CheckDlgButton(&dialog, IDC_SOIL_ADVANCED, soil.advanced != 0 ? 1 : 0);
    ArrangeAdvancedFields(dialog, s);
    if (soil.advanced != 0) {
        SetValue(dialog, IDC_SOIL_UNIT_WEIGHT_ABOVE, soil.unitWeightAbove);
        SetValue(dialog, IDC_SOIL_PHI_B, soil.phiB);
    }
    if (soil.advanced != 0 || FunctionsAlwaysOn(s)) {
        SelectFunction(dialog, IDC_SOIL_FIRST_FUNCTION, soil.firstFunction);
        SelectFunction(dialog, IDC_SOIL_SECOND_FUNCTION, soil.secondFunction);
    }
    if (s.probabilistic) {
        SetValue(dialog, IDC_SOIL_UNIT_WEIGHT_SD, soil.unitWeightDeviation);
        if (soil.advanced != 0) {
            SetValue(dialog, IDC_SOIL_UNIT_WEIGHT_ABOVE_SD, soil.unitWeightAboveDeviation);
            SetValue(dialog, IDC_SOIL_PHI_B_SD, soil.phiBDeviation);
            SetValue(dialog, IDC_SOIL_C_PHI_CORRELATION, soil.cPhiCorrelation);
            SetValue(dialog, IDC_SOIL_PHI_PHI2_CORRELATION, soil.phiPhi2Correlation);
        }
    }
    // This model keeps its function number in secondFunction but shows it in a list of its own.
    if (soil.model == StrengthModel::ShearNormalFunction)
        SelectFunction(dialog, IDC_SOIL_SHEAR_FUNCTION, soil.secondFunction);
    s.lastNumber = soil.number;
    RepaintSwatch(dialog);
}

void OnListSelection(vh::Dialog& dialog, SoilDialog& s) {
    const vh::Control* list = vh::GetDlgItem(&dialog, IDC_SOIL_LIST);
    const std::vector<int> rows = list->SelectedRows();
    const bool one = rows.size() == 1;
    // Copy and Insert take their soil from the fields, which show a single soil, so they are off
    // while several rows are selected. With no row selected they stay on, so a first soil can be
    // entered.
    vh::EnableDlgItem(&dialog, IDC_SOIL_COPY, rows.size() <= 1);
    vh::EnableDlgItem(&dialog, IDC_SOIL_INSERT, rows.size() <= 1);
    if (!one) return;
    if (const SlopeSoilRecord* soil = Working(s, static_cast<int>(list->ItemData(rows[0])))) {
        const SlopeSoilRecord shown = *soil;
        ShowSoil(dialog, s, shown);
    }
}

// Every field of the model by its rule, in order; the correlations also within -1 to +1.
bool FieldsAccepted(vh::Dialog& dialog, const SoilDialog& s) {
    for (const SoilFieldRule& rule : SoilValidationRules(s.model)) {
        // The non-probabilistic template lacks some of the fields that the rules name.
        if (!vh::GetDlgItem(&dialog, rule.control)) continue;
        // Without Advanced this field is only a disabled 0, and a rule asking for more than 0
        // would refuse it where the user could not correct it.
        if (rule.control == IDC_SOIL_UNIT_WEIGHT_ABOVE && !AdvancedChecked(dialog)) continue;
        if (!ValidateDialogField(&dialog, rule.control, IsValidReal, rule.kind, SoilRuleMessage(rule.kind)))
            return false;
        if (rule.control == IDC_SOIL_C_PHI_CORRELATION || rule.control == IDC_SOIL_PHI_PHI2_CORRELATION) {
            const float r = Value(dialog, rule.control);
            // Both ends are allowed: -1 and 1 pass, 1.01 is refused.
            if (r < -1.0f || r > 1.0f) {
                ShowResourceMessage(&dialog, kMsgCorrelationRange);
                vh::Control* field = vh::GetDlgItem(&dialog, rule.control);
                vh::SetFocus(field);
                field->SetEditSelection(0, -1);
                return false;
            }
        }
    }
    return true;
}

// Starts from a fresh record and reads only what the model and the check box put in use, so
// everything else keeps the record's defaults. The fields must have passed FieldsAccepted before.
SlopeSoilRecord SoilOfFields(vh::Dialog& dialog, const SoilDialog& s, int number) {
    SlopeSoilRecord soil;
    soil.number = number;
    soil.model = s.model;
    std::string name = vh::GetDlgItemText(&dialog, IDC_SOIL_DESCRIPTION);
    // Drops leading spaces: "  Clay" becomes "Clay". A name of spaces alone becomes empty, since
    // find_first_not_of then finds nothing and the whole length is erased.
    name.erase(0,
               name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
    soil.name = name.substr(0, kDescriptionMaxTaken);
    soil.colour = s.colour;
    soil.unitWeight = Value(dialog, IDC_SOIL_UNIT_WEIGHT);
    const int shown = LayoutOfSoilModel(s.model).parameters;
    for (int i = 0; i < shown; ++i) soil.parameters[i] = Value(dialog, IDC_SOIL_FIRST_PARAMETER + i);
    if (s.probabilistic) {
        soil.unitWeightDeviation = Value(dialog, IDC_SOIL_UNIT_WEIGHT_SD);
        for (int i = 0; i < shown; ++i)
            soil.parameterDeviations[i] = Value(dialog, IDC_SOIL_FIRST_PARAMETER_SD + i);
    }
    if (AdvancedChecked(dialog)) {
        soil.unitWeightAbove = Value(dialog, IDC_SOIL_UNIT_WEIGHT_ABOVE);
        soil.phiB = Value(dialog, IDC_SOIL_PHI_B);
        if (s.probabilistic) {
            soil.unitWeightAboveDeviation = Value(dialog, IDC_SOIL_UNIT_WEIGHT_ABOVE_SD);
            soil.phiBDeviation = Value(dialog, IDC_SOIL_PHI_B_SD);
            soil.cPhiCorrelation = Value(dialog, IDC_SOIL_C_PHI_CORRELATION);
            soil.phiPhi2Correlation = Value(dialog, IDC_SOIL_PHI_PHI2_CORRELATION);
        }
        soil.advanced = 1;
    }
    if (AdvancedChecked(dialog) || FunctionsAlwaysOn(s)) {
        soil.firstFunction = static_cast<std::uint8_t>(ChosenFunction(dialog, IDC_SOIL_FIRST_FUNCTION));
        soil.secondFunction = static_cast<std::uint8_t>(ChosenFunction(dialog, IDC_SOIL_SECOND_FUNCTION));
    }
    // Comes after the advanced block because it shares secondFunction with it; for this model the
    // shear list has the last word.
    if (s.model == StrengthModel::ShearNormalFunction)
        soil.secondFunction = static_cast<std::uint8_t>(ChosenFunction(dialog, IDC_SOIL_SHEAR_FUNCTION));
    return soil;
}

// Puts the soil of the fields at its number (inserting before the soil of that number when `insert`);
// false when nothing was stored.
bool StoreSoil(vh::Dialog& dialog, SoilDialog& s, bool insert) {
    if (!NumberAccepted(dialog, s)) return false;
    // Prepares a new number if the press did not take the focus from its field. Otherwise
    // lastNumber already matches and the call changes nothing.
    if (!insert) OnNumberLeft(dialog, s);
    if (!FieldsAccepted(dialog, s)) return false;
    // Read only after the checks, so n lies between 1 and kMaxSoilNumber and n - 1 is a valid slot
    // position.
    const int n = TypedNumber(dialog);
    SlopeSoilRecord soil = SoilOfFields(dialog, s, n);
    try {
        // Insert at a number that has no soil moves nothing and stores like Copy.
        if (insert && Working(s, n)) {
            // The soils from n on move up one number, their remembered lines with them.
            const auto last = std::find_if(s.working.rbegin(), s.working.rend(),
                                           [](const SlopeSoilRecord& w) { return w.number != 0; });
            // The distance from the last used slot to rend is the highest number in use: with
            // soils 1, 2 and 4 it is 4, whatever free slots follow. If that is already the limit,
            // moving up would push the soil past it.
            if (static_cast<int>(s.working.rend() - last) >= kMaxSoilNumber) {
                ShowResourceMessage(&dialog, kMsgSoilNumberRange);
                FocusNumber(dialog);
                return false;
            }
            // Inserting at 2 into soils 1, 2, 3 puts the new one in slot index 1. The loop then
            // renumbers from index 2 on, so the old 2 and 3 become 3 and 4. Free slots move as
            // well but keep number 0.
            s.working.insert(s.working.begin() + (n - 1), soil);
            for (std::size_t i = static_cast<std::size_t>(n); i < s.working.size(); ++i)
                if (s.working[i].number != 0) s.working[i].number = static_cast<int>(i) + 1;
        } else {
            // Storing soil 6 in a table of three adds slots 4 to 6, and 4 and 5 stay free. The
            // slot reference is taken only afterwards, because growing the vector can move its
            // records.
            if (static_cast<int>(s.working.size()) < n) s.working.resize(static_cast<std::size_t>(n));
            SlopeSoilRecord& slot = s.working[static_cast<std::size_t>(n - 1)];
            // A freed or replaced soil's slot keeps the line it had.
            soil.formerNumber = slot.formerNumber;
            slot = soil;
        }
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    // Rebuilt from the table, which puts the soil in number order and leaves it selected.
    FillSoilList(dialog, s, n);
    FocusNumber(dialog);
    return true;
}

void DeleteSelected(vh::Dialog& dialog, SoilDialog& s) {
    vh::Control* list = vh::GetDlgItem(&dialog, IDC_SOIL_LIST);
    const std::vector<int> rows = list->SelectedRows();
    // From the last row to the first, because deleting a row moves those below it up. With rows 1
    // and 3 selected, removing 3 first leaves row 1 where it was.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        if (SlopeSoilRecord* soil = Working(s, static_cast<int>(list->ItemData(*r)))) {
            // Deleting frees the slot without closing the gap, so the other soils keep their
            // numbers. The former number is put back after the record is cleared.
            const int former = soil->formerNumber;
            *soil = SlopeSoilRecord{};
            soil->formerNumber = former;
        }
        list->DeleteString(*r);
    }
    // Row -1 addresses every row, so this clears the whole selection. The buttons are then enabled
    // here by hand, because a change made from code sends no LBN_SELCHANGE to OnListSelection.
    list->SetSel(-1, false);
    vh::EnableDlgItem(&dialog, IDC_SOIL_COPY, true);
    vh::EnableDlgItem(&dialog, IDC_SOIL_INSERT, true);
}

void ChooseColour(vh::Dialog& dialog, SoilDialog& s) {
    vh::ColourDialogRequest request;
    request.owner = &dialog;
    request.colour = vh::PlainColor(s.colour);
    // Cancelling keeps the present colour. A chosen colour reaches a soil only when the fields are
    // next stored with Copy or Insert.
    if (!vh::RunColourDialog(request)) return;
    s.colour = kPaletteRelative | vh::PlainColor(request.colour);
    RepaintSwatch(dialog);
}

void InitSoilDialog(vh::Dialog& dialog, SoilDialog& s) {
    CentreDialogOverView(&dialog);
    vh::GetDlgItem(&dialog, IDC_SOIL_DESCRIPTION)->SetTextLimit(kDescriptionLimit);
    FillFunctionList(dialog, IDC_SOIL_SHEAR_FUNCTION, s.problem.shearNormalFunctions);
    ShowEnable(dialog, IDC_SOIL_SHEAR_FUNCTION, false, false);
    FillFunctionList(dialog, IDC_SOIL_FIRST_FUNCTION, s.problem.anisotropicFunctions);
    FillFunctionList(dialog, IDC_SOIL_SECOND_FUNCTION, s.problem.anisotropicFunctions);
    vh::Control* models = vh::GetDlgItem(&dialog, IDC_SOIL_MODEL);
    // Rows are added in model order because ModelAt and SelectModel convert between row and model
    // by adding or subtracting 1.
    for (int m = 1; m <= kSoilModelCount; ++m)
        models->AddString(SoilModelName(static_cast<StrengthModel>(m)));
    // The array's last entry is left out of the tab stops. The heading gets the same stops as the
    // list so that the columns line up.
    const std::vector<int> stops(std::begin(kSoilColumnQuarters), std::end(kSoilColumnQuarters) - 1);
    vh::GetDlgItem(&dialog, IDC_SOIL_LIST)->SetTabStops(stops);
    if (vh::Control* heading = vh::GetDlgItem(&dialog, IDC_COLUMN_HEADING)) heading->SetTabStops(stops);
    if (vh::Control* swatch = vh::GetDlgItem(&dialog, IDC_SOIL_SWATCH)) swatch->AddString("");
    // No listed soil has number 0, so nothing starts selected.
    FillSoilList(dialog, s, 0);
    // Needs the model rows and function lists filled above, since it selects in them and lays out
    // the fields.
    SelectModel(dialog, s, StrengthModel::MohrCoulomb);
    s.colour = kFirstSoilColour;
    for (int i = 0; i < 6; ++i)
        vh::SetDlgItemText(&dialog, IDC_FIRST_ADVANCED_CAPTION + i,
                           vh::LoadResString(kStrFirstAdvancedCaption + i));
    ArrangeAdvancedFields(dialog, s);
    s.length.Note(dialog, IDC_SOIL_LIST);
    FocusNumber(dialog);
}

void DrawItem(vh::Dialog& dialog, const SoilDialog& s, const vh::DrawItemInfo& item) {
    if (item.controlId == IDC_SOIL_SWATCH) {
        if (item.dc)
            item.dc->FillRect(item.rect, vh::Brush{BS_SOLID, vh::PlainColor(s.colour), HS_HORIZONTAL, {}});
        return;
    }
    const vh::Control* list = vh::GetDlgItem(&dialog, IDC_SOIL_LIST);
    // An owner-drawn list can ask for row -1 when it is empty, and such a row has no item data to
    // look up.
    if (item.row < 0 || item.row >= list->Count()) return;
    const int number = static_cast<int>(list->ItemData(item.row));
    if (number >= 1 && number <= static_cast<int>(s.working.size()))
        DrawSoilListItem(item, s.working[static_cast<std::size_t>(number - 1)],
                         vh::ActiveBackend().DialogCell().cx);
}

vh::LRESULT SoilDialogProc(vh::Dialog& dialog, SoilDialog& s, unsigned message, vh::WPARAM wParam,
                           vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitSoilDialog(dialog, s);
            // Returning 0 tells the dialog manager to leave the focus on the number field, where
            // InitSoilDialog put it.
            return 0;
        case WM_DRAWITEM:
            DrawItem(dialog, s, *reinterpret_cast<const vh::DrawItemInfo*>(lParam));
            return 1;
        case WM_SIZE:
            s.length.Apply(dialog, vh::Size{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)});
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    // Only WM_COMMAND gets here: the low word of wParam is the control and the high word its
    // notification.
    const unsigned code = vh::HIWORD(wParam);
    switch (vh::LOWORD(wParam)) {
        case IDC_SOIL_LIST:
            if (code == LBN_SELCHANGE) OnListSelection(dialog, s);
            return 1;
        case IDC_SOIL_MODEL:
            if (code == CBN_SELCHANGE) OnModelChanged(dialog, s);
            return 1;
        case IDC_SOIL_NUMBER:
            if (code == EN_KILLFOCUS) OnNumberLeft(dialog, s);
            return 1;
        // The second parameter is the rate whose sign decides the third caption, so the caption
        // follows each keystroke.
        case IDC_SOIL_FIRST_PARAMETER + 1:
            if (code == EN_CHANGE) ShowThirdCaption(dialog, s);
            return 1;
        case IDC_SOIL_ADVANCED:
            ArrangeAdvancedFields(dialog, s);
            ResetAdvancedFields(dialog, s);
            return 1;
        case IDC_SOIL_SET_COLOUR:
            ChooseColour(dialog, s);
            return 1;
        case IDC_SOIL_COPY:
            StoreSoil(dialog, s, false);
            return 1;
        case IDC_SOIL_INSERT:
            StoreSoil(dialog, s, true);
            return 1;
        case IDC_SOIL_DELETE:
            DeleteSelected(dialog, s);
            return 1;
        case IDOK:
            // If the commit fails the dialog stays open with the working copy, and the problem is
            // not marked as modified.
            if (!CommitSoilTable(s.problem, s.working)) return 1;
            vh::definecore::g_modified = 1;
            RepaintView();
            vh::EndDialog(&dialog, 1);
            return 1;
        // Dropping the state is enough, since the edits were made only in the working copy.
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

int RunSoilPropertiesDialog(vh::Window* owner, SlopeProblem& problem) {
    // Lives on this stack frame and is captured by reference below, which works because
    // DialogBoxParam returns only after the dialog has ended.
    SoilDialog state{problem, problem.settings.probabilistic != 0};
    try {
        state.working = problem.soils.Slots();
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        // The same result as Cancel; the problem has not been touched.
        return 0;
    }
    // Each soil remembers the number it had at opening. Insert changes number but not
    // formerNumber, so a soil moved from 2 to 3 still carries 2 when the table is committed.
    for (SlopeSoilRecord& soil : state.working) soil.formerNumber = soil.number;
    return vh::DialogBoxParam(state.probabilistic ? IDD_SOIL_PROPERTIES_PROBABILISTIC : IDD_SOIL_PROPERTIES,
                              owner, [&state](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM l) {
                                  return SoilDialogProc(d, state, m, w, l);
                              });
}

}  // namespace vh::slope
