/*
 * Maps command, prompt and dialog numbers to help topics through two constant range tables, one
 * for each lookup function.
 */
#include "transport/define/shell/transport_help_contexts.h"

#include "framework/product/help_context_table.h"
#include "framework/product/product_traits.h"

using namespace vh::framework;

namespace vh::transport {

namespace {

// Commands, tool-bar buttons and the prompts of the tools.
constexpr HelpContextRange kToolBar[] = {
    {102, 102, 12100},   {104, 104, 12100},      {121, 121, 12100},   {144, 144, 12100},
    {200, 200, 12100},   {221, 221, 12100},      {251, 251, 12100},   {258, 258, 12100},
    {264, 264, 12100},   {141, 141, 12300},      {269, 283, 12300},   {148, 149, 12200},
    {175, 177, 12200},   {181, 186, 12200},      {210, 210, 12200},   {40013, 40013, 12200},
    {1184, 1184, 11607}, {1200, 1200, 11801},    {1220, 1220, 11701}, {1221, 1221, 11702},
    {1222, 1222, 11703}, {1223, 1223, 11704},    {1224, 1224, 11802}, {1225, 1225, 11705},
    {1251, 1251, 11608}, {1650, 1650, 11401},    {1651, 1651, 11402}, {1655, 1655, 11408},
    {1771, 1771, 11501}, {40010, 40010, 142478},
};

// A row holds first number, last number and topic. Dialogs may share a topic with a prompt: dialog
// 3057 and prompt 1184 both lead to 11607.
constexpr HelpContextRange kDialogs[] = {
    {1000, 1000, 11107}, {3050, 3050, 11302},   {3052, 3052, 11502},   {3054, 3054, 11605},
    {3055, 3055, 11503}, {3057, 3057, 11607},   {3074, 3074, 11501},   {3079, 3079, 11901},
    {3100, 3100, 3100},  {11102, 11102, 11102}, {11103, 11103, 11103}, {11407, 11407, 11608},
};

}  // namespace

// Number 275 lies in the row 269 to 283 and gives 12300; one in no row gets the default topic. The
// rows do not overlap, so their order is free.
int TransportToolBarHelpContext(int id) {
    return HelpContextOf(kToolBar, id, kDefaultHelpContext);
}

int TransportDialogHelpContext(int dialogId) {
    return HelpContextOf(kDialogs, dialogId, kDefaultHelpContext);
}

}  // namespace vh::transport
