// The CONTOUR programs' help topics by menu command, bar button or prompt, and dialog.
#include "contourcore/help/result_help_contexts.h"

#include <gtest/gtest.h>

#include "framework/zoomdialogs/grid_dialog.h"
#include "framework/zoomdialogs/zoom_dialog.h"

using namespace vh::contourcore;

namespace {

// Checks which help topic three lookups return for a command, a bar button or a dialog. HelpCase
// pairs a lookup with an id and the expected topic, so one loop can drive all three through a
// function pointer. The first test passes no differences and so sees the shared answers; the
// second passes a program's own ranges and shows that they win over them. The tests share no state
// and can run in any order.
struct HelpCase {
    int (*lookup)(int, HelpContextDifferences);
    int id;
    int context;
};

TEST(ResultHelpContexts, EachTableAnswersItsTopicAndUnknownIdsTheGeneralNotFoundTopic) {
    // The 40000 rows are ids without a topic, 0 among them. A dialog id is no guide to its topic:
    // 31403 answers itself, while 31103 answers 11104.
    const HelpCase cases[] = {
        {GetResultCommandHelpContext, 101, 31100},
        {GetResultCommandHelpContext, 57621, 31100},
        {GetResultCommandHelpContext, 102, 31102},
        {GetResultCommandHelpContext, 176, 31700},
        {GetResultCommandHelpContext, 40006, 31800},
        {GetResultCommandHelpContext, 133, 31300},
        {GetResultCommandHelpContext, 137, 31401},
        {GetResultCommandHelpContext, 155, 31506},
        {GetResultCommandHelpContext, 156, 31505},
        {GetResultCommandHelpContext, 173, 31600},
        {GetResultCommandHelpContext, 40004, 162478},
        {GetResultCommandHelpContext, 105, 40000},
        {GetResultCommandHelpContext, 57622, 40000},
        {GetResultToolBarHelpContext, 2012, 32100},
        {GetResultToolBarHelpContext, 293, 32200},
        {GetResultToolBarHelpContext, 287, 40000},
        {GetResultToolBarHelpContext, 290, 32300},
        {GetResultToolBarHelpContext, 1183, 31506},
        {GetResultToolBarHelpContext, 1184, 31505},
        {GetResultToolBarHelpContext, 1479, 11803},
        {GetResultToolBarHelpContext, 1489, 11114},
        {GetResultToolBarHelpContext, 59142, 12500},
        {GetResultToolBarHelpContext, 1617, 12102},
        {GetResultToolBarHelpContext, 1476, 40000},
        {GetResultDialogHelpContext, 2033, 31506},
        {GetResultDialogHelpContext, 2039, 11305},
        {GetResultDialogHelpContext, 31403, 31403},
        {GetResultDialogHelpContext, 31404, 31404},
        {GetResultDialogHelpContext, 31103, 11104},
        {GetResultDialogHelpContext, 31406, 162478},
        {GetResultDialogHelpContext, 2042, 40000},
        {GetResultDialogHelpContext, 0, 40000},
        {GetResultDialogHelpContext, 2015, 11705},
        {GetResultDialogHelpContext, 2016, 11305},
        {GetResultDialogHelpContext, 3075, 11305},
        {GetResultDialogHelpContext, 4503, 11803},
        // The Grid and Zoom dialogs by the templates the programs show.
        {GetResultDialogHelpContext, vh::framework::IDD_GRID, 11303},
        {GetResultDialogHelpContext, vh::framework::IDD_ZOOM, 11304},
    };
    // The empty braces mean no program differences, so the answer comes from the shared table
    // alone. The default topic below, 40001, is distinct from the not-found topic 40000.
    for (const HelpCase& c : cases) EXPECT_EQ(c.lookup(c.id, {}), c.context) << c.id;
    EXPECT_EQ(GetResultDefaultHelpContext(), 40001);
}

TEST(ResultHelpContexts, AProgramsDifferencesComeBeforeTheSharedTable) {
    // Each range is first id, last id, topic, with both ends included: 1479 to 1479 covers one
    // button. Without differences 293 answers 32200 and 1479 answers 11803, so 32300 and 11114 can
    // only come from here.
    constexpr HelpContextRange differences[] = {{293, 297, 32300}, {1479, 1479, 11114}};
    EXPECT_EQ(GetResultToolBarHelpContext(293, differences), 32300);
    EXPECT_EQ(GetResultToolBarHelpContext(1479, differences), 11114);
    EXPECT_EQ(GetResultToolBarHelpContext(1484, differences), 11803);  // not among them: the shared topic
}

}  // namespace
