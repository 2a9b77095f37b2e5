// Bravik CONTOUR's View / Point Information and View / Soil Properties as a user runs them on a solved
// example: a click lists the point or the soil, the soil is marked in the view, All Soils lists every
// soil from the top, Print... prints the list, and Done ends the tool.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "contourcore/problem/result_settings.h"
#include "framework/app/mode_state.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/format.h"
#include "platform/ui/control.h"
#include "platform/ui/print_service.h"
#include "slope/contour/shell/slope_information_tool.h"
#include "tests/programs/bravik3/bravik3_session.h"

using namespace vh::framework;
using namespace vh::slope;

namespace {

class Bravik3Information : public Bravik3Solved {
  protected:
    void TearDown() override {
        if (running_) {
            UseScript("command 101\n");
            RunAll();
            Traits().Problem() = SlopeResultProblem{};
        }
        Bravik3Solved::TearDown();
    }
    std::string Log() const { return log_.str(); }
    static std::string Click(double x, double y) {
        const std::string at = vh::Format("%.4f %.4f", x, y);
        return "mouse press " + at + "\nmouse release " + at + "\n";
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        vh::Dialog* dialog = SlopeInformationDialog();
        vh::Control* list = dialog ? dialog->Item(kInfoList) : nullptr;
        for (int i = 0; list && i < list->Count(); ++i) rows.push_back(list->RowText(i));
        return rows;
    }
    std::string Title() const {
        return SlopeInformationDialog() ? vh::GetDlgItemText(SlopeInformationDialog(), kInfoTitle) : "";
    }
};

TEST_F(Bravik3Information, APointClickedListsItsCoordinatesAndLines) {
    Start("", Data("homogeneous"));
    const SlopePointRecord& point = Traits().Problem().data.points.Slot(3);
    UseScript("command 138\n" + Click(point.x, point.y));
    ASSERT_TRUE(Step()) << Log();
    ASSERT_NE(SlopeInformationDialog(), nullptr);
    EXPECT_EQ(SlopeInformationDialog()->Text(), "Point Information");
    EXPECT_FALSE(SlopeInformationDialog()->Item(kInfoAllSoils)->IsVisible());
    // The list opens as wide as the dialog: the same margin on its right as on its left.
    const vh::Control* list = SlopeInformationDialog()->Item(kInfoList);
    EXPECT_EQ(SlopeInformationDialog()->ClientRect().Width() - list->WindowRect().right,
              list->WindowRect().left);
    Step();
    Step();
    EXPECT_EQ(Title(), "Point 3");
    const std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 3u) << Log();
    EXPECT_EQ(rows[0], "X-Coordinate\t50");
    EXPECT_EQ(rows[1], "Y-Coordinate\t35");
    EXPECT_EQ(rows[2], "Soil Line(s)\t1");
    // The point is boxed in the view, the points shown to be picked; another click moves the box.
    const SlopeProblem& data = Traits().Problem().data;
    EXPECT_EQ(MarkedPoint(), 3);
    EXPECT_EQ(data.points.Slot(3).highlight, 1);
    EXPECT_EQ(vh::contourcore::g_resultSettings.viewFlags[kResultPoints], 1);
    const SlopePointRecord& next = data.points.Slot(4);
    UseScript(Click(next.x, next.y));
    RunAll();
    EXPECT_EQ(Title(), "Point 4");
    EXPECT_EQ(MarkedPoint(), 4);
    EXPECT_EQ(data.points.Slot(3).highlight, 0);
    EXPECT_EQ(data.points.Slot(4).highlight, 1);
    vh::SendMessage(SlopeInformationDialog(), WM_COMMAND, IDCANCEL);
    EXPECT_EQ(g_currentMode, kModeNone);
    EXPECT_EQ(SlopeInformationDialog(), nullptr);
    EXPECT_EQ(MarkedPoint(), 0);
    EXPECT_EQ(data.points.Slot(4).highlight, 0);
}

// The soil under a click is found as Bravik DEFINE finds it: below the last soil line, away from it, there
// is none; a click just off the ground line, within the picking radius, takes the line's soil.
TEST_F(Bravik3Information, ASoilIsFoundAsBravikDefineFindsIt) {
    Start("", Data("homogeneous"));
    UseScript("command 139\n" + Click(40, 27));
    while (Step()) {
    }
    ASSERT_NE(SlopeInformationDialog(), nullptr) << Log();
    EXPECT_EQ(MarkedSoil(), 0);
    EXPECT_TRUE(Rows().empty());
    UseScript(Click(40, 30.3));
    RunAll();
    EXPECT_EQ(Title(), "Soil 1");
    EXPECT_EQ(MarkedSoil(), 1);
    vh::SendMessage(SlopeInformationDialog(), WM_COMMAND, IDCANCEL);
}

TEST_F(Bravik3Information, ASoilClickedIsMarkedAndListedAndAllSoilsPrintsToAPdf) {
    Start("", Data("homogeneous"));
    UseScript("command 139\n" + Click(40, 30));
    while (Step()) {
    }
    ASSERT_NE(SlopeInformationDialog(), nullptr) << Log();
    EXPECT_EQ(SlopeInformationDialog()->Text(), "Soil Properties");
    EXPECT_TRUE(SlopeInformationDialog()->Item(kInfoAllSoils)->IsVisible());
    EXPECT_EQ(Title(), "Soil 1");
    EXPECT_EQ(MarkedSoil(), 1);
    // A soil label placed now takes the sketch text's 12 points on the view's 96 pixels an inch.
    EXPECT_EQ(g_currentText.font.height, -16);
    std::vector<std::string> rows = Rows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Silty sand");
    EXPECT_EQ(rows[1], "Soil Model\tMohr-Coulomb");

    vh::SendMessage(SlopeInformationDialog(), WM_COMMAND, kInfoAllSoils);
    EXPECT_EQ(Title(), "All Soils");
    EXPECT_EQ(MarkedSoil(), 0);
    rows = Rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "Soil 1");

    vh::ClearRecordedPrintJobs();
    const std::string pdf = work_ + "/soils.pdf";
    UseScript("answer ok\nfile " + pdf + "\n");
    vh::SendMessage(SlopeInformationDialog(), WM_COMMAND, kInfoPrint);
    ASSERT_EQ(vh::RecordedPrintJobs().size(), 1u) << Log();
    EXPECT_EQ(vh::RecordedPrintJobs()[0].pages.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(pdf)) << Log();

    vh::SendMessage(SlopeInformationDialog(), WM_COMMAND, IDCANCEL);
    EXPECT_EQ(g_currentMode, kModeNone);
}

}  // namespace
