/*
 * Checks how weight and slant become a style name, and how one chosen font is spread over a list
 * of labels. Neither test uses the dialog fixture.
 */
#include "framework/zoomdialogs/font_helpers.h"

#include "dialog_test_support.h"

using namespace vh::framework;

namespace {

// Weight 0 reads as Regular and 600 already as Bold, so the step to Bold lies above 400 and no
// higher than 600.
TEST(FontStyleName, WeightAndSlant) {
    vh::SetActiveStringTable(&zoomdialogs_test::kTable);
    struct Case {
        int weight;
        bool italic;
        const char* name;
    } cases[] = {{400, false, "Regular"},    {700, false, "Bold"},  {400, true, "Italic"},
                 {700, true, "Bold Italic"}, {0, false, "Regular"}, {600, false, "Bold"}};
    for (const auto& c : cases) {
        vh::LogFont font;
        font.weight = c.weight;
        font.italic = c.italic;
        EXPECT_EQ(GetFontStyleName(font), c.name) << c.weight << c.italic;
    }
    // The active table is a global pointer, so it is cleared before other tests in the process
    // run.
    vh::SetActiveStringTable(nullptr);
}

// Number 0 marks a free slot, which SetFontOfAllTexts must skip.
struct Label {
    int number;
    vh::LogFont font;
};

TEST(FontOfAllTexts, KeepsEachLabelsSizeAndAngle) {
    vh::LogFont vertical;
    vertical.height = 35;
    vertical.width = 7;
    vertical.escapement = -900;
    vertical.orientation = -900;
    vertical.faceName = "Arial";
    std::vector<Label> labels = {{1, vertical}, {0, vertical}};
    vh::LogFont chosen;
    chosen.height = 99;
    chosen.weight = FW_BOLD;
    chosen.italic = 1;
    chosen.faceName = "Times New Roman";
    SetFontOfAllTexts(labels, chosen);
    EXPECT_EQ(labels[0].font.faceName, "Times New Roman");
    EXPECT_EQ(labels[0].font.weight, FW_BOLD);
    EXPECT_EQ(labels[0].font.height, 35);
    EXPECT_EQ(labels[0].font.escapement, -900);
    EXPECT_EQ(labels[0].font.orientation, -900);
    EXPECT_EQ(labels[1].font.faceName, "Arial");  // a free slot is left alone
}

}  // namespace
