#pragma once
// Wendal CONTOUR started in the test's process on the headless interface, with its settings in a
// temporary folder, driven step by step by a script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "contourcore/shell/result_program.h"
#include "framework/app/app_windows.h"
#include "framework/app/program_start.h"
#include "platform/ui/backend.h"
#include "platform/ui/commands.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/ui_resources.h"
#include "seepage/contour/seepage_contour_traits.h"
#include "testsupport/program_session.h"

extern const vh::StringTable g_wendal3StringTable;

class Wendal3Session : public vh::test::ProgramSession {
  protected:
    Wendal3Session() : ProgramSession("wendal3-test-") {}

    void TearDown() override {
        if (running_) vh::framework::FinishProgram();
        vh::contourcore::SetResultProductTraits(nullptr);
        ProgramSession::TearDown();
    }

    vh::framework::ProgramStart Program() {
        std::string error;
        EXPECT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/wendal3", error)) << error;
        vh::framework::ProgramStart program;
        program.strings = &g_wendal3StringTable;
        program.traits = &traits_;
        program.installProduct = [] { vh::contourcore::SetResultProductTraits(&Traits()); };
        vh::contourcore::PrepareResultProgram(program);
        return program;
    }

    // Starts the program; the script's steps run one by one with Step.
    void Start(const std::string& script, const std::string& dataFile = "") {
        ASSERT_TRUE(vh::framework::StartProgram(Program(), dataFile));
        running_ = true;
        log_.str("");
        UseScript(script);
    }

    static vh::seepage::SeepageContourTraits& Traits() {
        static vh::seepage::SeepageContourTraits traits;
        return traits;
    }

    vh::seepage::SeepageContourTraits& traits_ = Traits();
};
