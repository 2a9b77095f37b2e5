/*
 * Runs the modeless particle shading dialog over a display and a choice that the caller owns, held
 * as bare pointers in one shared state while it is open. Opening stores the pointers before the
 * window is created, because its setup message already reads them. The window procedure then edits
 * the choice or removes the bands, and closing empties the state.
 */
#include "transport/contour/particle_shading_dialog.h"

#include "contourcore/problem/result_problem.h"
#include "framework/app/app_windows.h"
#include "framework/app/view_mouse.h"
#include "framework/zoomdialogs/dialog_placement.h"

using namespace vh::framework;

namespace vh::transport {

namespace {

// What the open dialog works on; the dialog is the program's one modeless dialog.
struct ParticleShadingDialogState {
    TransportDisplay* display = nullptr;
    ParticleShadingChoice* choice = nullptr;
    // Set by WM_INITDIALOG rather than by the opener; null means there is nothing to close.
    vh::Dialog* dialog = nullptr;
};

ParticleShadingDialogState g_state;

}  // namespace

bool RemoveAllShadingRegions(TransportDisplay& display, ParticleShadingChoice& choice) {
    // Reset even when there are no bands, so a caller that needs the old pick must read it first.
    choice.first = 0;
    if (display.shadingRegions.empty()) return false;
    display.shadingRegions.clear();
    return true;
}

vh::LRESULT ParticleShadingDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            g_state.dialog = &dialog;
            PlaceDialogAtViewRight(&dialog);
            vh::CheckDlgButton(&dialog, IDC_SHADE_CONTINUOUSLY,
                               g_state.choice && g_state.choice->continuously);
            return 1;
        case WM_COMMAND:
            switch (vh::LOWORD(wParam)) {
                case IDC_SHADE_CONTINUOUSLY:
                    if (g_state.choice)
                        g_state.choice->continuously =
                            vh::IsDlgButtonChecked(&dialog, IDC_SHADE_CONTINUOUSLY) != 0;
                    return 1;
                case IDC_REMOVE_ALL_SHADING:
                    if (g_state.display && g_state.choice) {
                        // Read before the call resets it. With no bands but a highlighted particle
                        // the view is repainted and the document stays unmodified; with neither,
                        // nothing happens.
                        const bool highlighted = g_state.choice->first != 0;
                        if (RemoveAllShadingRegions(*g_state.display, *g_state.choice))
                            vh::contourcore::g_resultProblem.document.modified = 1;
                        else if (!highlighted)
                            return 1;
                        RepaintView();
                    }
                    return 1;
                case IDCANCEL:
                    // Ending the mode closes the dialog.
                    EndModeAndReleaseCapture();
                    return 1;
                default:
                    return 0;
            }
        case WM_DESTROY:
            // Only the recorded dialog may clear the state. After CloseParticleShadingDialog both
            // pointers are already reset, so neither test matches.
            if (g_state.dialog == &dialog) g_state = ParticleShadingDialogState{};
            if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
            return 0;
        default:
            return 0;
    }
}

void OpenParticleShadingDialog(TransportDisplay& display, ParticleShadingChoice& choice) {
    // Must come before the assignments, since closing empties the state they fill.
    CloseParticleShadingDialog();
    g_state.display = &display;
    g_state.choice = &choice;
    g_modelessDialog = vh::CreateDialogParam(IDD_PARTICLE_SHADING, g_frameWindow, ParticleShadingDlgProc);
}

void CloseParticleShadingDialog() {
    // Copied out because the state is reset before the window is destroyed; a second call then
    // finds null and returns.
    vh::Dialog* dialog = g_state.dialog;
    g_state = ParticleShadingDialogState{};
    if (!dialog) return;
    if (g_modelessDialog == dialog) g_modelessDialog = nullptr;
    vh::DestroyWindow(dialog);
}

}  // namespace vh::transport
