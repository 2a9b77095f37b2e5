#include "thermal/define/shell/thermal_material_dialog.h"

#include <algorithm>
#include <vector>

#include "definecore/functions/function_choice_combo.h"
#include "definecore/meshtools/material_dialog_procedure.h"
#include "definecore/meshtools/material_dialog_rows.h"
#include "definecore/meshtools/material_list_row.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/help.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/backend.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/window.h"
#include "thermal/define/problem/thermal_current_problem.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::thermal {

namespace {

constexpr int IDC_MATERIAL_LIST = 240;
constexpr int IDC_COPY = 241;
constexpr int IDC_HEADING = 244;
constexpr int IDC_NUMBER = 273;
constexpr int IDC_CONDUCTIVITY_COMBO = 410;
constexpr int IDC_UNFROZEN_COMBO = 411;
constexpr int IDC_FROZEN_CAPACITY = 412;
constexpr int IDC_UNFROZEN_CAPACITY = 413;
constexpr int IDC_WATER_CONTENT = 414;
constexpr int IDC_SWATCH = 1061;
constexpr int IDC_SET_COLOUR = 1067;
constexpr int kMsgMaterialNotReal = 1051;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNeedUnfrozenFunction = 1276;
constexpr int kMsgNotEnoughMemory = 1869;
constexpr vh::ColorRef kNoMaterialGrey = vh::Rgb(242, 242, 242);

MaterialDialogRows<ThermalMaterial> g_materials;

vh::Control* MaterialList(vh::Window* dialog) {
    return vh::GetDlgItem(dialog, IDC_MATERIAL_LIST);
}

void FillMaterialRows(vh::Window* dialog, int selectedNumber) {
    g_materials.Fill(MaterialList(dialog), selectedNumber, ThermalMaterialRowText);
}

void ShowSwatch(vh::Window* dialog) {
    vh::EnableDlgItem(dialog, IDC_SET_COLOUR, ChosenFunctionNumber(dialog, IDC_CONDUCTIVITY_COMBO) != 0);
    if (vh::Control* swatch = vh::GetDlgItem(dialog, IDC_SWATCH)) vh::InvalidateRect(swatch);
}

void InitMaterials(vh::Dialog& dialog) {
    PlaceDialogAtViewLeft(&dialog);
    g_materials = MaterialDialogRows<ThermalMaterial>{};
    for (const ThermalMaterial& m : CurrentThermal().materials.Slots())
        if (m.number != 0) g_materials.rows.push_back(m);
    g_materials.colour = DefaultMaterialColour(1);
    const std::vector<int> stops(std::begin(kMaterialColumnQuarters) + 1,
                                 std::begin(kMaterialColumnQuarters) + 7);
    if (vh::Control* list = MaterialList(&dialog)) list->SetTabStops(stops);
    if (vh::Control* heading = vh::GetDlgItem(&dialog, IDC_HEADING)) heading->SetTabStops(stops);
    if (vh::Control* swatch = vh::GetDlgItem(&dialog, IDC_SWATCH)) swatch->AddString("");
    FillMaterialRows(&dialog, 0);
    for (auto [combo, kind] : {std::pair{IDC_CONDUCTIVITY_COMBO, kThermalConductivityFunction},
                               std::pair{IDC_UNFROZEN_COMBO, kThermalUnfrozenWaterFunction}}) {
        FillFunctionChoiceCombo(&dialog, combo, kind);
        if (vh::Control* c = vh::GetDlgItem(&dialog, combo)) c->SetCurSel(0);
    }
    SetDlgItemFloat(&dialog, IDC_FROZEN_CAPACITY, "%11.4e", 1.0);
    SetDlgItemFloat(&dialog, IDC_UNFROZEN_CAPACITY, "%11.4e", 0.0);
    SetDlgItemFloat(&dialog, IDC_WATER_CONTENT, "%11.4e", 0.0);
    ShowSwatch(&dialog);
    if (vh::Control* number = vh::GetDlgItem(&dialog, IDC_NUMBER)) vh::SetFocus(number);
}

void OnMaterialSelected(vh::Window* dialog) {
    vh::Control* list = MaterialList(dialog);
    if (!list) return;
    const std::vector<int> rows = list->SelectedRows();
    vh::EnableDlgItem(dialog, IDC_COPY, rows.size() <= 1);
    if (rows.size() != 1 || rows[0] >= static_cast<int>(g_materials.rows.size())) return;
    const ThermalMaterial& m = g_materials.rows[static_cast<std::size_t>(rows[0])];
    vh::SetDlgItemText(dialog, IDC_NUMBER, vh::Format("%d", m.number));
    SelectFunctionChoice(dialog, IDC_CONDUCTIVITY_COMBO, m.conductivityFunction);
    SelectFunctionChoice(dialog, IDC_UNFROZEN_COMBO, m.unfrozenWaterFunction);
    SetDlgItemFloat(dialog, IDC_FROZEN_CAPACITY, "%11.4e", m.frozenHeatCapacity);
    SetDlgItemFloat(dialog, IDC_UNFROZEN_CAPACITY, "%11.4e", m.unfrozenHeatCapacity);
    SetDlgItemFloat(dialog, IDC_WATER_CONTENT, "%11.4e", m.waterContent);
    g_materials.colour = m.colour;
    g_materials.lastNumber = m.number;
    ShowSwatch(dialog);
}

// A number typed for another material brings that material's colour, or a new one's default colour unless
// the user chose a colour for it.
void OnNumberLeft(vh::Window* dialog) {
    bool ok = false;
    const int number = vh::GetDlgItemInt(dialog, IDC_NUMBER, &ok);
    if (ok && g_materials.TakeNumber(number)) ShowSwatch(dialog);
}

void ChooseColour(vh::Window* dialog) {
    if (g_materials.ChooseColour(dialog)) ShowSwatch(dialog);
}

// A transient analysis freezes and thaws: a material that conducts needs its unfrozen water content.
bool UnfrozenFunctionGiven(vh::Window* dialog, const ThermalMaterial& m) {
    if (CurrentThermalSettings().analysisKind != kThermalTransient || m.conductivityFunction == 0 ||
        m.unfrozenWaterFunction != 0)
        return true;
    ShowResourceMessage(dialog, kMsgNeedUnfrozenFunction);
    if (vh::Control* combo = vh::GetDlgItem(dialog, IDC_UNFROZEN_COMBO)) vh::SetFocus(combo);
    return false;
}

void CopyMaterialRow(vh::Window* dialog) {
    if (!ValidateDialogField(dialog, IDC_NUMBER, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero)) return;
    for (int id : {IDC_FROZEN_CAPACITY, IDC_UNFROZEN_CAPACITY, IDC_WATER_CONTENT})
        if (!ValidateDialogField(dialog, id, IsValidReal, kAnyValue, kMsgMaterialNotReal)) return;
    const int number = vh::GetDlgItemInt(dialog, IDC_NUMBER);
    // The number is the material's slot in a table of at most 255.
    if (number > CurrentThermal().materials.MaxSlots()) {
        ShowResourceMessage(dialog, kMsgNotEnoughMemory);
        return;
    }
    ThermalMaterial m;
    m.number = static_cast<std::uint8_t>(number);
    m.conductivityFunction = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, IDC_CONDUCTIVITY_COMBO));
    m.unfrozenWaterFunction = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, IDC_UNFROZEN_COMBO));
    m.frozenHeatCapacity = static_cast<float>(GetDlgItemFloat(dialog, IDC_FROZEN_CAPACITY));
    m.unfrozenHeatCapacity = static_cast<float>(GetDlgItemFloat(dialog, IDC_UNFROZEN_CAPACITY));
    m.waterContent = static_cast<float>(GetDlgItemFloat(dialog, IDC_WATER_CONTENT));
    m.colour = g_materials.colour;
    if (!UnfrozenFunctionGiven(dialog, m)) return;
    g_materials.Put(m);
    g_materials.lastNumber = number;
    FillMaterialRows(dialog, number);
    OnMaterialSelected(dialog);
}

