#include "contourcore/shell/result_drawing_commands.h"

#include "contourcore/modify/result_modify_dialog.h"
#include "contourcore/modify/result_undo_snapshot.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/axes_dialogs.h"
#include "framework/axes/sketch_axes.h"
#include "framework/modify/mesh_hooks.h"
#include "framework/modify/modify_tool.h"
#include "framework/picturetools/picture_modes.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kPromptModifyObjects = 1200;
constexpr int kPromptSketchLines = 1220;
constexpr int kPromptSketchCircles = 1221;
constexpr int kPromptSketchArcs = 1222;
constexpr int kPromptSketchText = 1223;
constexpr int kPromptModifyText = 1224;
constexpr int kPromptSketchAxes = 1225;
// The help keys of the Axes dialog, opened by Set / Axes or by Sketch / Axes.
constexpr int kHelpSetAxes = 2016;
constexpr int kHelpSketchAxes = 2015;

// The tool of a sketch command, started with the sketch objects brought into view; false when the
// command only ended it.
bool ChooseSketchTool(int mode) {
    const int shown[] = {kResultViewSketchObjects};
    return ChooseToolMode(mode, shown, 1);
}

void SketchTextCommand() {
    const bool started = ChooseSketchTool(kModeSketchText);
    RunResultIdleUpdates();
    // The text tool keeps its dialog open beside the drawing while it lasts.
    if (started && !OpenSketchTextDialog()) EndModeAndReleaseCapture();
}

void SketchShapeCommand(int mode) {
    // A new start forgets the clicks of the last one.
    if (ChooseSketchTool(mode)) StartSketchShapeTool(mode);
}

void ModifyObjectsCommand() {
    if (!ChooseToolMode(kModeModifyObjects)) return;
    if (!OpenResultModifyDialog()) EndModeAndReleaseCapture();
}

}  // namespace

void RegisterResultDrawingTools() {
    RegisterModifyObjectsTool(kModeModifyObjects, kPromptModifyObjects,
                              ModifyDialogKeys{kResultModifyDelete, kResultModifyUndo});
    // The results' mesh is never selected: only the undo copy and the dialog are the CONTOUR side's.
    MeshModifyHooks hooks;
    hooks.takeUndoSnapshot = [] { TakeResultUndoSnapshot(); };
    hooks.openDialog = OpenResultModifyDialog;
    SetMeshModifyHooks(std::move(hooks));

    RegisterTextTools(kModeSketchText, kPromptSketchText, kModeModifyText, kPromptModifyText);
    RegisterSketchShapeTools(kModeSketchLines, kPromptSketchLines, kModeSketchCircles, kPromptSketchCircles,
                             kModeSketchArcs, kPromptSketchArcs);
    RegisterSketchAxesTool(kModeSketchAxes, kPromptSketchAxes);
    SetAxesCommandIds(AxesCommandIds{kCmdAxes, kCmdSketchAxes, kHelpSetAxes, kHelpSketchAxes});
    const PicturePromptIds prompts = ActiveResultProductTraits().PicturePrompts();
    RegisterPictureTools(PictureModeNumbers{kModePlacePicture, kModeScalePictureFirst,
                                            kModeScalePictureSecond, kModeModifyPictures, prompts.place,
                                            prompts.scale, prompts.scaleReady, prompts.modify});
}

bool RouteResultDrawingCommand(int commandId) {
    switch (commandId) {
        case kCmdSketchText:
            SketchTextCommand();
            return true;
        case kCmdSketchLines:
            SketchShapeCommand(kModeSketchLines);
            return true;
        case kCmdSketchCircles:
            SketchShapeCommand(kModeSketchCircles);
            return true;
        case kCmdSketchArcs:
            SketchShapeCommand(kModeSketchArcs);
            return true;
        case kCmdModifyText:
            ChooseSketchTool(kModeModifyText);
            return true;
        case kCmdAxes:
        case kCmdSketchAxes:
            return RouteAxesCommand(commandId);
        case kCmdImportPicture:
            ImportPictureCommand();
            return true;
        case kCmdModifyPictures:
            ModifyPicturesCommand();
            return true;
        case kCmdModifyObjects:
            ModifyObjectsCommand();
            return true;
        default:
            return false;
    }
}

}  // namespace vh::contourcore
