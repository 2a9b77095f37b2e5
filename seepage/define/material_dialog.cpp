#include "seepage/define/material_dialog.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "definecore/functions/function_choice_combo.h"
#include "definecore/meshtools/material_dialog_procedure.h"
#include "definecore/meshtools/material_dialog_rows.h"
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
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/backend.h"
#include "platform/ui/common_dialogs.h"
#include "seepage/define/draw/material_list_item.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/seepage_labels.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int IDC_MATERIAL_LIST = 240;
constexpr int IDC_COPY = 241;
constexpr int IDC_HEADING = 244;
constexpr int IDC_NUMBER = 273;
constexpr int IDC_K_DIRECTION = 410;
constexpr int IDC_K_RATIO = 411;
constexpr int IDC_CONDUCTIVITY_COMBO = 412;
constexpr int IDC_WATER_CONTENT_COMBO = 413;
constexpr int IDC_SWATCH = 1061;
constexpr int IDC_SET_COLOUR = 1067;
constexpr int kMsgNotReal = 1051;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNeedWaterContent = 1276;

MaterialDialogRows<MaterialRecord> g_materialDialog;

MaterialDialogRows<MaterialRecord>& State() {
    return g_materialDialog;
}

vh::Control* List(vh::Window* dialog) {
    return vh::GetDlgItem(dialog, IDC_MATERIAL_LIST);
}

void FillRows(vh::Window* dialog, int selectedNumber) {
    State().Fill(List(dialog), selectedNumber, MaterialRowText);
}

void ShowSwatch(vh::Window* dialog) {
    vh::EnableDlgItem(dialog, IDC_SET_COLOUR, ChosenFunctionNumber(dialog, IDC_CONDUCTIVITY_COMBO) != 0);
    if (vh::Control* swatch = vh::GetDlgItem(dialog, IDC_SWATCH)) vh::InvalidateRect(swatch);
}

void Init(vh::Dialog& dialog) {
    PlaceDialogAtViewLeft(&dialog);
    State() = MaterialDialogRows<MaterialRecord>{};
    for (const MaterialRecord& m : SeepageMaterials().Slots())
        if (m.number != 0) State().rows.push_back(m);
    State().colour = DefaultMaterialColour(1);
    const std::vector<int> stops(std::begin(kMaterialColumnQuarters) + 1, std::end(kMaterialColumnQuarters));
    if (vh::Control* list = List(&dialog)) list->SetTabStops(stops);
    if (vh::Control* heading = vh::GetDlgItem(&dialog, IDC_HEADING)) heading->SetTabStops(stops);
    if (vh::Control* swatch = vh::GetDlgItem(&dialog, IDC_SWATCH)) swatch->AddString("");
    FillRows(&dialog, 0);
    FillFunctionChoiceComboAtNone(&dialog, IDC_CONDUCTIVITY_COMBO, kConductivityFunction);
    FillFunctionChoiceComboAtNone(&dialog, IDC_WATER_CONTENT_COMBO, kWaterContentFunction);
    SetDlgItemFloat(&dialog, IDC_K_RATIO, "%11.4e", 1);
    SetDlgItemFloat(&dialog, IDC_K_DIRECTION, "%11.4e", 0);
    ShowSwatch(&dialog);
    if (vh::Control* number = vh::GetDlgItem(&dialog, IDC_NUMBER)) vh::SetFocus(number);
}

void OnSelectionChanged(vh::Window* dialog) {
    vh::Control* list = List(dialog);
    if (!list) return;
    const std::vector<int> rows = list->SelectedRows();
    vh::EnableDlgItem(dialog, IDC_COPY, rows.size() <= 1);
    if (rows.size() != 1 || rows[0] >= static_cast<int>(State().rows.size())) return;
    const MaterialRecord& m = State().rows[static_cast<std::size_t>(rows[0])];
    vh::SetDlgItemText(dialog, IDC_NUMBER, vh::Format("%d", m.number));
    SelectFunctionChoice(dialog, IDC_CONDUCTIVITY_COMBO, m.conductivityFunction);
    SelectFunctionChoice(dialog, IDC_WATER_CONTENT_COMBO, m.waterContentFunction);
    SetDlgItemFloat(dialog, IDC_K_RATIO, "%11.4e", m.conductivityRatio);
    SetDlgItemFloat(dialog, IDC_K_DIRECTION, "%11.4e", m.conductivityDirection);
    State().colour = m.colour;
    State().lastNumber = m.number;
    ShowSwatch(dialog);
}

// A number typed for another material brings that material's colour, or a new one's default colour
// unless the user chose a colour for it.
void OnNumberLeft(vh::Window* dialog) {
    bool ok = false;
    const int number = vh::GetDlgItemInt(dialog, IDC_NUMBER, &ok);
    if (ok && State().TakeNumber(number)) ShowSwatch(dialog);
}

