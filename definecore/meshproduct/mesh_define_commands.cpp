/*
 * Carries out menu commands and reports their state for a mesh program, both from one
 * MeshDefineCommands description. RouteMeshDefineCommand offers the id to a chain of handlers
 * until one returns true, so an id claimed early does not reach the later ones. Modes are chosen
 * through chooseModeCommand, which also ends a mode that is chosen again; the handlers therefore
 * look at g_currentMode afterwards to learn whether a tool has started and needs its dialog.
 * MeshDefineCommandState works apart from that chain and changes only its two output flags.
 */
#include "definecore/meshproduct/mesh_define_commands.h"

#include <algorithm>
#include <initializer_list>

#include "definecore/attributetools/element_tools.h"
#include "definecore/meshedit/mesh_modify_hooks.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/keyin_elements_dialog.h"
#include "definecore/meshtools/keyin_nodes_dialog.h"
#include "definecore/meshtools/mesh_visible_objects.h"
#include "definecore/meshtools/single_element_dialog.h"
#include "definecore/opensave/define_file_commands.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/verify/verify_sort_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/sketch_mode_tools.h"
#include "framework/app/text_dialog.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/sketch_axes.h"
#include "framework/information/information_dialog.h"
#include "framework/modify/mesh_hooks.h"
#include "framework/modify/selection_kinds.h"
#include "framework/pictures/picture_list.h"
#include "framework/sketchtext/text_label.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kCmdImportPicture = 114;
constexpr int kCmdNodeInformation = 148;
constexpr int kCmdElementInformation = 149;
constexpr int kCmdViewNodeBoundaries = 159;
constexpr int kCmdPrint = 200;
constexpr int kCmdModifyObjects = 210;
constexpr int kCmdVerify = 221;
constexpr int kCmdEdgeInformation = 40013;
constexpr int kCmdModifyPictures = 40032;
constexpr int kModeSketchText = 5;

bool RouteFileCommand(const MeshDefineCommands& c, int commandId) {
    // The product's import list travels with the steps, and the two hooks end a running mode
    // before the file commands they are named for.
    DefineFileCommandSteps steps;
    steps.beforeNewFromBar = EndModeAndReleaseCapture;
    steps.beforeSaveAsOrExport = EndModeAndReleaseCapture;
    steps.importFilterString = c.importFilterString;
    steps.importTypeOfFilterEntry = c.importTypeOfFilterEntry;
    return RouteDefineFileCommand(commandId, steps);
}

// KeyIn Nodes and Elements, and the element tools, of a product that has them.
bool RouteMeshTool(const MeshDefineCommands& c, int commandId) {
    // The ids come from the product at run time, so they are compared one by one; a switch would
    // need constants.
    if (commandId == c.keyInNodes) {
        PrepareForDialog();
        RunKeyInNodes(c.nodesFlag);
    } else if (commandId == c.keyInElements) {
        PrepareForDialog();
        RunKeyInElements(c.elementsFlag);
    } else if (commandId == c.drawSingleElements) {
        ChooseSingleElementTool(c.singleElementsMode, c.elementsFlag);
    } else if (commandId == c.drawElementProperties) {
        ChooseElementPropertiesTool();
    } else if (commandId == c.drawInfiniteElements) {
        ChooseInfiniteElementsTool();
    } else {
        return false;
    }
    return true;
}

bool RouteSketchOrModifyTool(const MeshDefineCommands& c, int commandId) {
    if (commandId == c.sketchText) {
        // The text tool keeps its dialog open beside the drawing while it lasts.
        c.chooseModeCommand(commandId);
        // Choosing the tool again has just ended the mode, so no dialog opens then. When the
        // dialog cannot be opened the mode is ended too, so that it does not run without its
        // dialog.
        if (g_currentMode == kModeSketchText && !OpenSketchTextDialog()) EndModeAndReleaseCapture();
        return true;
    }
    if (commandId == c.sketchCircles || commandId == c.sketchLines || commandId == c.sketchArcs) {
        // Choosing the tool again only ends it; a new start forgets the clicks of the last one.
        c.chooseModeCommand(commandId);
        // Three tools share this branch, so the product is asked which mode belongs to the
        // command.
        if (g_currentMode == c.modeOfCommand(commandId)) StartSketchShapeTool(g_currentMode);
        return true;
    }
    if (commandId == kCmdModifyObjects) {
        c.chooseModeCommand(commandId);
        // The command counts as handled even when it ended the mode or the mode did not start;
        // otherwise the router would offer it to the later handlers.
        if (g_currentMode != kModeModifyObjects) return true;
        // An empty hook leaves the mode running without a dialog, while a hook that returns false
        // ends the mode.
        const auto& open = GetMeshModifyHooks().openDialog;
        if (open && !open()) EndModeAndReleaseCapture();
        return true;
    }
    if (commandId == kCmdVerify) {
        PrepareForDialog();
        RunVerifySortDialog(g_viewWindow, c.verify);
        return true;
    }
    return false;
}

