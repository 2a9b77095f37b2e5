/*
 * Maps command numbers to the tools, dialogs and lists that put attributes on the mesh, and
 * registers the shared tools with this product's own settings. Registration hands over where the
 * pole of the infinite elements is stored and which mode and view flag the water table uses. The
 * router only starts things and keeps no state of its own.
 */
#include "seepage/define/attribute_commands.h"

#include "definecore/attributetools/element_tools.h"
#include "definecore/attributetools/keyin_polyline_dialogs.h"
#include "definecore/attributetools/polyline_tools.h"
#include "definecore/attributetools/water_table_tools.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/scalarfield/edge_boundary_list.h"
#include "seepage/define/boundary_conditions_dialog.h"
#include "seepage/define/node_boundary_list.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/view/seepage_view_flags.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kCmdDrawBoundaryConditions = 175;
constexpr int kCmdDrawElementProperties = 176;
constexpr int kCmdDrawFluxSections = 177;
constexpr int kCmdDrawInfiniteElements = 178;
constexpr int kCmdDrawWaterTable = 40003;
constexpr int kCmdKeyInFluxSections = 162;
constexpr int kCmdKeyInWaterTable = 40004;
constexpr int kCmdViewNodeBoundaries = 159;
constexpr int kCmdViewEdgeBoundaries = 40006;
// The water table's mouse mode, which the shared tool learns at registration.
constexpr int kModeWaterTable = 109;

}  // namespace

// True means that the command was recognised, not that the user finished anything: the
// boundary-condition command may just end a running tool, and it still returns true.
bool RouteAttributeCommand(int commandId) {
    switch (commandId) {
        case kCmdDrawBoundaryConditions:
            ChooseBoundaryConditionsTool();
            return true;
        case kCmdDrawElementProperties:
            vh::definecore::ChooseElementPropertiesTool();
            return true;
        case kCmdDrawInfiniteElements:
            vh::definecore::ChooseInfiniteElementsTool();
            return true;
        case kCmdDrawFluxSections:
            vh::definecore::ChooseFluxSectionsTool();
            return true;
        case kCmdDrawWaterTable:
            vh::definecore::ChooseWaterTableTool();
            return true;
        case kCmdKeyInFluxSections:
            vh::definecore::RunKeyInFluxSections();
            return true;
        case kCmdKeyInWaterTable:
            vh::definecore::RunKeyInWaterTable();
            return true;
        // Node conditions are listed by this product's own code, side conditions by the shared
        // list.
        case kCmdViewNodeBoundaries:
            RunNodeBoundaryList();
            return true;
        case kCmdViewEdgeBoundaries:
            vh::definecore::RunEdgeBoundaryList();
            return true;
        // Nothing has been touched at this point, so a caller can still offer the command
        // elsewhere.
        default:
            return false;
    }
}

void RegisterAttributeTools() {
    // Addresses are handed over, not values, so the count and the pole's coordinates stay in this
    // product's globals.
    vh::definecore::BindPoleStorage({&g_infiniteElementCount, &g_pole.x, &g_pole.y});
    vh::definecore::RegisterElementTools();
    vh::definecore::RegisterPolylineTools();
    // The mode number and the view flag are passed in because they are this product's own values.
    vh::definecore::RegisterWaterTableTool(kModeWaterTable, kViewWaterTable);
}

}  // namespace vh::seepage
