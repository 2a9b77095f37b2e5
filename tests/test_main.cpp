// The entry of every test executable: tests run without a display, on the headless backend and on Qt's
// offscreen platform, unless the caller chose otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

namespace {

// A program that asks its table for an id the table lacks would show an empty text: in a test that is a
// failure, not a quiet "". Tests that run with no table at all are about something other than texts.
void FailOnMissingString(int stringId, const vh::StringTable* table) {
    if (table)
        ADD_FAILURE() << "string " << stringId << " is missing from the string table of " << table->program;
}

// The last system error outlives the call that set it, as the programs expect, and a message box's
// caption shows it: a test starts as a fresh program would, with none.
class FreshLastErrorPerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { vh::SetLastSystemError(0); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("VARNHOLT_UI", "headless", 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    vh::SetMissingStringHandler(FailOnMissingString);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshLastErrorPerTest);
    return RUN_ALL_TESTS();
}
