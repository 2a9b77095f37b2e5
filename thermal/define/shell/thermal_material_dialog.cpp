#include "thermal/define/shell/thermal_material_dialog.h"

#include <algorithm>
#include <vector>

#include "definecore/functions/function_choice_combo.h"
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
#include "thermal/define/shell/thermal_define_traits.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using namespace vh::framework;

namespace vh::thermal {

namespace {

constexpr int IDC_MATERIAL_LIST = 240;
constexpr int IDC_COPY = 241;
constexpr int IDC_DELETE = 242;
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
constexpr int kMsgMaterialInUse = 1256;
constexpr int kMsgNeedUnfrozenFunction = 1276;
constexpr int kMsgNotEnoughMemory = 1869;
constexpr int kHelpId = 3070;
constexpr std::uint32_t kPaletteRelative = 0x02000000u;
constexpr vh::ColorRef kNoMaterialGrey = vh::Rgb(242, 242, 242);

struct MaterialDialogState {
    std::vector<ThermalMaterial> rows;  // by number
    std::uint32_t colour = 0;           // the current colour, palette-relative
    bool colourChosen = false;
    int lastNumber = 0;  // the number the current colour belongs to
} g_materials;

int MaterialColumn(int quarters, int dialogBaseUnit) {
    return quarters * dialogBaseUnit / 4;
}

vh::Control* MaterialList(vh::Window* dialog) {
    return vh::GetDlgItem(dialog, IDC_MATERIAL_LIST);
}

void FillMaterialRows(vh::Window* dialog, int selectedNumber) {
    vh::Control* list = MaterialList(dialog);
    if (!list) return;
    list->SetRedraw(false);
    list->ResetContent();
    for (const ThermalMaterial& m : g_materials.rows) {
        const int row = list->InsertString(-1, ThermalMaterialRowText(m));
        if (m.number == selectedNumber) list->SetSel(row, true);
    }
    list->SetRedraw(true);
}

void SelectMaterialFunction(vh::Window* dialog, int comboId, int number) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    if (!combo) return;
    const std::string text = number == 0 ? "  0" : vh::Format("%3d", number);
    int row = combo->FindStringExact(text);
    if (row < 0) row = combo->AddString(text);  // named by the file, though no such function exists
    combo->SetCurSel(row);
}

void ShowSwatch(vh::Window* dialog) {
    vh::EnableDlgItem(dialog, IDC_SET_COLOUR, ChosenFunctionNumber(dialog, IDC_CONDUCTIVITY_COMBO) != 0);
    if (vh::Control* swatch = vh::GetDlgItem(dialog, IDC_SWATCH)) vh::InvalidateRect(swatch);
}

const ThermalMaterial* RowOf(int number) {
    for (const ThermalMaterial& m : g_materials.rows)
        if (m.number == number) return &m;
    return nullptr;
}

void InitMaterials(vh::Dialog& dialog) {
    PlaceDialogAtViewLeft(&dialog);
    g_materials = MaterialDialogState{};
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
    SelectMaterialFunction(dialog, IDC_CONDUCTIVITY_COMBO, m.conductivityFunction);
    SelectMaterialFunction(dialog, IDC_UNFROZEN_COMBO, m.unfrozenWaterFunction);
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
    if (!ok || number == g_materials.lastNumber) return;
    g_materials.lastNumber = number;
    if (const ThermalMaterial* m = RowOf(number))
        g_materials.colour = m->colour;
    else if (!g_materials.colourChosen)
        g_materials.colour = DefaultMaterialColour(number);
    ShowSwatch(dialog);
}

void ChooseColour(vh::Window* dialog) {
    vh::ColourDialogRequest request;
    request.owner = dialog;
    request.colour = vh::PlainColor(g_materials.colour);
    if (!vh::RunColourDialog(request)) return;
    g_materials.colour = kPaletteRelative | vh::PlainColor(request.colour);
    g_materials.colourChosen = true;
    ShowSwatch(dialog);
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
    std::vector<ThermalMaterial>& rows = g_materials.rows;
    auto at =
        std::find_if(rows.begin(), rows.end(), [&](const ThermalMaterial& r) { return r.number >= number; });
    if (at != rows.end() && at->number == number)
        *at = m;
    else
        rows.insert(at, m);
    g_materials.lastNumber = number;
    FillMaterialRows(dialog, number);
    OnMaterialSelected(dialog);
}

bool ElementsUse(int material) {
    return std::any_of(g_elements.Slots().begin(), g_elements.Slots().end(),
                       [&](const ElementRecord& e) { return e.number != 0 && e.material == material; });
}

// The selected rows go from the last up; the first material that elements still use stops the deletion
// there, so the rows above it stay as they were.
void DeleteMaterialRows(vh::Window* dialog) {
    vh::Control* list = MaterialList(dialog);
    if (!list) return;
    std::vector<int> rows = list->SelectedRows();
    std::erase_if(rows, [](int r) { return r < 0 || r >= static_cast<int>(g_materials.rows.size()); });
    std::sort(rows.begin(), rows.end());
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        if (ElementsUse(g_materials.rows[static_cast<std::size_t>(*r)].number)) {
            ShowResourceMessage(dialog, kMsgMaterialInUse);
            break;
        }
        g_materials.rows.erase(g_materials.rows.begin() + *r);
        list->DeleteString(*r);
    }
    vh::EnableDlgItem(dialog, IDC_COPY, list->SelectedRows().size() <= 1);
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
    if (!item.dc) return;
    vh::DeviceContext& dc = *item.dc;
    const vh::ColorRef text = vh::FillListRow(item);
    const int saved = dc.SaveDC();
    dc.SetTextColor(text);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    const int left = item.rect.left, top = item.rect.top;
    const std::string texts[] = {vh::Format("%5d", m.number),
                                 vh::Format("%d", m.conductivityFunction),
                                 vh::Format("%d", m.unfrozenWaterFunction),
                                 vh::Format("%11.4e", m.frozenHeatCapacity),
                                 vh::Format("%11.4e", m.unfrozenHeatCapacity),
                                 vh::Format("%11.4e", m.waterContent)};
    for (int i = 0; i < 6; ++i)
        dc.TextOut(left + MaterialColumn(kMaterialColumnQuarters[i], dialogBaseUnit), top, texts[i]);
    const vh::Rect box{left + MaterialColumn(kMaterialColumnQuarters[6], dialogBaseUnit), top + 1,
                       left + MaterialColumn(kMaterialColumnQuarters[7], dialogBaseUnit),
                       item.rect.bottom - 1};
    dc.FillRect(box, vh::Brush{BS_SOLID, vh::Rgb(0, 0, 0), HS_HORIZONTAL, {}});
    dc.FillRect(vh::Rect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                vh::Brush{BS_SOLID, ThermalMaterialSwatchColour(m), HS_HORIZONTAL, {}});
    dc.RestoreDC(saved);
}

