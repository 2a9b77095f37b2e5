/*
 * Ties menu and toolbar commands to the mouse modes they start and registers the tools that work
 * in those modes. The table kModes is the single source for going from a command to its mode and
 * view flag; both lookups search it by command. Tools are registered under mode numbers, so
 * RegisterSlopeModes has to run before a command can start a mode that has a tool behind it.
 */
#include "slope/define/shell/slope_modes.h"

#include <algorithm>
#include <iterator>

#include "framework/app/frame_commands.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/axes/sketch_axes.h"
#include "framework/picturetools/picture_modes.h"
#include "slope/define/shell/slope_point_tools.h"
#include "slope/files/slope_view_flags.h"

namespace vh::slope {

namespace {

struct SlopeMode {
    int mode;
    int command;
    int prompt;
    int shown;  // the view flag the tool switches on (0: none)
};

// The prompts here equal those given at registration, in RegisterSlopeModes and
// RegisterSlopePointTools; a number changed in one place must be changed in the other.
constexpr SlopeMode kModes[] = {
    {kModeDrawPoints, 171, 1656, kViewPoints},
    {kModeSlipAxis, 175, 1662, kViewPoints},
    {kModePointsOnMesh, 40025, 1658, kViewPoints},
    {kModeSketchText, 181, 1223, kViewSketchObjects},
    {kModeSketchCircles, 182, 1221, kViewSketchObjects},
    {kModeSketchLines, 183, 1220, kViewSketchObjects},
    {kModeSketchArcs, 184, 1222, kViewSketchObjects},
    {vh::framework::kModeSketchAxes, 185, 1225, kViewAxes},
    {kModeModifyText, 186, 1224, kViewSketchObjects},
};

const SlopeMode* ModeOfCommand(int commandId) {
    auto it = std::find_if(std::begin(kModes), std::end(kModes),
                           [&](const SlopeMode& m) { return m.command == commandId; });
    return it == std::end(kModes) ? nullptr : it;
}

}  // namespace

void RegisterSlopeModes(SlopeProblem& problem) {
    RegisterSlopePointTools(problem);
    vh::framework::RegisterSketchAxesTool(vh::framework::kModeSketchAxes, 1225);
    vh::framework::RegisterTextTools(kModeSketchText, 1223, kModeModifyText, 1224);
    vh::framework::RegisterSketchShapeTools(kModeSketchLines, 1220, kModeSketchCircles, 1221, kModeSketchArcs,
                                            1222);
    // The picture modes get their tools here but have no row in kModes, so SlopeModeOfCommand
    // never returns them.
    vh::framework::PictureModeNumbers pictures;
    pictures.place = kModePlacePicture;
    pictures.scale = kModeScalePicture;
    pictures.scaleReady = kModeScalePictureReady;
    pictures.modify = kModeModifyPictures;
    pictures.placePrompt = 3033;
    pictures.scalePrompt = 3034;
    pictures.scaleReadyPrompt = 3035;
    pictures.modifyPrompt = 1226;
    vh::framework::RegisterPictureTools(pictures);
}

int SlopeModeOfCommand(int commandId) {
    const SlopeMode* m = ModeOfCommand(commandId);
    return m ? m->mode : 0;
}

bool ChooseSlopeModeCommand(int commandId) {
    const SlopeMode* m = ModeOfCommand(commandId);
    if (!m) return false;
    // The flag is passed as an array of one, or of none when `shown` is 0. Command 175, for
    // example, chooses kModeSlipAxis with the single flag kViewPoints.
    vh::framework::ChooseToolMode(m->mode, &m->shown, m->shown ? 1 : 0);
    return true;
}

}  // namespace vh::slope
