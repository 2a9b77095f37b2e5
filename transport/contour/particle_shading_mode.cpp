/*
 * Joins particle shading to the mode system: registration stores what a button press and the
 * mode's end do, and the command enters the mode and opens its dialog. A press picks a particle,
 * passes it to the shading choice and repaints where the picture changed. The stored callbacks
 * hold references to the display and the choice, so both must outlive them.
 */
#include "transport/contour/particle_shading_mode.h"

#include <cstdlib>
#include <utility>

#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/page/page_state.h"
#include "transport/contour/particle_shading_dialog.h"

using namespace vh::framework;

namespace vh::transport {

namespace {

constexpr int kParticleShadingPrompt = 2108;

}  // namespace

void RegisterParticleShadingTool(TransportDisplay& display, ParticleShadingChoice& choice) {
    ModeTool tool;
    tool.promptId = kParticleShadingPrompt;
    tool.buttonDown = [&display, &choice](unsigned) {
        // The pick radius of the view (2 mm on the screen) in world units at the pointer.
        const double x = g_pointerWorldRaw[0], y = g_pointerWorldRaw[1];
        // Mapping a second point one world unit away on both axes gives the scale: at 50 page
        // units per world unit, a radius of 100 becomes 2 world units.
        const vh::Point at = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
        const vh::Point beside = WorldToPage(static_cast<float>(x + 1), static_cast<float>(y + 1), 1);
        const double pagePerWorldX = std::abs(beside.x - at.x), pagePerWorldY = std::abs(beside.y - at.y);
        // A zero scale would be a divisor below, so such a press is ignored.
        if (pagePerWorldX <= 0 || pagePerWorldY <= 0) return;
        const int picked =
            PickParticle(display, x, y, g_pickRadius / pagePerWorldX, g_pickRadius / pagePerWorldY);
        // Kept so that a press on no particle still repaints if it changes the first pick.
        const int first = choice.first;
        if (ChooseParticleForShading(display, choice, picked))
            vh::contourcore::g_resultProblem.document.modified = 1;
        // The bands changed, or the particle picked first is highlighted.
        if (picked != 0 || choice.first != first) RepaintView();
    };
    tool.end = [&choice] {
        CloseParticleShadingDialog();
        const bool highlighted = choice.first != 0;
        choice.first = 0;
        if (highlighted) RepaintView();
        return false;
    };
    RegisterModeTool(kModeParticleShading, std::move(tool));
}

void ParticleShadingCommand(TransportDisplay& display, ParticleShadingChoice& choice) {
    std::int32_t* flags = vh::contourcore::g_resultSettings.viewFlags;
    static const int kShown[] = {kTransportViewParticlePaths, kTransportViewParticleShading};
    choice.first = 0;
    if (ChooseToolMode(kModeParticleShading, kShown, 2)) {
        // The other fills are switched off only once the mode has been entered.
        flags[vh::contourcore::kResultViewMaterialColours] = 0;
        flags[vh::contourcore::kResultViewContourShading] = 0;
        OpenParticleShadingDialog(display, choice);
    }
}

}  // namespace vh::transport
