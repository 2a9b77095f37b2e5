// A solver reading the result files of the solver it is coupled with tells a failure to read one in its
// own texts: the display's message ids are not in its table.
#include "framework/core/step_result_input.h"

#include <gtest/gtest.h>

#include "framework/core/text_file.h"
#include "tests/framework/core/recording_messages.h"

namespace {

using vh::framework::StepResultInput;

// A regular file whose every read fails (the process's memory at address 0).
constexpr const char* kUnreadableFile = "/proc/self/mem";

TEST(StepResultInput, AReadFailureIsToldInTheTextsOfTheProgramWhenAskedFor) {
    RecordingMessages messages;
    vh::framework::SetTextFileProfile(vh::framework::kSolveTextFiles);
    {
        StepResultInput in{StepResultInput::ProgramTexts{}};
        ASSERT_TRUE(in.Open(kUnreadableFile));
        EXPECT_EQ(in.Next(), -1);
    }
    vh::framework::SetTextFileProfile(vh::framework::kDefineTextFiles);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Cannot open Data file.");  // the solver's read message
}

}  // namespace
