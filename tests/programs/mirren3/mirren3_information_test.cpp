// View / Mass Accumulation and View / Particle Information of Mirren CONTOUR played on the headless
// interface over the plume's last step and the tracks' third: the system mass at once, the masses of the
// elements clicked or dragged around summed as the mass file gave them, a press without Ctrl starting
// anew; the path point nearest a click listed under its particle; and the help topics of both.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/nodegraph/draw_graph_dialog.h"
#include "contourcore/nodegraph/graph_data_builders.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/viewdialogs/draw_contours_dialog.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/program_start.h"
#include "platform/base/format.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_help.h"
#include "tests/programs/mirren3/mirren3_session.h"
#include "transport/contour/transport_step_results.h"

namespace fs = std::filesystem;

namespace {

constexpr int kInfoTitle = 640;
constexpr int kInfoList = 691;

class Mirren3Information : public Mirren3Session {
  protected:
    void SetUp() override {
        Mirren3Session::SetUp();
        for (const auto& entry : fs::directory_iterator(VH_FIXTURES "/transport/contour"))
            fs::copy_file(entry.path(), folder_ + "/" + entry.path().filename().string());
    }

    static std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        auto* dialog = static_cast<vh::Dialog*>(vh::framework::g_modelessDialog);
        if (!dialog) return rows;
        const vh::Control* list = vh::GetDlgItem(dialog, kInfoList);
        for (int i = 0; i < list->Count(); ++i) rows.push_back(list->RowText(i));
        return rows;
    }
    static std::string Title() {
        auto* dialog = static_cast<vh::Dialog*>(vh::framework::g_modelessDialog);
        return dialog ? vh::GetDlgItemText(dialog, kInfoTitle) : std::string();
    }
    static std::string Row(const char* label, double value) {
        return std::string(label) + "\t" + vh::Format("%11.4e", value);
    }
};

TEST_F(Mirren3Information, MassAccumulationSumsTheElementsClickedOrDraggedAround) {
    for (const char* gone : {"plume.cin", "plume.c01", "plume.c02"}) fs::remove(folder_ + "/" + gone);
    Start(
        "command 140\n"
        "mouse press 1 1\nmouse release 1 1\n"         // element 1
        "mouse press 5 1\nmouse release 5 1\n"         // element 3 in place of it
        "mouse press -1 -1\nmouse release 4.5 2.5\n",  // elements 1 and 2
        folder_ + "/plume.mrn");
    const vh::transport::TransportDisplay& display = Traits().Display();
    ASSERT_EQ(display.elementMasses.size(), 18u) << log_.str();
    // The open shows the step by its concentrations; the mass file is read when the masses are first asked
    // for.
    EXPECT_EQ(display.systemMass[0], 0.0f);
    std::vector<std::string> system;
    const auto sums = [&](std::vector<int> elements) {
        std::vector<std::string> rows = system;
        double total = 0, fluid = 0, solid = 0;
        for (int e : elements) {
            total += display.elementMasses[static_cast<std::size_t>(e)].total;
            fluid += display.elementMasses[static_cast<std::size_t>(e)].fluid;
            solid += display.elementMasses[static_cast<std::size_t>(e)].solid;
        }
        rows.push_back("In " + std::to_string(elements.size()) + " Selected Elements:");
        rows.push_back(Row("     Total Mass", total));
        rows.push_back(Row("     Mass in Fluids", fluid));
        rows.push_back(Row("     Mass on Solids", solid));
        return rows;
    };

    Step();
    EXPECT_EQ(vh::framework::g_currentMode, vh::transport::kModeMassAccumulation);
    EXPECT_NE(display.systemMass[0], 0.0f);
    system = {Row("Total System Mass", display.systemMass[0]),
              Row("System Mass in Fluids", display.systemMass[1]),
              Row("System Mass on Solids", display.systemMass[2])};
    EXPECT_EQ(Rows(), system);
    EXPECT_EQ(Title().rfind("Mass Accumulation", 0), 0u) << Title();
    Step();
    Step();
    EXPECT_EQ(Rows(), sums({0}));
    Step();
    Step();
    EXPECT_EQ(Rows(), sums({2}));
    Step();
    Step();
    EXPECT_EQ(Rows(), sums({0, 1}));
    EXPECT_NE(display.elementMasses[0].total, 0.0f);  // the sums are of the mass file's values
    // The two chosen are hatched, inverted, over the drawing.
    vh::RecordingDc dc;
    Traits().DrawProblem(dc, vh::Rect{-1000000, -1000000, 1000000, 1000000}, 1);
    const std::vector<vh::DrawCall> calls = dc.Calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const vh::DrawCall& c) {
                                return c.op == vh::DrawOp::Polygon && c.state.brush.style == BS_HATCHED &&
                                       c.state.brush.hatch == HS_BDIAGONAL && c.state.rop2 == R2_NOT;
                            }),
              2);

    EXPECT_EQ(Traits().GetCommandHelpContext(140), 31408);
    EXPECT_EQ(Traits().GetCommandHelpContext(141), 31405);
}

