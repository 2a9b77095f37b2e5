// The help topic of each of Mirren DEFINE's dialogs, commands and prompts: the ids a table row names as a
// range answer at both ends, and ids the program's help does not know give the contents topic.
#include <gtest/gtest.h>

#include "transport/define/shell/transport_help_contexts.h"

using namespace vh::transport;

namespace {

struct HelpCase {
    int id;
    int context;
};

TEST(TransportHelpContextsTest, DialogsHaveTheirTopics) {
    const HelpCase cases[] = {{3070, 11505},  {3081, 11406}, {3100, 11101}, {3101, 11510},  {3064, 11512},
                              {3065, 11512},  {3030, 11305}, {3075, 11305}, {3066, 142578}, {11508, 142580},
                              {11105, 11106}, {3050, 40000}, {3999, 40000}};
    for (const HelpCase& c : cases) EXPECT_EQ(TransportDialogHelpContext(c.id), c.context) << c.id;
}

TEST(TransportHelpContextsTest, CommandsAndPromptsHaveTheirTopics) {
    const HelpCase cases[] = {{603, 12100},    {141, 12300},  {270, 12300},  {277, 12300},   {278, 40000},
                              {285, 12300},    {3043, 12300}, {280, 12200},  {40032, 12200}, {1082, 12400},
                              {259, 12500},    {3021, 12500}, {1655, 11403}, {1478, 11803},  {3023, 12102},
                              {40010, 142478}, {40013, 40000}};
    for (const HelpCase& c : cases) EXPECT_EQ(TransportToolBarHelpContext(c.id), c.context) << c.id;
}

}  // namespace
