#include "seepage/define/sketch_commands.h"

#include "definecore/problem/framework_names.h"
#include "framework/app/mode_state.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/app/view_mouse.h"
#include "seepage/define/seepage_modes.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kCmdSketchText = 181;
constexpr int kCmdSketchCircles = 182;
constexpr int kCmdSketchLines = 183;
constexpr int kCmdSketchArcs = 184;
constexpr int kCmdModifyText = 186;

constexpr int kModeSketchText = 5;
constexpr int kModeModifyText = 6;

constexpr int kModeSketchLines = 105;
constexpr int kModeSketchCircles = 106;
constexpr int kModeSketchArcs = 107;

}  // namespace

void RegisterSeepageSketchTools() {
    RegisterTextTools(kModeSketchText, 1223, kModeModifyText, 1224);
    RegisterSketchShapeTools(kModeSketchLines, 1220, kModeSketchCircles, 1221, kModeSketchArcs, 1222);
}

bool RouteSketchCommand(int commandId) {
    switch (commandId) {
        case kCmdSketchText:
            // The text tool keeps its dialog open beside the drawing while it lasts.
            ChooseSeepageModeCommand(commandId);
            if (g_currentMode == kModeSketchText && !OpenSketchTextDialog()) EndModeAndReleaseCapture();
            return true;
        case kCmdModifyText:
            ChooseSeepageModeCommand(commandId);
            return true;
        case kCmdSketchCircles:
        case kCmdSketchLines:
        case kCmdSketchArcs:
            // Choosing the tool again only ends it; a new start forgets the clicks of the last one.
            ChooseSeepageModeCommand(commandId);
            if (g_currentMode == SeepageModeOfCommand(commandId)) StartSketchShapeTool(g_currentMode);
            return true;
        default:
            return false;
    }
}

}  // namespace vh::seepage
