// The transport CONTOUR drawing file: one file for each display kind, its view line of nineteen
// one-digit places with the flux-label kind among them, its particle shading, and a file read back
// written again to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "contourcore/drawingfile/result_drawing_file.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "framework/core/data_file_path.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"
#include "transport/contour/transport_contour_traits.h"

extern const vh::StringTable g_mirren3StringTable;

using namespace vh::contourcore;
using namespace vh::transport;

namespace {

class TransportDrawingFile : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_mirren3StringTable);
        folder_ = vh::test::MakeTestFolder("transport_drawing_");
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages.push_back(text);
                return vh::DefaultMessageBoxAnswer(style);
            });
        SetResultProductTraits(&traits);
        ASSERT_EQ(ResetResultProblem(0, 0), 1);
        vh::framework::SetDataFilePath(folder_ + "/site.mrn");
    }
    void TearDown() override {
        SetResultProductTraits(nullptr);
        vh::SetMessageBoxHandler(previous_);
        unsetenv("XDG_CONFIG_HOME");
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(folder_);
    }

    TransportContourTraits traits;
    std::string folder_;
    std::vector<std::string> messages;

  private:
    vh::MessageBoxHandler previous_;
};

TEST_F(TransportDrawingFile, TheParticleDisplaysFileKeepsItsShadingAndReadsBackToTheSameBytes) {
    TransportDisplay& display = traits.Display();
    display.kind = TransportDisplayKind::Particle;
    for (int p = 1; p <= 10; ++p) display.shadingRegions.push_back({p, p + 1});
    display.shadingColour = 0x00804020;
    std::int32_t* flags = g_resultSettings.viewFlags;
    flags[kTransportViewFluxLabelKind] = 3;
    flags[kTransportViewParticlePaths] = 1;
    flags[kTransportViewParticleShading] = 0;
    ASSERT_EQ(SaveResultDrawingFile(), 1);
    const std::string saved = vh::test::ReadWholeFile(folder_ + "/site.mr4");
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/site.mr3"));
    EXPECT_NE(saved.find("PARTICLESHADING    10    32    64   128\r\n    1     2\r\n"), std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("FLOWPATH"), std::string::npos);
    // Nodes ... material colours, then the flux-label kind in place twelve, then the particle shading's
    // flag in place sixteen.
    const std::size_t view = saved.find("VIEW\r\n");
    ASSERT_NE(view, std::string::npos);
    const std::string line = saved.substr(view + 6, saved.find("\r\n", view + 6) - view - 6);
    ASSERT_EQ(line.size(), 37u) << line;
    EXPECT_EQ(line[2 * 3], '1');   // particle paths
    EXPECT_EQ(line[2 * 11], '3');  // the flux-label kind
    EXPECT_EQ(line[2 * 15], '0');  // particle shading

    display.shadingRegions.clear();
    flags[kTransportViewFluxLabelKind] = 0;
    ASSERT_EQ(LoadResultDrawingFile(), 1) << (messages.empty() ? "" : messages.front());
    EXPECT_EQ(display.shadingRegions.size(), 10u);
    EXPECT_EQ(display.shadingColour, 0x00804020u);
    EXPECT_EQ(flags[kTransportViewFluxLabelKind], 3);
    ASSERT_EQ(SaveResultDrawingFile(), 1);
    EXPECT_EQ(vh::test::ReadWholeFile(folder_ + "/site.mr4"), saved);

    // The concentration display keeps its own file beside it.
    display.kind = TransportDisplayKind::Concentration;
    ASSERT_EQ(SaveResultDrawingFile(), 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/site.mr3"));
    EXPECT_EQ(vh::test::ReadWholeFile(folder_ + "/site.mr4"), saved);
}

// Particle shading, material colours and contour shading each hide the others when shown; the particle
// items are the particle display's, the flux sections the concentration display's.
TEST_F(TransportDrawingFile, TheShadingsExcludeOneAnotherAndEachDisplayOffersItsOwnItems) {
    std::int32_t* flags = g_resultSettings.viewFlags;
    flags[kResultViewMaterialColours] = 1;
    flags[kResultViewContourShading] = 1;
    flags[kTransportViewParticleShading] = 0;
    traits.RouteViewCommand(kCmdViewParticleShading);
    EXPECT_EQ(flags[kTransportViewParticleShading], 1);
    EXPECT_EQ(flags[kResultViewMaterialColours], 0);
    EXPECT_EQ(flags[kResultViewContourShading], 0);
    traits.RouteViewCommand(kCmdViewMaterialColours);
    EXPECT_EQ(flags[kResultViewMaterialColours], 1);
    EXPECT_EQ(flags[kTransportViewParticleShading], 0);

    bool enabled = false, checked = false;
    traits.Display().kind = TransportDisplayKind::Concentration;
    traits.GetCommandState(kCmdViewParticlePaths, enabled, checked);
    EXPECT_FALSE(enabled);
    traits.GetCommandState(kCmdViewFluxSections, enabled, checked);
    EXPECT_TRUE(enabled);
    traits.Display().kind = TransportDisplayKind::Particle;
    traits.GetCommandState(kCmdViewParticlePaths, enabled, checked);
    EXPECT_TRUE(enabled);
    traits.GetCommandState(kCmdViewFluxSections, enabled, checked);
    EXPECT_FALSE(enabled);
}

// A node's rows: x, y and z, then every graph quantity of the display (26 rows for the concentration
// display, 12 for the particle display).
TEST_F(TransportDrawingFile, NodeInformationListsTheCoordinatesAndEveryQuantityOfTheDisplay) {
    ResultProblem& p = g_resultProblem;
    p.nodes = {ResultNode{1, 2.5f, -1.0f, 7.5f}};
    p.nodes[0].primaryValue = 0.25f;
    FieldOf(p).nodeValues.resize(1);
    FieldOf(p).nodeValues[0].values[kNodeDispersionXY] = 3e-6f;
    FieldOf(p).nodeValues[0].values[kNodeTotalHead] = 12.0f;
    const std::vector<std::string> rows = traits.NodeInformationRows(0);
    ASSERT_EQ(rows.size(), 26u);
    EXPECT_EQ(rows[2].substr(rows[2].find('\t')), "\t7.5000e+000");
    EXPECT_EQ(rows[3].substr(rows[3].find('\t')), "\t2.5000e-001");
    EXPECT_EQ(rows[25].substr(rows[25].find('\t')), "\t3.0000e-006");
    traits.Display().kind = TransportDisplayKind::Particle;
    const std::vector<std::string> particle = traits.NodeInformationRows(0);
    ASSERT_EQ(particle.size(), 12u);
    EXPECT_EQ(particle[3].substr(particle[3].find('\t')), "\t1.2000e+001");
}

// A particle run of a data file older than the particles' own rows cannot be shown: the message names the
// suite's own transport programs to bring the file up to date with.
TEST_F(TransportDrawingFile, AnOldDataFilesParticleDisplayIsRefusedNamingTheSuitesPrograms) {
    traits.Display().kind = TransportDisplayKind::Particle;
    traits.Display().version = 2.5f;
    g_resultProblem.steps = {{folder_ + "/site.p01", 0, 1}};
    EXPECT_EQ(traits.ProblemLoader()->LoadSelectedSteps(g_resultProblem), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Mirren DEFINE"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("Mirren SOLVE"), std::string::npos) << messages[0];
}

}  // namespace
