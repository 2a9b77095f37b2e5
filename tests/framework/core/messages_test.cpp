/*
 * Drives the message-box functions and the window title through RecordingMessages, which puts the
 * test string table in place, clears the last system error and answers each box itself. A test
 * calls one of the functions and then checks the text, caption and style that were recorded. The
 * data file path, the program's text ids, the title hook and the last error are set through free
 * functions and outlast a test, so a test that changes the ids, the hook or the error puts them
 * back.
 */
#include "framework/core/messages.h"

#include <gtest/gtest.h>

#include "framework/core/data_file_path.h"
#include "framework/core/program_texts.h"
#include "tests/framework/core/recording_messages.h"

using namespace vh::framework;

namespace {

TEST(Messages, TheCaptionCarriesTheLastSystemError) {
    struct Case {
        int error;
        const char* caption;
    };
    for (const Case& c : {Case{2, "Error 2"}, Case{0, "Error"}, Case{28, "Error 28"}}) {
        RecordingMessages messages;
        // Set after the recorder is made, because its constructor resets the last error to 0 and
        // every caption would then read "Error".
        vh::SetLastSystemError(c.error);
        EXPECT_EQ(ShowResourceMessage(nullptr, 1865), 0);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, c.caption);
        EXPECT_EQ(messages.shown[0].text, "Cannot write to disk.");
        EXPECT_EQ(messages.shown[0].style, MB_ICONEXCLAMATION);
    }
    vh::SetLastSystemError(0);
}

TEST(Messages, TextsAreShownWhole) {
    RecordingMessages messages;
    ShowResourceMessage(nullptr, 1501);  // a percent sign is shown, not interpreted
    // The path runs to more than 400 characters, so a text cut to a small fixed buffer would show
    // up here.
    const std::string longPath = "/home/ann/" + std::string(400, 'd') + "/dam.wnd";
    ShowResourceMessageWithText(nullptr, 1866, longPath);
    ShowFormattedWarning(nullptr, 1276, "transient");
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, "100% saturated");
    EXPECT_EQ(messages.shown[1].text, "Cannot read file.  Line:\n" + longPath);
    EXPECT_EQ(messages.shown[2].text,
              "For a transient analysis, a vol. water content function\nmust be defined for each material.");
    for (const ShownMessage& shown : messages.shown) EXPECT_EQ(shown.style, MB_ICONEXCLAMATION);
}

TEST(Messages, AFormattedMessageGivesTheAnswerOfItsBox) {
    RecordingMessages messages(IDNO);
    // IDNO differs from the recorder's default IDOK, so the result must come from the box. 0.5
    // comes out as +5.00E-001, with three exponent digits where the C library on Linux writes two.
    EXPECT_EQ(ShowFormattedMessage(nullptr, MB_YESNO, "%d nodes, %+.2E", 12, 0.5), IDNO);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "12 nodes, +5.00E-001");
    EXPECT_EQ(messages.shown[0].style, MB_YESNO);
}

TEST(Messages, AskSaveChangesNamesTheFileAndMapsTheAnswer) {
    struct Case {
        int answer;
        int result;
    };
    // Only Yes and No have results of their own, 2 and 1. Cancel gives 0, and so does IDOK, which
    // is not a button of a Yes/No/Cancel box.
    for (const Case& c : {Case{IDYES, 2}, Case{IDNO, 1}, Case{IDCANCEL, 0}, Case{IDOK, 0}}) {
        RecordingMessages messages(c.answer);
        // The dot in the folder v1.2 makes sure the name shown is what follows the last slash.
        SetDataFilePath("/home/ann/v1.2/dam.wnd");
        EXPECT_EQ(AskSaveChanges(), c.result) << c.answer;
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Save current changes: dam.wnd");
        EXPECT_EQ(messages.shown[0].caption, "Wendal DEFINE");
        EXPECT_EQ(messages.shown[0].style, MB_YESNOCANCEL | MB_ICONQUESTION);
    }
    RecordingMessages messages;
    SetDataFilePath("");
    AskSaveChanges();
    EXPECT_EQ(messages.shown.at(0).text, "Save current changes: (untitled)");
}

TEST(Messages, TheWindowTitleUsesTheProgramsOwnTexts) {
    RecordingMessages messages;
    std::string title;
    // The hook holds a reference to the local title, so it has to be taken out again before the
    // test returns.
    SetWindowTitleHook([&](const std::string& text) { title = text; });

    SetDataFilePath("/data/dam.wnd");
    UpdateWindowTitle();
    EXPECT_EQ(title, "Wendal DEFINE - dam.wnd");
    SetDataFilePath("");
    UpdateWindowTitle();
    EXPECT_EQ(title, "Wendal DEFINE - (untitled)");

    // Another program's ids: here the caption text stands in for its title prefix.
    SetProgramTextIds(ProgramTextIds{1031, 1049, 1050, 1031});
    UpdateWindowTitle();
    EXPECT_EQ(title, "Wendal DEFINE(untitled)");
    // The ids go back to the set with the " - " prefix, so that later tests see the usual title.
    SetProgramTextIds(ProgramTextIds{1045, 1049, 1050, 1031});
    SetWindowTitleHook(nullptr);
    UpdateWindowTitle();  // without a hook nothing happens
}

}  // namespace