// The selected rows go from the last up; the first material that elements still use stops the deletion
// there, so the rows above it stay as they were.
void DeleteMaterialRows(vh::Window* dialog) {
    g_materials.DeleteSelected(dialog, MaterialList(dialog), IDC_COPY);
}

bool StoreMaterials(vh::Window* dialog) {
    int count = 0;
    for (const ThermalMaterial& m : g_materials.rows) count = std::max(count, static_cast<int>(m.number));
    vh::framework::ProblemTable<ThermalMaterial> table(vh::framework::kMaxByteCountedSlots);
    if (!table.Reset(count)) {
        ShowResourceMessage(dialog, kMsgNotEnoughMemory);
        return false;
    }
    for (const ThermalMaterial& m : g_materials.rows) table.Store(m);
    CurrentThermal().materials.Swap(table);
    g_modified = 1;
    RepaintView();
    return true;
}

}  // namespace

std::string ThermalMaterialRowText(const ThermalMaterial& m) {
    return vh::Format("%5d%c%d%c%d%c%11.4e%c%11.4e%c%11.4e", m.number, '\t', m.conductivityFunction, '\t',
                      m.unfrozenWaterFunction, '\t', m.frozenHeatCapacity, '\t', m.unfrozenHeatCapacity, '\t',
                      m.waterContent);
}

