#include "seepage/define/material_dialog.h"

#include <algorithm>
#include <new>
#include <string>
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
constexpr int IDC_DELETE = 242;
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
constexpr int kMsgMaterialInUse = 1256;
constexpr int kMsgNeedWaterContent = 1276;
constexpr int kHelpId = 3070;
constexpr std::uint32_t kPaletteRelative = 0x02000000u;

struct MaterialDialogState {
    // The rows as listed, with every digit they were stored or typed with.
    std::vector<MaterialRecord> rows;
    std::uint32_t colour = 0;  // the current colour, palette-relative
    bool colourChosen = false;
    int lastNumber = 0;  // the number the current colour belongs to
} g_materialDialog;

MaterialDialogState& State() {
    return g_materialDialog;
}

vh::Control* List(vh::Window* dialog) {
    return vh::GetDlgItem(dialog, IDC_MATERIAL_LIST);
}

void FillRows(vh::Window* dialog, int selectedNumber) {
    vh::Control* list = List(dialog);
    if (!list) return;
    list->SetRedraw(false);
    list->ResetContent();
    for (const MaterialRecord& m : State().rows) {
        const int row = list->InsertString(-1, MaterialRowText(m));
        if (m.number == selectedNumber) list->SetSel(row, true);
    }
    list->SetRedraw(true);
}

void FillFunctionCombo(vh::Window* dialog, int comboId, int kind) {
    FillFunctionChoiceCombo(dialog, comboId, kind);
    if (vh::Control* combo = vh::GetDlgItem(dialog, comboId)) combo->SetCurSel(0);
}

void SelectFunction(vh::Window* dialog, int comboId, int number) {
    vh::Control* combo = vh::GetDlgItem(dialog, comboId);
    if (!combo) return;
    const std::string text = vh::Format("%3d", number);
    int row = combo->FindStringExact(text);
    if (row < 0) row = combo->AddString(text);  // named by the file, though no such function exists
    combo->SetCurSel(row);
}

void ShowSwatch(vh::Window* dialog) {
    vh::EnableDlgItem(dialog, IDC_SET_COLOUR, ChosenFunctionNumber(dialog, IDC_CONDUCTIVITY_COMBO) != 0);
    if (vh::Control* swatch = vh::GetDlgItem(dialog, IDC_SWATCH)) vh::InvalidateRect(swatch);
}

const MaterialRecord* RowOf(int number) {
    for (const MaterialRecord& m : State().rows)
        if (m.number == number) return &m;
    return nullptr;
}

void Init(vh::Dialog& dialog) {
    PlaceDialogAtViewLeft(&dialog);
    State() = MaterialDialogState{};
    for (const MaterialRecord& m : SeepageMaterials().Slots())
        if (m.number != 0) State().rows.push_back(m);
    State().colour = DefaultMaterialColour(1);
    const std::vector<int> stops(std::begin(kMaterialColumnQuarters) + 1, std::end(kMaterialColumnQuarters));
    if (vh::Control* list = List(&dialog)) list->SetTabStops(stops);
    if (vh::Control* heading = vh::GetDlgItem(&dialog, IDC_HEADING)) heading->SetTabStops(stops);
    if (vh::Control* swatch = vh::GetDlgItem(&dialog, IDC_SWATCH)) swatch->AddString("");
    FillRows(&dialog, 0);
    FillFunctionCombo(&dialog, IDC_CONDUCTIVITY_COMBO, kConductivityFunction);
    FillFunctionCombo(&dialog, IDC_WATER_CONTENT_COMBO, kWaterContentFunction);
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
    SelectFunction(dialog, IDC_CONDUCTIVITY_COMBO, m.conductivityFunction);
    SelectFunction(dialog, IDC_WATER_CONTENT_COMBO, m.waterContentFunction);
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
    if (!ok || number == State().lastNumber) return;
    State().lastNumber = number;
    if (const MaterialRecord* m = RowOf(number))
        State().colour = m->colour;
    else if (!State().colourChosen)
        State().colour = DefaultMaterialColour(number);
    ShowSwatch(dialog);
}

void ChooseColour(vh::Window* dialog) {
    vh::ColourDialogRequest request;
    request.owner = dialog;
    request.colour = vh::PlainColor(State().colour);
    if (!vh::RunColourDialog(request)) return;
    State().colour = kPaletteRelative | vh::PlainColor(request.colour);
    State().colourChosen = true;
    ShowSwatch(dialog);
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
    std::vector<MaterialRecord>& rows = State().rows;
    auto at =
        std::find_if(rows.begin(), rows.end(), [&](const MaterialRecord& r) { return r.number >= number; });
    if (at != rows.end() && at->number == number)
        *at = m;
    else
        rows.insert(at, m);
    State().lastNumber = number;
    FillRows(dialog, number);
    OnSelectionChanged(dialog);
}

bool ElementsUse(int material) {
    return std::any_of(g_elements.Slots().begin(), g_elements.Slots().end(),
                       [&](const ElementRecord& e) { return e.number != 0 && e.material == material; });
}

// The selected rows go from the last up; the first material that elements still use stops the deletion
// there, so the rows above it stay as they were.
void DeleteRows(vh::Window* dialog) {
    vh::Control* list = List(dialog);
    if (!list) return;
    std::vector<int> rows = list->SelectedRows();
    std::erase_if(rows, [](int r) { return r < 0 || r >= static_cast<int>(State().rows.size()); });
    std::sort(rows.begin(), rows.end());
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        if (ElementsUse(State().rows[static_cast<std::size_t>(*r)].number)) {
            ShowResourceMessage(dialog, kMsgMaterialInUse);
            break;
        }
        State().rows.erase(State().rows.begin() + *r);
        list->DeleteString(*r);
    }
    vh::EnableDlgItem(dialog, IDC_COPY, list->SelectedRows().size() <= 1);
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

vh::LRESULT MaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            Init(dialog);
            return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const vh::DrawItemInfo*>(lParam);
            const int unit = vh::ActiveBackend().DialogCell().cx;
            if (item.controlId == IDC_SWATCH) {
                MaterialRecord current;
                current.conductivityFunction =
                    static_cast<std::uint8_t>(ChosenFunctionNumber(&dialog, IDC_CONDUCTIVITY_COMBO));
                current.colour = State().colour;
                if (item.dc)
                    item.dc->FillRect(item.rect,
                                      vh::Brush{BS_SOLID, MaterialSwatchColour(current), HS_HORIZONTAL, {}});
                return 1;
            }
            if (item.row >= 0 && item.row < static_cast<int>(State().rows.size()))
                DrawMaterialListItem(item, State().rows[static_cast<std::size_t>(item.row)], unit);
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
            if (code == LBN_SELCHANGE) OnSelectionChanged(&dialog);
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
            CopyRow(&dialog);
            return 1;
        case IDC_DELETE:
            DeleteRows(&dialog);
            return 1;
        case IDOK:
            if (StoreMaterials()) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunMaterialDialog(vh::Window* owner) {
    const int result = vh::DialogBoxParam(kMaterialDialog, owner, MaterialDlgProc);
    State() = MaterialDialogState{};
    return result;
}

}  // namespace vh::seepage
