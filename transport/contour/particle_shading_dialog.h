#pragma once
// The Draw Particle Shading tool's dialog, open while the mode lasts: whether each pick goes on from the
// particle picked last, and Remove All, which unshades every band.
#include "platform/ui/dialog.h"
#include "transport/contour/particle_shading_pick.h"
#include "transport/contour/transport_display.h"

namespace vh::transport {

constexpr int IDD_PARTICLE_SHADING = 2051;
constexpr int IDC_SHADE_CONTINUOUSLY = 2052;
constexpr int IDC_REMOVE_ALL_SHADING = 2053;

// Every band removed and no particle left picked; true when there was a band (the drawing changed).
bool RemoveAllShadingRegions(TransportDisplay& display, ParticleShadingChoice& choice);

// Opens the dialog over the display and the choice (neither owned) as the program's modeless dialog;
// Done or closing it ends the mode.
void OpenParticleShadingDialog(TransportDisplay& display, ParticleShadingChoice& choice);
// Closes it when open (the mode has ended).
void CloseParticleShadingDialog();

vh::LRESULT ParticleShadingDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                   vh::LPARAM lParam);

}  // namespace vh::transport
