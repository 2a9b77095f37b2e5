// The Draw Particle Shading dialog on the headless interface: its check box steering whether picks go on
// from the last one, and Remove All unshading every band.
#include "transport/contour/particle_shading_dialog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "contourcore/problem/result_problem.h"
#include "platform/base/string_table.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_resources.h"
#include "testsupport/script_backend.h"

extern const vh::StringTable g_mirren3StringTable;

using namespace vh::transport;

namespace {

class ParticleShadingDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_mirren3StringTable);
        vh::StartUi();
        std::string error;
        ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_FIXTURES "/../../resources/mirren3", error)) << error;
        vh::contourcore::g_resultProblem.document.modified = 0;
        for (float y : {0.0f, 1.0f, 2.0f}) display.paths.push_back({{0, y, 0, 0, 0}, {10, y, 5, 10, 2}});
    }
    void TearDown() override {
        CloseParticleShadingDialog();
        vh::contourcore::g_resultProblem.document.modified = 0;
        vh::ShutdownUi();
        vh::SetActiveStringTable(nullptr);
    }

    void Play(const std::string& script) {
        vh::HeadlessBackend* backend = vh::test::InstallScript(script, log);
        while (backend && backend->RunNextStep()) backend->Settle();
        EXPECT_EQ(log.str().find("error:"), std::string::npos) << log.str();
    }

    TransportDisplay display;
    ParticleShadingChoice choice;
    std::ostringstream log;
};

TEST_F(ParticleShadingDialog, ItsCheckBoxStopsPicksGoingOnAndRemoveAllUnshadesEveryBand) {
    display.shadingRegions = {{1, 2}, {2, 3}};
    choice.first = 2;
    OpenParticleShadingDialog(display, choice);
    Play("check 2052 0\n");
    EXPECT_FALSE(choice.continuously);

    // Picking 1 then 3 now leaves none picked: the next pick starts anew.
    choice.first = 0;
    ChooseParticleForShading(display, choice, 1);
    ChooseParticleForShading(display, choice, 3);
    EXPECT_EQ(choice.first, 0);
    ASSERT_EQ(display.shadingRegions.size(), 3u);

    Play("click 2053\n");
    EXPECT_TRUE(display.shadingRegions.empty());
    EXPECT_EQ(vh::contourcore::g_resultProblem.document.modified, 1);

    // With no band left, Remove All changes nothing.
    vh::contourcore::g_resultProblem.document.modified = 0;
    Play("click 2053\n");
    EXPECT_EQ(vh::contourcore::g_resultProblem.document.modified, 0);
}

}  // namespace