void ChooseColour(vh::Window* dialog) {
    if (State().ChooseColour(dialog)) ShowSwatch(dialog);
}

// Outside steady-state analyses the water content of a material that conducts must be known.
bool WaterContentGiven(vh::Window* dialog, const MaterialRecord& m) {
    if (g_analysisKind == kAnalysisSteadyState || m.conductivityFunction == 0 || m.waterContentFunction != 0)
        return true;
    ShowFormattedWarning(dialog, kMsgNeedWaterContent,
                         vh::LoadResString(AnalysisTypeString(g_analysisKind)).c_str());
    if (vh::Control* combo = vh::GetDlgItem(dialog, IDC_WATER_CONTENT_COMBO)) vh::SetFocus(combo);
    return false;
}

void CopyRow(vh::Window* dialog) {
    if (!ValidateDialogField(dialog, IDC_NUMBER, IsValidInteger, kAboveZero, kMsgNotIntegerAboveZero) ||
        !ValidateDialogField(dialog, IDC_K_RATIO, IsValidReal, kAnyValue, kMsgNotReal) ||
        !ValidateDialogField(dialog, IDC_K_DIRECTION, IsValidReal, kAnyValue, kMsgNotReal))
        return;
    const int number = vh::GetDlgItemInt(dialog, IDC_NUMBER);
    // The number is the material's slot in a table of at most 255.
    if (number > SeepageMaterials().MaxSlots()) {
        ReportNotEnoughMemory();
        return;
    }
    MaterialRecord m;
    m.number = static_cast<std::uint8_t>(number);
    m.conductivityFunction = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, IDC_CONDUCTIVITY_COMBO));
    m.waterContentFunction = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, IDC_WATER_CONTENT_COMBO));
    m.conductivityRatio = static_cast<float>(GetDlgItemFloat(dialog, IDC_K_RATIO));
    m.conductivityDirection = static_cast<float>(GetDlgItemFloat(dialog, IDC_K_DIRECTION));
    m.colour = State().colour;
    if (!WaterContentGiven(dialog, m)) return;
    State().Put(m);
    State().lastNumber = number;
    FillRows(dialog, number);
    OnSelectionChanged(dialog);
}

// The selected rows go from the last up; the first material that elements still use stops the deletion
// there, so the rows above it stay as they were.
void DeleteRows(vh::Window* dialog) {
    State().DeleteSelected(dialog, List(dialog), IDC_COPY);
}

bool StoreMaterials() {
    int count = 0;
    for (const MaterialRecord& m : State().rows) count = std::max(count, static_cast<int>(m.number));
    ProblemTable<MaterialRecord> table(kMaxByteCountedSlots);
    if (!table.Reset(count)) return false;
    for (const MaterialRecord& m : State().rows) table.Store(m);
    SeepageMaterials().Swap(table);
    g_modified = 1;
    RepaintView();
    return true;
}

}  // namespace

namespace {

void PaintMaterialSwatch(vh::Dialog& dialog, const vh::DrawItemInfo& item) {
    MaterialRecord current;
    current.conductivityFunction =
        static_cast<std::uint8_t>(ChosenFunctionNumber(&dialog, IDC_CONDUCTIVITY_COMBO));
    current.colour = State().colour;
    if (item.dc)
        item.dc->FillRect(item.rect, vh::Brush{BS_SOLID, MaterialSwatchColour(current), HS_HORIZONTAL, {}});
}

void PaintMaterialRow(const vh::DrawItemInfo& item, int unit) {
    if (item.row >= 0 && item.row < static_cast<int>(State().rows.size()))
        DrawMaterialListItem(item, State().rows[static_cast<std::size_t>(item.row)], unit);
}

MaterialDialogActions MaterialActions() {
    MaterialDialogActions a;
    a.conductivityComboId = IDC_CONDUCTIVITY_COMBO;
    a.drawSwatch = PaintMaterialSwatch;
    a.drawRow = PaintMaterialRow;
    a.init = Init;
    a.selectionChanged = OnSelectionChanged;
    a.numberLeft = OnNumberLeft;
    a.functionChanged = ShowSwatch;
    a.chooseColour = ChooseColour;
    a.copyRow = CopyRow;
    a.deleteRows = DeleteRows;
    a.store = [](vh::Window*) { return StoreMaterials(); };
    return a;
}

}  // namespace

vh::LRESULT MaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    static const MaterialDialogActions actions = MaterialActions();
    return MaterialDialogProcedure(actions, dialog, message, wParam, lParam);
}

int RunMaterialDialog(vh::Window* owner) {
    const int result = vh::DialogBoxParam(kMaterialDialog, owner, MaterialDlgProc);
    State() = MaterialDialogRows<MaterialRecord>{};
    return result;
}

}  // namespace vh::seepage
