// Every program starts through one routine: with the Qt backend it gets the display's printing and
// clipboard with it, not the recording stand-ins of a run without a display.
#include "platform/qt/startup/program_startup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

// A mistyped option is never taken for a data file: the program does not start and says why, with its
// usage; a name that merely contains a dash is a file.
TEST(ProgramStartup, AnOptionTheProgramDoesNotHaveIsRefusedWithTheUsage) {
    struct Case {
        const char* argument;
        bool refused;
    };
    const Case cases[] = {{"--frobnicate", true}, {"-x", true},         {"--", true},
                          {"-\x1b[2J", true},     {"dam-2.wnd", false}, {"-", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        std::string argument = c.argument;
        int argc = 2;
        char* argv[] = {g_name, argument.data(), nullptr};
        int exitCode = -1;
        if (!c.refused) {
            setenv("VARNHOLT_UI", "headless", 1);
            EXPECT_TRUE(vh::PrepareProgram(argc, argv, {"kaldor3 [data file]", "Kaldor CONTOUR."}, exitCode));
            continue;
        }
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(vh::PrepareProgram(argc, argv, {"kaldor3 [data file]", "Kaldor CONTOUR."}, exitCode));
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(exitCode, 2);
        EXPECT_NE(said.find("kaldor3: unknown option -"), std::string::npos) << said;
        EXPECT_NE(said.find("Usage: kaldor3 [data file]\nKaldor CONTOUR."), std::string::npos) << said;
        EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    }
}

}  // namespace

namespace {

// A program a coupled run starts as partner answers its version; another refuses --version as any option
// it does not have.
TEST(ProgramStartup, OnlyAProgramWithAVersionAnswersVersion) {
    std::string option = "--version";
    char* argv[] = {g_name, option.data(), nullptr};
    int argc = 2;
    int exitCode = -1;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(vh::PrepareProgram(argc, argv, {"wendal2 [data file]", "Wendal SOLVE.", "Wendal SOLVE 9.99"},
                                    exitCode));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Wendal SOLVE 9.99\n");
    EXPECT_EQ(exitCode, 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(vh::PrepareProgram(argc, argv, {"kaldor3 [data file]", "Kaldor CONTOUR."}, exitCode));
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 2);
}

}  // namespace