// Chosen again, an information tool ends; otherwise it starts with its dialog.
bool ChooseInformationTool(const MeshDefineCommands& c, int commandId) {
    if (commandId != kCmdNodeInformation && commandId != kCmdElementInformation &&
        commandId != kCmdEdgeInformation)
        return false;
    const int mode = c.modeOfCommand(commandId);
    c.chooseModeCommand(commandId);
    // The mode goes along so that one dialog function can serve nodes, elements and edges.
    if (g_currentMode == mode) OpenInformationDialog(g_viewWindow, mode);
    return true;
}

bool IsElementCommand(const MeshDefineCommands& c, int commandId) {
    if (commandId == kCmdElementInformation) return true;
    // A tool the product lacks has id 0 and is passed over, so command 0 is not taken for an
    // element command.
    for (const int tool : {c.drawElementProperties, c.drawInfiniteElements})
        if (tool != 0 && commandId == tool) return true;
    return false;
}

}  // namespace

bool RouteMeshDefineCommand(const MeshDefineCommands& c, int commandId) {
    // Only routeOwn may stay null. The other function pointers of the description are called
    // without a test, so a product has to set them.
    if (c.routeOwn && c.routeOwn(commandId)) return true;
    if (RouteFileCommand(c, commandId)) return true;
    // Absent tools have id 0, so command 0 would match keyInNodes of a product without that tool
    // and open its dialog; the test keeps it out.
    if (commandId != 0 && RouteMeshTool(c, commandId)) return true;
    if (RouteSketchOrModifyTool(c, commandId)) return true;
    if (ChooseInformationTool(c, commandId)) return true;
    if (RunDialogOfCommand(commandId, c.dialogs)) return true;
    if (c.routeFunctions(commandId)) return true;
    if (RouteAxesCommand(commandId)) return true;
    if (c.toggleView(commandId)) return true;
    return c.chooseModeCommand(commandId);
}

// An empty list gives false.
bool AnyModeActive(std::initializer_list<int> modes) {
    return std::any_of(modes.begin(), modes.end(), [](int m) { return IsModeActive(m); });
}

bool MeshDefineCommandState(const MeshDefineCommands& c, int id, bool& enabled, bool& checked) {
    // Set before anything else, so the caller gets usable values even when the result is false.
    enabled = true;
    checked = false;
    // Mode 0 means the command starts none, and it then stays unchecked.
    if (const int mode = c.modeOfCommand(id); mode != 0) checked = IsModeActive(mode);
    if (IsElementCommand(c, id)) {
        enabled = g_elements.Count() > 0;
        return true;
    }
    switch (id) {
        case kCmdImportPicture:
            enabled = !AnyModeActive({13, 14, 110});
            return true;
        case kCmdModifyPictures:
            // A single picture leaves the command disabled; it takes two. The mark set here
            // replaces the one found by the command's mode, so it also shows in modes 13, 14 and
            // 110. Mode 12 checks this command but leaves Import Picture enabled.
            enabled = g_pictures.size() > 1;
            checked = AnyModeActive({12, 13, 14, 110});
            return true;
        case kCmdNodeInformation:
        case kCmdViewNodeBoundaries:
            enabled = g_nodes.Count() > 0;
            return true;
        case kCmdEdgeInformation:
            enabled = !g_edges.empty();
            return true;
        case kCmdModifyObjects:
        case kCmdPrint:
            enabled = AnyVisibleMeshProblemObjects();
            return true;
        default:
            break;
    }
    // Tested outside the switch because the id is a field of the product's description, not a
    // constant.
    if (id == c.modifyText) {
        enabled = g_textLabels.Count() > 0;
        return true;
    }
    return false;
}

}  // namespace vh::definecore
