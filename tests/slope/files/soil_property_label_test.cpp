// The soil-property label: its saved form, the text it builds from the problem, and which rows its include
// mask governs.
#include "slope/files/soil_property_label.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/labels/custom_label_strings.h"
#include "framework/sketchtext/text_label.h"
#include "tests/slope/files/slope_file_test_support.h"

namespace vh::slope {
namespace {

using vh::framework::g_customLabelStrings;

SlopeProblem* g_problem = nullptr;

class SoilPropertyLabelTest : public test::SlopeFileTest {
  protected:
    void SetUp() override {
        test::SlopeFileTest::SetUp();
        problem = test::NewProblem();
        problem.settings.poreOption = PorePressureOption::None;
        SlopeSoilRecord soil;
        soil.number = 1;
        soil.name = "Clay";
        soil.unitWeight = 18;
        soil.unitWeightDeviation = 0.5f;
        soil.parameters[0] = 5;
        soil.parameters[1] = 30;
        problem.soils.Append(soil);
        g_problem = &problem;
        program = std::make_shared<SoilLabelProgram>();
        program->problem = []() -> const SlopeProblem& { return *g_problem; };
        g_customLabelStrings.Clear();
    }
    void TearDown() override {
        g_customLabelStrings.Clear();
        g_problem = nullptr;
        test::SlopeFileTest::TearDown();
    }

