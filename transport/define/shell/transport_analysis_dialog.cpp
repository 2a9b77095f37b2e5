/*
 * Runs the dialog that edits three choices in the transport settings. Init checks the buttons from
 * the settings, a click on a transport kind updates which tracking controls are enabled, and OK
 * reads the buttons back. Nothing is written to the problem before OK, so Cancel has nothing to
 * undo.
 */
#include "transport/define/shell/transport_analysis_dialog.h"

#include <algorithm>
#include <iterator>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/ui/window.h"
#include "transport/define/problem/transport_tables.h"

using namespace vh::definecore;

namespace vh::transport {

namespace {

// These are both the buttons' control ids and the values stored in the settings, so no mapping is
// needed between them. Changing an id in the dialog alone would break the link.
constexpr int kKindButtons[] = {kTransportAdvectionDispersion, kTransportDensityDependent,
                                kTransportParticleTracking};
constexpr int kIntegrationButtons[] = {kTransportBackwardDifference, kTransportCentralDifference};
constexpr int kTrackingButtons[] = {kTransportTrackForward, kTransportTrackBackward};
constexpr int kTrackingGroup = 1059;

template <std::size_t N>
int CheckedOf(vh::Dialog& dialog, const int (&ids)[N], int otherwise) {
    // Takes the first checked button of the group, or the caller's fallback when none is checked.
    const int* found = std::find_if(std::begin(ids), std::end(ids),
                                    [&](int id) { return vh::IsDlgButtonChecked(&dialog, id); });
    return found == std::end(ids) ? otherwise : *found;
}

// The tracking direction matters to a particle-tracking run only.
void EnableTracking(vh::Dialog& dialog) {
    const bool tracking = vh::IsDlgButtonChecked(&dialog, kTransportParticleTracking);
    vh::EnableDlgItem(&dialog, kTrackingGroup, tracking);
    for (int id : kTrackingButtons) vh::EnableDlgItem(&dialog, id, tracking);
}

void Init(vh::Dialog& dialog) {
    vh::framework::CentreDialogOverView(&dialog);
    const TransportSettings& s = TransportPart(g_problem).settings;
    vh::CheckDlgButton(&dialog, s.transportKind, 1);
    vh::CheckDlgButton(&dialog, s.timeIntegration, 1);
    vh::CheckDlgButton(&dialog, s.trackingDirection, 1);
    // Has to come after the buttons are checked, since it reads the particle-tracking button and
    // not the settings.
    EnableTracking(dialog);
}

}  // namespace

vh::LRESULT TransportAnalysisControlDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                            vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        Init(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    // A click on a kind changes just the enabled state here; the new kind is stored on OK.
    if (std::find(std::begin(kKindButtons), std::end(kKindButtons), id) != std::end(kKindButtons)) {
        EnableTracking(dialog);
        return 1;
    }
    switch (id) {
        case IDOK: {
            TransportSettings& s = TransportPart(g_problem).settings;
            // The current value is the fallback, so a group with no checked button keeps its
            // setting.
            s.transportKind = CheckedOf(dialog, kKindButtons, s.transportKind);
            s.timeIntegration = CheckedOf(dialog, kIntegrationButtons, s.timeIntegration);
            // Read even while the tracking group is disabled, so the direction survives a switch
            // to another kind.
            s.trackingDirection = CheckedOf(dialog, kTrackingButtons, s.trackingDirection);
            // Set on OK whether or not a choice differs from before.
            g_modified = 1;
            vh::EndDialog(&dialog, IDOK);
            RepaintView();
            return 1;
        }
        case IDCANCEL:
            // Ends with 0, which tells the caller of a cancel apart from IDOK.
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunTransportAnalysisControlDialog(vh::Window* owner) {
    return vh::DialogBoxParam(kAnalysisControlDialog, owner, TransportAnalysisControlDlgProc);
}

}  // namespace vh::transport
