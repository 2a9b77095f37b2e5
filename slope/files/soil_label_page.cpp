/*
 * Handles the dialog page of a soil property label, adding a soil choice and a deviations check
 * box to the shared project label page. Messages it does not consume go on to
 * ProjectLabelPageProc. The label holds the soil number from 1, with 0 for none, while the
 * program's callbacks and the chosen-soil command use an index from 0.
 */
#include "slope/files/soil_label_page.h"

#include "framework/labels/project_label_page.h"
#include "slope/files/soil_property_label.h"

namespace vh::slope {

namespace {

SoilPropertyLabel* SoilLabelOf(vh::Dialog& page) {
    return dynamic_cast<SoilPropertyLabel*>(vh::framework::LabelOfFieldPage(page));
}

// The page belongs to a label being placed while Sketch Text runs; a placed label being changed keeps its
// soil.
bool Placing(const SoilLabelProgram& program) {
    return program.placing && program.placing();
}

void MarkSoil(const SoilLabelProgram& program, int index) {
    if (program.markSoil) program.markSoil(index);
}

}  // namespace

vh::LRESULT SoilLabelPageProc(vh::Dialog& page, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            // The pointer must be passed as a LabelObject*, the type it is cast back to, before
            // the dynamic cast tests for a soil label.
            auto* label =
                dynamic_cast<SoilPropertyLabel*>(reinterpret_cast<vh::framework::LabelObject*>(lParam));
            if (!label) return 0;
            const SoilLabelProgram& program = label->Program();
            const SlopeProblem* problem = program.problem ? &program.problem() : nullptr;
            // Done before the shared initialisation, so that it starts with a soil number within
            // the table, or 0; a label kept from before may name a soil beyond the present count.
            if (!problem || label->soil() < 0 || label->soil() > problem->soils.Count()) label->setSoil(0);
            const vh::LRESULT result = vh::framework::ProjectLabelPageProc(page, message, wParam, lParam);
            if (label->CanShowDeviations()) {
                vh::CheckDlgButton(&page, kSoilLabelDisplayDeviations, label->ShowsDeviations() ? 1 : 0);
                vh::framework::SetLabelFieldPageDeviations(page, label->ShowsDeviations() ? 1 : 0);
            } else {
                vh::EnableDlgItem(&page, kSoilLabelDisplayDeviations, false);
            }
            // Soil 3 is marked as index 2.
            if (Placing(program) && label->soil() > 0) MarkSoil(program, label->soil() - 1);
            return result;
        }
        case WM_COMMAND: {
            const int id = static_cast<int>(vh::LOWORD(wParam));
            if (id == kSoilLabelDisplayDeviations) {
                vh::framework::SetLabelFieldPageDeviations(
                    page, vh::IsDlgButtonChecked(&page, kSoilLabelDisplayDeviations) ? 1 : 0);
                return 1;
            }
            SoilPropertyLabel* label = SoilLabelOf(page);
            if (label && id == label->Program().soilChosenCommand) {
                // The command carries the index in lParam, so index 0 selects soil 1. The page is
                // rebuilt afterwards because its fields depend on the soil.
                label->setSoil(static_cast<int>(lParam) + 1);
                vh::framework::RebuildLabelFieldPage(page);
                return 1;
            }
            return vh::framework::ProjectLabelPageProc(page, message, wParam, lParam);
        }
        case WM_DESTROY: {
            SoilPropertyLabel* label = SoilLabelOf(page);
            // Must come before the soil is set to 0, or this test would fail and the -1, which is
            // no soil's index, would not be sent.
            if (label && label->soil() > 0) MarkSoil(label->Program(), -1);
            if (label && Placing(label->Program())) label->setSoil(0);
            return vh::framework::ProjectLabelPageProc(page, message, wParam, lParam);
        }
        default:
            return vh::framework::ProjectLabelPageProc(page, message, wParam, lParam);
    }
}

}  // namespace vh::slope
