/*
 * Checks what a message box answers with and without an installed handler, and that the last
 * system error is kept per thread. The handler and the error number outlive a single call, so the
 * tests put both back before they end.
 */
#include "platform/base/message_box.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(MessageBox, NobodyAnsweringGivesTheDefaultButton) {
    struct Case {
        unsigned style;
        int answer;
    };
    // The default-button flag picks by position: with Yes, No and Cancel, the second is No and the
    // third Cancel.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vh::DefaultMessageBoxAnswer(c.style), c.answer) << c.style;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(vh::ShowMessageBox(nullptr, "text", "caption", c.style), c.answer) << c.style;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[caption] text\n");
    }
}

TEST(MessageBox, AnInstalledHandlerAnswersUntilRemoved) {
    std::string seen;
    // The handler holds a reference to the local string, so it must be removed before this test
    // returns.
    vh::SetMessageBoxHandler(
        [&](vh::Window*, const std::string& text, const std::string& caption, unsigned style) {
            seen = caption + "|" + text + "|" + std::to_string(style);
            return IDNO;
        });
    EXPECT_EQ(vh::ShowMessageBox(nullptr, "Save?", "Wendal", MB_YESNO), IDNO);
    EXPECT_EQ(seen, "Wendal|Save?|4");
    // Whatever a message quotes of a file, a control byte never reaches the box or a terminal raw.
    vh::ShowMessageBox(nullptr, "Line \x1b[31mred\nnext", "Wendal\x07", MB_OK);
    // The escape and bell bytes each become a question mark, while the line break stays.
    EXPECT_EQ(seen, "Wendal?|Line ?[31mred\nnext|0");
    vh::SetMessageBoxHandler(nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(vh::ShowMessageBox(nullptr, "Save?", "Wendal", MB_YESNO), IDYES);
    ::testing::internal::GetCapturedStderr();
}

TEST(MessageBox, TheLastSystemErrorBelongsToEachThread) {
    vh::SetLastSystemError(2);
    // Starting from -1 shows that the 0 was really read in the new thread.
    int other = -1;
    std::thread([&] { other = vh::LastSystemError(); }).join();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(vh::LastSystemError(), 2);
    vh::SetLastSystemError(0);
}

}  // namespace
