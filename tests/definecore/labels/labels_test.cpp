// The drawing's custom captions and the project label built from them.
#include <gtest/gtest.h>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/data_file_path.h"
#include "framework/labels/custom_label_strings.h"
#include "framework/labels/project_label.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

// A const object has internal linkage by default in C++, so extern is needed here to refer to the
// shared table. The declaration must stay outside the unnamed namespace.
extern const vh::StringTable g_wendal1StringTable;

using namespace vh::definecore;

namespace {

class LabelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal1StringTable);
        // The index in this list is one less than the position written in a section line: ids[60]
        // is saved as position 61. A 0 marks a position without a caption, and 82 entries make 82
        // the last valid position.
        std::vector<unsigned> ids(82, 0);
        ids[59] = 1798;
        ids[60] = 1799;
        ids[61] = 1800;
        ids[70] = 1900;
        strings.SetCustomisableIds(ids);
        // The global gets its own copy, so later changes to strings do not reach the project
        // label; the label test changes the global directly.
        g_customLabelStrings = strings;
        g_problem.project = ProjectIdentification{"Dam A", "Two zones", "26/12/13", "14:05"};
        SetDataFilePath("");
    }
    void TearDown() override {
        g_customLabelStrings = CustomLabelStrings{};
        vh::SetActiveStringTable(nullptr);
    }
    CustomLabelStrings strings;
};

// GetLabel answers 1 for a custom caption, 2 for one from the string table and 0, with empty text,
// for an unknown id.
TEST_F(LabelsTest, ACaptionSetBackToTheStringTableIsForgotten) {
    std::string text;
    EXPECT_EQ(strings.GetLabel(1799, text), 2);
    EXPECT_EQ(text, "Comments");
    strings.SetLabel(1799, "Notes");
    strings.SetLabel(1900, " = ");
    EXPECT_EQ(strings.GetLabel(1799, text), 1);
    EXPECT_EQ(strings.FormatSection(), "   61,Notes\r\n   71, = \r\n");
    strings.SetLabel(1799, "Comments");
    EXPECT_EQ(strings.FormatSection(), "   71, = \r\n");
    EXPECT_EQ(strings.GetLabel(4242, text), 0);
    EXPECT_EQ(text, "");
}

TEST_F(LabelsTest, SectionLinesByPosition) {
    struct Case {
        const char* line;
        int result;
    };
    // A result of 1 means the line was accepted, 0 that it was passed over and -1 that it is
    // wrong. Only the first comma separates, so a caption may contain commas. Position 11 is
    // accepted but has no id, so it leaves nothing to be saved.
    const Case cases[] = {
        {"   61,Notes, more", 1}, {"   11,no label here", 1}, {"    0,ignored", 0}, {"   -3,ignored", 0},
        {"   83,beyond", -1},     {"   61 no comma", -1},     {"no position", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(strings.ParseLine(c.line), c.result) << c.line;
    EXPECT_EQ(strings.FormatSection(), "   61,Notes, more\r\n");
}

TEST_F(LabelsTest, TheProjectLabelShowsItsChosenFieldsWithTheDrawingsCaptions) {
    ProjectLabel label;
    EXPECT_EQ(label.GetSaveText(), "   -1");
    EXPECT_EQ(label.GetKind(), kProjectLabelKind);
    // The mask is a sum of bits: 1 for the description, 2 for the comments and 4 for the file
    // name, so 5 leaves out the comments. The default of -1 has every bit set.
    label.setIncludeMask(5);
    EXPECT_EQ(label.GetText(), "Description: Dam A\r\nFile Name: (untitled)");
    label.setIncludeMask(0);
    EXPECT_EQ(label.GetText(), "");

    // An empty caption shows its value without a separator.
    g_customLabelStrings.SetLabel(1798, "");
    g_customLabelStrings.SetLabel(1900, " = ");
    SetDataFilePath("/work/dam.wnd");
    ProjectLabel read("    7");
    EXPECT_EQ(read.includeMask(), 7);
    EXPECT_EQ(read.GetText(), "Dam A\r\nComments = Two zones\r\nFile Name = dam.wnd");
    EXPECT_EQ(read.Clone()->GetSaveText(), "    7");
}

}  // namespace