// The open shows a step by its concentrations; a graph of the shown step reads the file of its quantity
// then, and shows that file's values rather than the zeros of a file not read.
TEST_F(Mirren3Information, AGraphOfTheShownStepReadsTheFileItsQuantityNeeds) {
    using namespace vh::contourcore;
    for (const char* gone : {"plume.cin", "plume.c01", "plume.c02"}) fs::remove(folder_ + "/" + gone);
    Start("", folder_ + "/plume.mrn");
    RunAll();
    const ResultProblem& problem = g_resultProblem;
    ASSERT_EQ(FieldOf(problem).loadedStep, 0) << log_.str();
    EXPECT_EQ(FieldOf(problem).stepFilesRead, vh::transport::kStepConcentrationFile);

    constexpr int kXVelocity = 16;
    g_resultSettings.graph.quantity = kXVelocity;
    g_resultSettings.graph.versus = kVersusX;
    g_resultSettings.graph.viewAllDataOnly = 0;
    g_graphData.steps = {0};
    g_graphData.nodes = {1, 2};
    ASSERT_EQ(BuildGraphVsDistance(nullptr), 1) << log_.str();
    EXPECT_NE(FieldOf(problem).stepFilesRead & vh::transport::kStepDispersionFile, 0);
    for (int row = 0; row < 2; ++row) {
        const std::int32_t node = g_graphData.nodes[static_cast<std::size_t>(row)];
        const float velocity = FieldOf(problem)
                                   .nodeValues[static_cast<std::size_t>(node - 1)]
                                   .values[vh::transport::kNodeVelocityX];
        EXPECT_NE(velocity, 0.0f) << node;
        EXPECT_FLOAT_EQ(static_cast<float>(g_graphData.ValueAt(row, 0)), velocity) << node;
    }
}

// A file of the shown step read after the open is checked as the open checks it: a damaged one is told of,
// naming the file, and the node shows no rows rather than that file's values as zeros.
TEST_F(Mirren3Information, NodeInformationShowsNoRowsWhenAFileReadLaterIsDamaged) {
    for (const char* gone : {"plume.cin", "plume.c01", "plume.c02"}) fs::remove(folder_ + "/" + gone);
    Start("", folder_ + "/plume.mrn");
    RunAll();
    ASSERT_EQ(FieldOf(vh::contourcore::g_resultProblem).loadedStep, 0) << log_.str();
    ASSERT_EQ(FieldOf(vh::contourcore::g_resultProblem).stepFilesRead, vh::transport::kStepConcentrationFile);
    {
        std::ifstream in(folder_ + "/plume.n03", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string row = "    1    2 +2.157735E+000 +5.000000E-001";
        const std::size_t at = text.find(row);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, row.size(), "    1    2 +2.157735E+000 nan          ");
        std::ofstream(folder_ + "/plume.n03", std::ios::binary) << text;
    }
    log_.str("");
    EXPECT_TRUE(Traits().NodeInformationRows(0).empty());
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u) << log_.str();
    EXPECT_NE(messages[0].find("plume.n03"), std::string::npos) << messages[0];
}

