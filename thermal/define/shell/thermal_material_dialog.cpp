/*
 * Edits the thermal material table through the shared FieldMaterialDialog template.
 * ThermalMaterialForm tells the template which controls map to which material members, where the
 * table lives and when a material is acceptable. The dialog procedure and the Run function only
 * forward to that template. The row text, swatch colour and row painting are free functions, which
 * the form's static members call.
 */
#include "thermal/define/shell/thermal_material_dialog.h"

#include <span>
#include <string>

#include "definecore/meshtools/material_list_row.h"
#include "definecore/scalarfield/field_material_dialog.h"
#include "framework/core/messages.h"
#include "platform/base/format.h"
#include "platform/ui/window.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;

namespace vh::thermal {

namespace {

constexpr int kMsgNeedUnfrozenFunction = 1276;
constexpr int kMsgNotEnoughMemory = 1869;
constexpr vh::ColorRef kNoMaterialGrey = vh::Rgb(242, 242, 242);

// Has static members only: the template takes this type as its parameter, so the names and
// signatures here must stay as FieldMaterialDialog uses them.
struct ThermalMaterialForm {
    using Material = ThermalMaterial;
    // Each entry ties a combo box to a function kind and to the member that holds the function's
    // number. Accept takes entry 1 as the unfrozen water content combo, so the order matters.
    static constexpr MaterialFunctionField<ThermalMaterial> kFunctions[2] = {
        {410, kThermalConductivityFunction, &ThermalMaterial::conductivityFunction},
        {411, kThermalUnfrozenWaterFunction, &ThermalMaterial::unfrozenWaterFunction}};
    // Frozen and unfrozen volumetric heat capacity, volumetric water content.
    static constexpr MaterialRealField<ThermalMaterial> kReals[] = {
        {412, 1.0f, &ThermalMaterial::frozenHeatCapacity},
        {413, 0.0f, &ThermalMaterial::unfrozenHeatCapacity},
        {414, 0.0f, &ThermalMaterial::waterContent}};
    static constexpr std::span<const int> kColumnQuarters{kMaterialColumnQuarters};

    static vh::framework::ProblemTable<ThermalMaterial>& Table() { return ThermalPart(g_problem).materials; }
    static std::string RowText(const ThermalMaterial& m) { return ThermalMaterialRowText(m); }
    static vh::ColorRef SwatchColour(const ThermalMaterial& m) { return ThermalMaterialSwatchColour(m); }
    static void DrawRow(const vh::DrawItemInfo& item, const ThermalMaterial& m, int unit) {
        DrawThermalMaterialRow(item, m, unit);
    }

    // A transient analysis freezes and thaws: a material that conducts needs its unfrozen water content.
    static bool Accept(vh::Window* dialog, const ThermalMaterial& m) {
        // Function number 0 means none. In a transient analysis functions 3 and 0 are refused,
        // while 0 and 0 pass because the material does not conduct; in any other analysis both
        // pass.
        if (ThermalPart(g_problem).settings.analysisKind != kThermalTransient ||
            m.conductivityFunction == 0 || m.unfrozenWaterFunction != 0)
            return true;
        vh::framework::ShowResourceMessage(dialog, kMsgNeedUnfrozenFunction);
        // Puts the user on the combo box that has to be filled in; the lookup can give null, hence
        // the test.
        if (vh::Control* combo = vh::GetDlgItem(dialog, kFunctions[1].comboId)) vh::SetFocus(combo);
        return false;
    }

    static void NumberBeyondTable(vh::Window* dialog) {
        vh::framework::ShowResourceMessage(dialog, kMsgNotEnoughMemory);
    }
};

using ThermalMaterialDialog = FieldMaterialDialog<ThermalMaterialForm>;

}  // namespace

// The widths are minimums, so a large number widens its column rather than being cut. A capacity
// of 2.0 becomes " 2.0000e+00", one blank before ten characters.
std::string ThermalMaterialRowText(const ThermalMaterial& m) {
    return vh::Format("%5d%c%d%c%d%c%11.4e%c%11.4e%c%11.4e", m.number, '\t', m.conductivityFunction, '\t',
                      m.unfrozenWaterFunction, '\t', m.frozenHeatCapacity, '\t', m.unfrozenHeatCapacity, '\t',
                      m.waterContent);
}

vh::ColorRef ThermalMaterialSwatchColour(const ThermalMaterial& m) {
    return m.conductivityFunction != 0 ? vh::PlainColor(m.colour) : kNoMaterialGrey;
}

// Builds the six texts one by one with the same formats as ThermalMaterialRowText; a format
// changed in one has to be changed in the other. The six texts start at stops 0 to 192, which
// leaves 248 to 278 for the swatch.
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

vh::LRESULT ThermalMaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam) {
    return ThermalMaterialDialog::Procedure(dialog, message, wParam, lParam);
}

int RunThermalMaterialDialog(vh::Window* owner) {
    return ThermalMaterialDialog::Run(owner);
}

}  // namespace vh::thermal
