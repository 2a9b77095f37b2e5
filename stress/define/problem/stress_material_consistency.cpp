/*
 * Passes over the materials once, applying rules that build on each other's results, and compares
 * each material with a copy taken beforehand to tell whether anything changed. The reporting
 * variant runs the same pass and shows a message only after a change.
 */
#include "stress/define/problem/stress_material_consistency.h"

#include "framework/core/messages.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

namespace vh::stress {

namespace {

constexpr int kProgramCaption = 1031;

bool IsCriticalStateModel(int model) {
    return model == kCamClay || model == kModifiedCamClay || model == kSlipSurface;
}

}  // namespace

int CheckMaterialsForAnalysisType(StressTables& tables, bool& modelCleared) {
    const int type = tables.settings.analysis.type;
    bool changed = false;
    modelCleared = false;
    for (StressMaterial& m : tables.materials.Slots()) {
        if (m.number == 0) continue;
        const StressMaterial before = m;
        // Comes before the parameter rules: a strain-softening material with total parameters
        // loses its model here, turns effective next, and is then not turned back to total below.
        if (type == kConsolidationAnalysis && m.model == kStrainSoftening) m.model = kNoModel;
        if (m.parameterType == kTotalParameters &&
            (type == kConsolidationAnalysis || IsCriticalStateModel(m.model)))
            m.parameterType = kEffectiveParameters;
        // Follows the critical-state test, which still needs the old model: under in-situ a
        // Cam-Clay material with total parameters first becomes effective, then loses its model.
        if (type == kInsituAnalysis && m.model != kNoModel && m.model != kLinearElastic) m.model = kNoModel;
        if (m.parameterType == kEffectiveParameters && m.model == kStrainSoftening)
            m.parameterType = kTotalParameters;
        // Runs last, on the settled parameter type, so a strain-softening material just switched
        // to total keeps its functions.
        if (type == kLoadDeformationAnalysis && m.parameterType == kEffectiveParameters) {
            m.bFunction = 0;
            m.aFunction = 0;
        }
        modelCleared |= before.model != m.model;
        changed |= !(before == m);
    }
    return changed ? 0 : 1;
}

int CheckMaterialsForAnalysisTypeAndReport(StressTables& tables, bool& modelCleared) {
    // Here 1 means nothing changed, so there is nothing to report.
    if (CheckMaterialsForAnalysisType(tables, modelCleared) == 1) return 1;
    vh::MessageBeep();
    vh::ShowMessageBox(vh::framework::MessageOwner(), vh::LoadResString(kMaterialsModifiedMessage),
                       vh::LoadResString(kProgramCaption), MB_OK | MB_ICONASTERISK);
    return 0;
}

}  // namespace vh::stress