TEST_F(Mirren3Information, ParticleInformationListsThePathPointNearestAClick) {
    Start(
        "select 606 0\nselect 606 3\nclick \"Add ->\"\nclick OK\ncommand 141\n"
        "mouse press 8.5 1.4004\nmouse release 8.5 1.4004\n",
        folder_ + "/tracks.mrn");
    RunAll();
    const vh::transport::TransportDisplay& display = Traits().Display();
    ASSERT_FALSE(display.paths.empty()) << log_.str();
    EXPECT_EQ(vh::framework::g_currentMode, vh::transport::kModeParticleInformation);
    EXPECT_EQ(Title(), "Particle 1");
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 5u) << log_.str();
    EXPECT_EQ(rows[0].rfind("Elapsed Time\t", 0), 0u);
    EXPECT_EQ(rows[1], Row("X-Coordinate", display.paths[0].back().x));
}

// Draw Contours and Draw Graph list the quantities of the display shown: the particle display's nine of its
// particle velocity file, the concentration display's nineteen and twenty-three.
TEST_F(Mirren3Information, TheQuantityListsAreThoseOfTheDisplayShown) {
    struct Case {
        const char* file;
        std::string choose;
        std::size_t contours;
        std::size_t graphs;
        const char* firstContour;
        const char* lastGraph;
    };
    const Case cases[] = {
        {"tracks.mrn", "select 606 0\nselect 606 3\nclick \"Add ->\"\nclick OK\n", 9, 9, "Total Head",
         "Vol. Water Content"},
        {"plume.mrn", "select 606 0\nselect 606 3\nclick \"Add ->\"\nclick OK\n", 19, 23, "Concentration",
         "XY-Dispersive Coef."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::vector<std::string> contours, graphs;
        if (running_) {
            vh::framework::FinishProgram();
            running_ = false;
        }
        Start(c.choose + "command 151\nhelp\nclick 2\ncommand 155\nhelp\n", folder_ + "/" + c.file);
        vh::SetDialogHelpHandler([&](int templateId) {
            vh::Dialog* dialog = vh::TopmostDialog();
            const int combo = templateId == vh::contourcore::IDD_DRAW_CONTOURS ? 2021 : 780;
            std::vector<std::string>& rows = combo == 2021 ? contours : graphs;
            const vh::Control* list = vh::GetDlgItem(dialog, combo);
            for (int i = 0; list && i < list->Count(); ++i) rows.push_back(list->RowText(i));
        });
        RunAll();
        ASSERT_EQ(contours.size(), c.contours) << log_.str();
        ASSERT_EQ(graphs.size(), c.graphs) << log_.str();
        EXPECT_EQ(contours.front(), c.firstContour);
        EXPECT_EQ(graphs.back(), c.lastGraph);
    }
}

// The open tells the files of the shown step it shows the step without, though it reads them only when a
// view asks; a view that asks later reads nothing new and says nothing more.
TEST_F(Mirren3Information, TheOpenTellsTheMissingFilesOfTheShownStepOnce) {
    for (const char* gone : {"plume.cin", "plume.c01", "plume.c02", "plume.b03", "plume.k03"})
        fs::remove(folder_ + "/" + gone);
    Start("", folder_ + "/plume.mrn");
    RunAll();
    ASSERT_EQ(FieldOf(vh::contourcore::g_resultProblem).loadedStep, 0) << log_.str();
    const std::string told =
        "message: Error: The step's results are shown without these files, which were not found:\\n" +
        folder_ + "/plume.b03\\n" + folder_ + "/plume.k03";
    EXPECT_EQ(LogLines(told), 1) << log_.str();
    ASSERT_FALSE(Traits().NodeInformationRows(1).empty());
    EXPECT_EQ(LogLines(told), 1) << log_.str();
}

}  // namespace
