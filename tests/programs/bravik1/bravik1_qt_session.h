#pragma once
// Bravik DEFINE in the test's process with its dialogs and texts, for the tests that open its dialogs on
// the Qt backend over the homogeneous example.
#include <gtest/gtest.h>

#include <string>

#include "definecore/product/define_program.h"
#include "platform/ui/ui_resources.h"
#include "slope/define/shell/slope_define_product.h"
#include "testsupport/program_session.h"

extern const vh::StringTable g_bravik1StringTable;

class Bravik1QtSession : public vh::test::ProgramSession {
  protected:
    Bravik1QtSession() : ProgramSession("bravik1-qt-") {}
    void TearDown() override {
        if (running_) vh::definecore::FinishDefineProgram();
        ProgramSession::TearDown();
    }

    vh::definecore::DefineProgram Program() {
        std::string error;
        EXPECT_TRUE(vh::LoadUiResourcesFromFolder(VH_SOURCE_DIR "/resources/bravik1", error)) << error;
        vh::definecore::DefineProgram program;
        program.strings = &g_bravik1StringTable;
        program.product = &product_;
        return program;
    }

    static constexpr const char* kExample = VH_SOURCE_DIR "/examples/slope/homogeneous.brv";

    vh::slope::SlopeDefineProduct product_;
};