vh::ColorRef ThermalMaterialSwatchColour(const ThermalMaterial& m) {
    return m.conductivityFunction != 0 ? vh::PlainColor(m.colour) : kNoMaterialGrey;
}

void DrawThermalMaterialRow(const vh::DrawItemInfo& item, const ThermalMaterial& m, int dialogBaseUnit) {
    const std::string texts[] = {vh::Format("%5d", m.number),
                                 vh::Format("%d", m.conductivityFunction),
                                 vh::Format("%d", m.unfrozenWaterFunction),
                                 vh::Format("%11.4e", m.frozenHeatCapacity),
                                 vh::Format("%11.4e", m.unfrozenHeatCapacity),
                                 vh::Format("%11.4e", m.waterContent)};
    PaintMaterialListRow(item, texts, kMaterialColumnQuarters, ThermalMaterialSwatchColour(m),
                         dialogBaseUnit);
}

namespace {

void PaintMaterialSwatch(vh::Dialog& dialog, const vh::DrawItemInfo& item) {
    ThermalMaterial current;
    current.conductivityFunction =
        static_cast<std::uint8_t>(ChosenFunctionNumber(&dialog, IDC_CONDUCTIVITY_COMBO));
    current.colour = g_materials.colour;
    if (item.dc)
        item.dc->FillRect(item.rect,
                          vh::Brush{BS_SOLID, ThermalMaterialSwatchColour(current), HS_HORIZONTAL, {}});
}

void PaintMaterialRow(const vh::DrawItemInfo& item, int unit) {
    if (item.row >= 0 && item.row < static_cast<int>(g_materials.rows.size()))
        DrawThermalMaterialRow(item, g_materials.rows[static_cast<std::size_t>(item.row)], unit);
}

MaterialDialogActions MaterialActions() {
    MaterialDialogActions a;
    a.conductivityComboId = IDC_CONDUCTIVITY_COMBO;
    a.drawSwatch = PaintMaterialSwatch;
    a.drawRow = PaintMaterialRow;
    a.init = InitMaterials;
    a.selectionChanged = OnMaterialSelected;
    a.numberLeft = OnNumberLeft;
    a.functionChanged = ShowSwatch;
    a.chooseColour = ChooseColour;
    a.copyRow = CopyMaterialRow;
    a.deleteRows = DeleteMaterialRows;
    a.store = StoreMaterials;
    return a;
}

}  // namespace

vh::LRESULT ThermalMaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam) {
    static const MaterialDialogActions actions = MaterialActions();
    return MaterialDialogProcedure(actions, dialog, message, wParam, lParam);
}

int RunThermalMaterialDialog(vh::Window* owner) {
    const int result = vh::DialogBoxParam(kMaterialDialog, owner, ThermalMaterialDlgProc);
    g_materials = MaterialDialogRows<ThermalMaterial>{};
    return result;
}

}  // namespace vh::thermal
