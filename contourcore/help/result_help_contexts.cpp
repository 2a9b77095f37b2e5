/*
 * Maps the ids of menu commands, tool-bar items and dialogs to help topic numbers. Each of the
 * three tables holds inclusive id ranges with one topic per range, and the lookups for them go
 * through one shared helper that tries the caller's differences before the built-in table. The
 * tables are kept apart because the same id can lead to different topics: 138 gives 31403 as a
 * command but 32200 as a tool-bar button. Nothing here keeps state, so the lookups can be called
 * in any order.
 */
#include "contourcore/help/result_help_contexts.h"

#include "framework/product/product_traits.h"
#include "framework/zoomdialogs/grid_dialog.h"
#include "framework/zoomdialogs/zoom_dialog.h"

namespace vh::contourcore {

namespace {

// Rows are grouped by topic rather than sorted by id, so 102 comes after 57665. The ranges don't
// overlap; keep it so when adding a row, or the answer would depend on the order of the rows.
constexpr HelpContextRange kCommands[] = {
    {101, 101, 31100},     {103, 104, 31100},      {200, 201, 31100},     {40005, 40005, 31100},
    {40007, 40007, 31100}, {57616, 57621, 31100},  {57665, 57665, 31100}, {102, 102, 31102},
    {106, 106, 31700},     {176, 176, 31700},      {220, 220, 31700},     {110, 111, 31800},
    {40006, 40006, 31800}, {120, 120, 31300},      {132, 133, 31300},     {131, 131, 31405},
    {134, 134, 31400},     {136, 136, 31402},      {137, 137, 31401},     {138, 138, 31403},
    {139, 139, 31404},     {151, 151, 31501},      {152, 152, 31502},     {153, 153, 31503},
    {154, 154, 31504},     {155, 155, 31506},      {156, 156, 31505},     {171, 175, 31600},
    {210, 210, 31200},     {40004, 40004, 162478},
};

// Button ids mostly lead to the topic of their whole bar, while the prompt ids further down lead
// to the topic of a single tool. As in the command table, no two ranges overlap.
constexpr HelpContextRange kToolBar[] = {
    // Standard bar.
    {102, 102, 32100},
    {104, 104, 32100},
    {134, 134, 32100},
    {200, 200, 32100},
    {210, 210, 32100},
    {254, 254, 32100},
    {256, 256, 32100},
    {270, 270, 32100},
    {2012, 2012, 32100},
    // Mode bar.
    {106, 106, 32200},
    {137, 139, 32200},
    {151, 156, 32200},
    {171, 176, 32200},
    {220, 220, 32200},
    {293, 293, 32200},
    {2019, 2019, 32200},
    // View-preferences bar.
    {131, 131, 32300},
    {275, 284, 32300},
    {286, 286, 32300},
    {288, 292, 32300},
    {2016, 2016, 32300},
    // Grid bar.
    {258, 258, 12400},
    {1606, 1609, 12400},
    {2015, 2015, 12400},
    // Zoom bar.
    {260, 263, 12500},
    {1615, 1615, 12500},
    {2014, 2014, 12500},
    {59142, 59142, 12500},
    // Mode prompts: F1 while a tool is active shows the tool's topic.
    {1179, 1179, 31501},
    {1180, 1180, 31502},
    {1181, 1181, 31503},
    {1182, 1182, 31504},
    {1183, 1183, 31506},
    {1184, 1184, 31505},
    {1200, 1200, 11801},
    {1220, 1220, 11701},
    {1221, 1221, 11702},
    {1222, 1222, 11703},
    {1223, 1223, 11704},
    {1224, 1224, 11802},
    {1225, 1225, 11705},
    {1283, 1283, 11104},
    {1410, 1410, 31403},
    {1411, 1411, 31404},
    {1478, 1479, 11803},
    {1484, 1484, 11803},
    {1489, 1489, 11114},
    {1616, 1616, 12101},
    {1617, 1617, 12102},
    {40004, 40004, 162478},
};

// The last entries are the shared framework's Axis Size, Text, Modify Pictures, Grid and Zoom templates,
// which the programs show in place of their own (Grid for 2036, Zoom for 2044).
constexpr HelpContextRange kDialogs[] = {
    {1000, 1000, 11107},
    {1039, 1039, 11801},
    {2015, 2015, 11705},
    {2016, 2016, 11305},
    {2039, 2039, 11305},
    {2031, 2031, 31501},
    {2032, 2034, 31506},
    {2036, 2036, 11303},
    {2037, 2037, 31402},
    {2038, 2038, 31401},
    {2040, 2040, 11704},
    {2041, 2041, 31503},
    {2043, 2043, 31405},
    {2044, 2044, 11304},
    {2069, 2069, 11803},
    {11802, 11802, 11802},
    {31102, 31102, 31102},
    {31403, 31403, 31403},
    {31404, 31404, 31404},
    {31103, 31103, 11104},
    {31105, 31105, 11114},
    {31406, 31406, 162478},
    {3075, 3075, 11305},
    {3077, 3077, 11704},
    {4503, 4503, 11803},
    {vh::framework::IDD_GRID, vh::framework::IDD_GRID, 11303},
    {vh::framework::IDD_ZOOM, vh::framework::IDD_ZOOM, 11304},
};

// The context starts as the framework's default and is replaced only by a match, so an id in
// neither table still gets a usable topic.
int Lookup(std::span<const HelpContextRange> table, HelpContextDifferences differences, int id) {
    int context = vh::framework::kDefaultHelpContext;
    // The built-in table is searched only when the differences have no entry, so a product can
    // override one id of a range and leave the others alone.
    if (!vh::framework::FindHelpContext(differences, id, context))
        vh::framework::FindHelpContext(table, id, context);
    return context;
}

}  // namespace

int GetResultCommandHelpContext(int commandId, HelpContextDifferences differences) {
    return Lookup(kCommands, differences, commandId);
}

int GetResultToolBarHelpContext(int id, HelpContextDifferences differences) {
    return Lookup(kToolBar, differences, id);
}

// A range answers for the ids between its ends too: 2033 lies in 2032 to 2034 and gives 31506.
int GetResultDialogHelpContext(int dialogId, HelpContextDifferences differences) {
    return Lookup(kDialogs, differences, dialogId);
}

// This is 40001, not the framework default that the lookups fall back to for an unknown id.
int GetResultDefaultHelpContext() {
    return kResultDefaultHelpContext;
}

}  // namespace vh::contourcore
