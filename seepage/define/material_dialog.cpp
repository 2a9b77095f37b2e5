/*
 * Supplies the seepage side of a shared material dialog. The form struct is handed over as a
 * template argument, so its tables and static functions tell the dialog which controls belong to
 * which record members, how a row is written and drawn, and when a material is acceptable. The two
 * public functions pass straight on to that one dialog type and keep no state here.
 */
#include "seepage/define/material_dialog.h"

#include <span>
#include <string>

#include "definecore/problem/framework_names.h"
#include "definecore/scalarfield/field_material_dialog.h"
#include "framework/core/messages.h"
#include "framework/document/problem_table.h"
#include "platform/base/string_table.h"
#include "seepage/define/draw/material_list_item.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/seepage_labels.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kMsgNeedWaterContent = 1276;

struct SeepageMaterialForm {
    using Material = MaterialRecord;
    // The order matters: Accept takes the second entry as the water-content box when it sets the
    // focus.
    static constexpr MaterialFunctionField<MaterialRecord> kFunctions[2] = {
        {412, kConductivityFunction, &MaterialRecord::conductivityFunction},
        {413, kWaterContentFunction, &MaterialRecord::waterContentFunction}};
    // K-ratio, then K-direction.
    static constexpr MaterialRealField<MaterialRecord> kReals[] = {
        {411, 1.0f, &MaterialRecord::conductivityRatio}, {410, 0.0f, &MaterialRecord::conductivityDirection}};
    // The span refers to the array without copying it.
    static constexpr std::span<const int> kColumnQuarters{kMaterialColumnQuarters};

    static vh::framework::ProblemTable<MaterialRecord>& Table() { return SeepageMaterials(); }
    static std::string RowText(const MaterialRecord& m) { return MaterialRowText(m); }
    static vh::ColorRef SwatchColour(const MaterialRecord& m) { return MaterialSwatchColour(m); }
    static void DrawRow(const vh::DrawItemInfo& item, const MaterialRecord& m, int unit) {
        DrawMaterialListItem(item, m, unit);
    }

    // Outside steady-state analyses the water content of a material that conducts must be known.
    static bool Accept(vh::Window* dialog, const MaterialRecord& m) {
        // Any one of these lets the material pass. In another analysis, conductivity function 2
        // with water-content function 0 is refused, while a material with both at 0 is accepted.
        if (g_analysisKind == kAnalysisSteadyState || m.conductivityFunction == 0 ||
            m.waterContentFunction != 0)
            return true;
        // The name of the analysis type fills the message. The loaded string is a temporary that
        // lives until the call returns, so its c_str() stays valid for it.
        vh::framework::ShowFormattedWarning(dialog, kMsgNeedWaterContent,
                                            vh::LoadResString(AnalysisTypeString(g_analysisKind)).c_str());
        // Puts the user in the box that has to be filled.
        if (vh::Control* combo = vh::GetDlgItem(dialog, kFunctions[1].comboId)) vh::SetFocus(combo);
        return false;
    }

    static void NumberBeyondTable(vh::Window*) { vh::framework::ReportNotEnoughMemory(); }
};

using SeepageMaterialDialog = FieldMaterialDialog<SeepageMaterialForm>;

}  // namespace

vh::LRESULT MaterialDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    return SeepageMaterialDialog::Procedure(dialog, message, wParam, lParam);
}

int RunMaterialDialog(vh::Window* owner) {
    return SeepageMaterialDialog::Run(owner);
}

}  // namespace vh::seepage