    SlopeProblem problem;
    std::shared_ptr<SoilLabelProgram> program;
};

TEST_F(SoilPropertyLabelTest, SavesSoilMaskAndDeviationsAsTheDrawingFileHoldsThem) {
    struct Case {
        int soil;
        std::uint64_t mask;
        bool show;
        bool probabilistic;
        const char* text;
    };
    const Case cases[] = {
        {2, ~std::uint64_t{0}, false, false, "    2    -1     0"},
        {1, ~std::uint64_t{0x120}, true, true, "    1  -289     1"},
        // A deterministic problem shows no deviations, whatever the label was told.
        {1, ~std::uint64_t{0x120}, true, false, "    1  -289     0"},
        {3, 0x7FFFFFFFFFFFFFFF, false, true, "    3 9223372036854775807     0"},
        {12, 0x3F, false, false, "   12    63     0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        problem.settings.probabilistic = c.probabilistic ? 1 : 0;
        SoilPropertyLabel label(program);
        label.setSoil(c.soil);
        label.setIncludeMask(c.mask);
        label.SetShowsDeviations(c.show);
        EXPECT_EQ(label.GetSaveText(), c.text);
        SoilPropertyLabel read(program, c.text);
        EXPECT_EQ(read.soil(), c.soil);
        EXPECT_EQ(read.includeMask(), c.mask);
        EXPECT_EQ(read.GetSaveText(), c.text);
    }
    // A text without a soil keeps the label without one, every row included.
    SoilPropertyLabel none(program);
    EXPECT_EQ(none.ParseSaveText(""), 0);
    EXPECT_EQ(none.ParseSaveText("    0    -1     0"), 0);
    EXPECT_EQ(none.soil(), 0);
    EXPECT_EQ(none.includeMask(), ~std::uint64_t{0});
    EXPECT_EQ(none.GetText(), "");
}

// A label, and every copy of it, reads the problem of the program it was made for, also once another program
// has made labels of its own.
TEST_F(SoilPropertyLabelTest, ALabelKeepsTheProgramItWasMadeFor) {
    static SlopeProblem other;
    other = test::NewProblem();
    other.settings.poreOption = PorePressureOption::None;
    SlopeSoilRecord sand;
    sand.number = 1;
    sand.name = "Sand";
    other.soils.Append(sand);
    auto otherProgram = std::make_shared<SoilLabelProgram>();
    otherProgram->problem = []() -> const SlopeProblem& { return other; };

    SoilPropertyLabel clay(program, "    1    -1     0");
    SoilPropertyLabel fromOther(otherProgram, "    1    -1     0");
    const auto copy = clay.Clone();
    const auto description = [](const vh::framework::LabelObject& label) {
        unsigned id = 0;
        std::string caption, value;
        dynamic_cast<const SoilPropertyLabel&>(label).GetField(2, id, caption, value);
        return value;
    };
    EXPECT_EQ(description(clay), "Clay");
    EXPECT_EQ(description(*copy), "Clay");
    EXPECT_EQ(description(fromOther), "Sand");
}

TEST_F(SoilPropertyLabelTest, TextListsTheIncludedRowsUnderTheUsersCaptions) {
    SoilPropertyLabel label(program);
    label.setSoil(1);
    EXPECT_EQ(label.GetText(),
              "Soil: 1\r\nDescription: Clay\r\nSoil Model: Mohr-Coulomb\r\nUnit Weight: 18\r\nCohesion: 5\r\n"
              "Phi: 30\r\nPore-Air Pressure: 0");
    // Leaving out Phi by its row; renaming Cohesion and the separator changes every soil label.
    label.SetFieldIncluded(6, false);
    EXPECT_EQ(label.includeMask(), ~(std::uint64_t{1} << (kSoilKeyPhi - 1)));
    g_customLabelStrings.SetLabel(515, "c'");
    g_customLabelStrings.SetLabel(3600, " = ");
    EXPECT_EQ(label.GetText(),
              "Soil = 1\r\nDescription = Clay\r\nSoil Model = Mohr-Coulomb\r\nUnit Weight = 18\r\nc' = 5\r\n"
              "Pore-Air Pressure = 0");
    // The same key hides Phi 1 of a bilinear soil: the mask follows the field, not the row.
    problem.soils.Slot(1).model = StrengthModel::Bilinear;
    EXPECT_EQ(label.GetText().find("Phi 1"), std::string::npos) << label.GetText();
    EXPECT_NE(label.GetText().find("Phi 2 = 0"), std::string::npos) << label.GetText();

    // A probabilistic problem shows deviations when the label does.
    problem.soils.Slot(1).model = StrengthModel::MohrCoulomb;
    problem.settings.probabilistic = 1;
    label.SetShowsDeviations(true);
    EXPECT_NE(label.GetText().find("Unit Weight = 18 (SD=0.5)"), std::string::npos) << label.GetText();
    // A soil the table no longer has leaves the label empty.
    label.setSoil(2);
    EXPECT_EQ(label.GetText(), "");
}

TEST_F(SoilPropertyLabelTest, RowsPastTheModelsKeysCannotBeShown) {
    SoilPropertyLabel label(program);
    label.setSoil(1);
    // Under piezometric lines with Ru added, the pore-air pressure is the third pore row: no key is left.
    problem.settings.poreOption = PorePressureOption::PiezometricLines;
    problem.soils.Slot(1).ruIncluded = 1;
    const int poreAir = 9;
    unsigned id = 0;
    std::string caption, value;
    ASSERT_EQ(label.GetField(poreAir, id, caption, value), 1);
    EXPECT_EQ(caption, "Pore-Air Pressure");
    EXPECT_FALSE(label.IsFieldIncluded(poreAir));
    label.SetFieldIncluded(poreAir, true);
    EXPECT_FALSE(label.IsFieldIncluded(poreAir));
    EXPECT_EQ(label.includeMask(), ~std::uint64_t{0});
    EXPECT_EQ(label.GetText().find("Pore-Air"), std::string::npos);

    // Bedrock without pore pressures: its fourth row is the pore-air pressure, under the first pore key.
    problem.settings.poreOption = PorePressureOption::None;
    problem.soils.Slot(1).model = StrengthModel::Bedrock;
    label.SetFieldIncluded(4, false);
    EXPECT_EQ(label.includeMask(), ~(std::uint64_t{1} << (kSoilKeyFirstPoreRow - 1)));
    EXPECT_EQ(label.GetText(), "Soil: 1\r\nDescription: Clay\r\nSoil Model: Bedrock");

    // A copy keeps the soil, the mask and the deviations.
    label.SetShowsDeviations(true);
    const auto copy = label.Clone();
    auto* same = dynamic_cast<SoilPropertyLabel*>(copy.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->soil(), 1);
    EXPECT_EQ(same->includeMask(), label.includeMask());
    EXPECT_TRUE(same->ShowsDeviations());
}

// A click of Sketch Text chooses the soil under it before a second click, on that soil or away from any,
// places the label; the cursor says which a click does.
TEST_F(SoilPropertyLabelTest, AClickChoosesASoilBeforeOnePlacesTheLabel) {
    static int told = -1;
    program->soilAt = [](double x, double) { return x < 0 ? -1 : 0; };
    program->tellPage = [](int index) { told = index; };
    vh::framework::ResetTextLabels();
    SoilPropertyLabel label(program);
    vh::Rect rect;
    EXPECT_EQ(label.CursorAt(-5, 0), 0);
    EXPECT_EQ(label.PlaceAt(-5, 0, &rect), 1);
    EXPECT_EQ(vh::framework::g_textLabels.Count(), 0);
    EXPECT_EQ(label.CursorAt(5, 0), program->chooseCursor);
    EXPECT_EQ(label.PlaceAt(5, 0, &rect), 1);
    EXPECT_EQ(label.soil(), 1);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(vh::framework::g_textLabels.Count(), 0);
    EXPECT_EQ(label.CursorAt(5, 0), 0);
    EXPECT_EQ(label.PlaceAt(5, 0, &rect), 1);
    EXPECT_EQ(label.PlaceAt(-5, 0, &rect), 1);
    ASSERT_EQ(vh::framework::g_textLabels.Count(), 2);
    EXPECT_EQ(vh::framework::g_textLabels.Slot(2).kind, kSoilPropertyLabelKind);
    vh::framework::ResetTextLabels();
}

}  // namespace
}  // namespace vh::slope
