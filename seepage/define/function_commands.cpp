/*
 * Routes the material command and the four function commands to their dialogs. A function command
 * first opens the number dialog, which is handed RunFunctionEditor to open the editor for the
 * chosen number. Both paths end the current mode and run the idle updates before a dialog appears.
 */
#include "seepage/define/function_commands.h"

#include "definecore/functions/function_number_dialog.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/records.h"
#include "framework/app/app_windows.h"
#include "framework/app/program_start.h"
#include "framework/app/view_mouse.h"
#include "seepage/define/function_editor_dialog.h"
#include "seepage/define/material_dialog.h"
#include "seepage/define/problem/seepage_tables.h"

namespace vh::seepage {

namespace {

constexpr int kCmdMaterials = 155;

struct FunctionCommand {
    int command;
    int kind;
    int titleId;
};
// Command 160, for example, asks for a water content function's number under title 1541. A further
// kind needs only a row here, provided the editor knows it.
constexpr FunctionCommand kFunctionCommands[] = {
    {156, seepage::kConductivityFunction, 1540},
    {160, seepage::kWaterContentFunction, 1541},
    {161, seepage::kBoundaryFunction, 1542},
    {163, seepage::kModifierFunction, 1543},
};

}  // namespace

bool RouteFunctionCommand(int commandId) {
    if (commandId == kCmdMaterials) {
        definecore::EndModeAndReleaseCapture();
        definecore::RunIdleUpdates();
        RunMaterialDialog(definecore::g_viewWindow);
        return true;
    }
    for (const FunctionCommand& c : kFunctionCommands) {
        if (c.command != commandId) continue;
        definecore::EndModeAndReleaseCapture();
        definecore::RunIdleUpdates();
        definecore::RunFunctionNumberDialog(
            definecore::g_viewWindow,
            definecore::FunctionNumberRequest{c.kind, c.titleId, RunFunctionEditor});
        return true;
    }
    // Reports an unknown id as not handled, leaving the current mode untouched.
    return false;
}

}  // namespace vh::seepage
