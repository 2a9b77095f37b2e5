// Every program starts through one routine: with the Qt backend it gets the display's printing and
// clipboard with it, not the recording stand-ins of a run without a display.
#include "platform/qt/startup/program_startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/ui/backend.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/print_service.h"

namespace {

char g_name[] = "program_startup_tests";

TEST(ProgramStartup, TheDisplayBackendComesWithItsPrintingAndClipboard) {
    setenv("VARNHOLT_UI", "qt", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int argc = 1;
    char* argv[] = {g_name, nullptr};
    int exitCode = -1;
    ASSERT_TRUE(vh::PrepareProgram(argc, argv, {"program_startup_tests", "a test"}, exitCode));
    ASSERT_EQ(vh::StartUi(), "qt");

    vh::ClearKeptClipboard();
    EXPECT_TRUE(vh::ActiveClipboard().PutText("copied"));
    EXPECT_EQ(vh::KeptClipboard().kind, vh::ClipboardContents::Empty);

    vh::ClearRecordedPrintJobs();
    vh::PrintJobSettings settings;
    settings.document = "startup";
    settings.outputFile = testing::TempDir() + "program_startup.pdf";
    if (auto job = vh::ActivePrintService().StartDocument(settings)) job->Cancel();
    EXPECT_TRUE(vh::RecordedPrintJobs().empty());
    std::filesystem::remove(settings.outputFile);
    vh::ShutdownUi();
}

}  // namespace
