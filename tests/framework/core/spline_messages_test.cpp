#include "framework/core/spline_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/recorded_messages.h"

using namespace vh::framework;
using vh::numerics::SplineFailure;

namespace {

// A fit that ran out of memory and then failed, and a smoothing that was passed over: each failure is told
// in the order it arose, in the DEFINE programs' words unless the program gives its own.
TEST(SplineMessages, EveryFailureIsToldInTheProgramsWords) {
    vh::numerics::SplineFailures failures;
    failures.Add(SplineFailure::NotEnoughMemory);
    failures.Add(SplineFailure::FunctionInvalid);
    failures.Add(SplineFailure::NeedTwoPoints);
    failures.Add(SplineFailure::CannotFit);
    {
        RecordedMessages messages;
        ShowSplineFailures(nullptr, failures);
        EXPECT_EQ(messages.texts,
                  (std::vector<std::string>{"Not enough memory available.", "Function is invalid.",
                                            "Functions must contain at least two data points.",
                                            "Invalid function -- cannot fit data to a smooth spline."}));
    }
    RecordedMessages messages;
    ShowSplineFailures(nullptr, failures, SplineMessageIds{1081, 1117, 1138, 1173});
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"Insufficient available memory.",
                                        "Invalid functions.\nVerify data file with Wendal DEFINE.",
                                        "Functions must contain at least two data points.",
                                        "Invalid function -- cannot fit data to a smooth spline."}));
    RecordedMessages none;
    ShowSplineFailures(nullptr, vh::numerics::SplineFailures{});
    EXPECT_TRUE(none.texts.empty());
}

}  // namespace