vh::LRESULT ThermalMaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            InitMaterials(dialog);
            return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const vh::DrawItemInfo*>(lParam);
            const int unit = vh::ActiveBackend().DialogCell().cx;
            if (item.controlId == IDC_SWATCH) {
                ThermalMaterial current;
                current.conductivityFunction =
                    static_cast<std::uint8_t>(ChosenFunctionNumber(&dialog, IDC_CONDUCTIVITY_COMBO));
                current.colour = g_materials.colour;
                if (item.dc)
                    item.dc->FillRect(
                        item.rect,
                        vh::Brush{BS_SOLID, ThermalMaterialSwatchColour(current), HS_HORIZONTAL, {}});
                return 1;
            }
            if (item.row >= 0 && item.row < static_cast<int>(g_materials.rows.size()))
                DrawThermalMaterialRow(item, g_materials.rows[static_cast<std::size_t>(item.row)], unit);
            return 1;
        }
        case WM_HELP:
            ShowHelpForCommand(kHelpId);
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    const unsigned code = vh::HIWORD(wParam);
    switch (vh::LOWORD(wParam)) {
        case IDC_MATERIAL_LIST:
            if (code == LBN_SELCHANGE) OnMaterialSelected(&dialog);
            return 1;
        case IDC_NUMBER:
            if (code == EN_KILLFOCUS) OnNumberLeft(&dialog);
            return 1;
        case IDC_CONDUCTIVITY_COMBO:
            if (code == CBN_SELCHANGE) ShowSwatch(&dialog);
            return 1;
        case IDC_SET_COLOUR:
            ChooseColour(&dialog);
            return 1;
        case IDC_COPY:
            CopyMaterialRow(&dialog);
            return 1;
        case IDC_DELETE:
            DeleteMaterialRows(&dialog);
            return 1;
        case IDOK:
            if (StoreMaterials(&dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunThermalMaterialDialog(vh::Window* owner) {
    const int result = vh::DialogBoxParam(kMaterialDialog, owner, ThermalMaterialDlgProc);
    g_materials = MaterialDialogState{};
    return result;
}

}  // namespace vh::thermal
