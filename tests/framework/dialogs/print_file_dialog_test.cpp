/*
 * Checks the path that a print-to-file request returns, and through the log which dialog or
 * message it showed on the way.
 */
#include "framework/dialogs/print_file_dialog.h"

#include <gtest/gtest.h>

#include "tests/framework/dialogs/dialogs_test_support.h"

using namespace vh::framework;

namespace {

using vh::test::DialogsTest;

// Each program keeps the dialog's texts under its own ids; these are the test table's.
constexpr PrintFileTexts kTexts{1503, 1504, 1505};

TEST_F(DialogsTest, PrintToFileGivesTheChosenFileWithThePrinterExtension) {
    UseScript("file /tmp/graph\n");
    // The scripted answer has no extension; prn, string 1504, is added to it.
    EXPECT_EQ(AskPrintFilePath(nullptr, kTexts), "/tmp/graph.prn");
    EXPECT_EQ(Log(), "file: save: /tmp/graph.prn\n");

    UseScript("");
    EXPECT_EQ(AskPrintFilePath(nullptr, kTexts), "");
    EXPECT_EQ(Log(), "file: save: cancelled\n");
}

TEST_F(DialogsTest, PrintToFileWithoutItsFilterStringSaysSoAndOpensNoDialog) {
    UseScript("");
    // The table has no string 4242, so the request ends before the file dialog and the path stays
    // empty.
    EXPECT_EQ(AskPrintFilePath(nullptr, PrintFileTexts{4242, 1504, 1505}), "");
    EXPECT_EQ(Log(), "message: Error: Failure loading specified string\nanswer: ok\n");
}

}  // namespace
