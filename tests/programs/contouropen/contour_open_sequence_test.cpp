// Wendal CONTOUR and Bravik CONTOUR open through the one open sequence with their own hooks. Where the two
// programs differ they keep their own ways: how an unreadable data file is named, and whether the problem is
// emptied before the message. Both tell of a missing DEFINE drawing only of a problem they could read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "contourcore/product/result_product.h"
#include "contourcore/reset/result_reset.h"
#include "framework/core/data_file_path.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "seepage/contour/seepage_contour_traits.h"
#include "slope/contour/shell/slope_contour_traits.h"
#include "testsupport/test_folder.h"

extern const vh::StringTable g_wendal3StringTable;
extern const vh::StringTable g_bravik3StringTable;

using namespace vh::contourcore;
using namespace vh::framework;

namespace {

namespace fs = std::filesystem;

enum class Program { Wendal3, Bravik3 };

// A message as the user reads it, and whether the problem had already been emptied when it showed.
struct Told {
    std::string text;
    bool emptied;
    bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out) {
    *out << '"' << told.text << '"' << (told.emptied ? " (emptied)" : "");
}

class ContourOpenSequence : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("contour_open_");
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
        vh::SetProfileApplication("Contour Open Test");
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                told_.push_back({text, g_dataFilePath.empty()});
                return vh::DefaultMessageBoxAnswer(style);
            });
    }
    void TearDown() override {
        ResetResultProblem(1, 0);
        SetResultProductTraits(nullptr);
        vh::SetMessageBoxHandler(previous_);
        unsetenv("XDG_CONFIG_HOME");
        vh::SetActiveStringTable(nullptr);
        fs::remove_all(folder_);
    }

    // The program's string table and traits installed and its problem reset, as at its start.
    void Start(Program program) {
        const bool seepage = program == Program::Wendal3;
        vh::SetActiveStringTable(seepage ? &g_wendal3StringTable : &g_bravik3StringTable);
        SetResultProductTraits(seepage ? static_cast<ResultProductTraits*>(&seepage_)
                                       : static_cast<ResultProductTraits*>(&slope_));
        ASSERT_EQ(ResetResultProblem(0, 0), 1);
    }

    // Opens the data file as the shell does once the steps to view are chosen (none here: the field
    // program's choice reads the data file itself, which would fail first).
    int Open(const std::string& dataPath) {
        SetDataFilePath(dataPath);
        told_.clear();
        ResultProblemOpening* opening = ActiveResultProductTraits().ProblemOpening();
        return opening ? opening->OpenProblem(g_resultProblem, true) : -2;
    }

    std::string folder_;
    std::vector<Told> told_;

  private:
    vh::MessageBoxHandler previous_;
    vh::seepage::SeepageContourTraits seepage_;
    vh::slope::SlopeContourTraits slope_;
};

// A DEFINE drawing file of the program: its page, scale, view and axis sections alone, whose reading
// says nothing.
void WriteDefineDrawing(Program program, const std::string& path) {
    const std::string fixture =
        std::string(VH_FIXTURES) +
        (program == Program::Wendal3 ? "/seepage_open/strip.wn2" : "/slope_contour/define_drawing.br2");
    std::ifstream in(fixture, std::ios::binary);
    std::ofstream out(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line) && line.rfind("TEXT", 0) != 0) out << line << '\n';
}

// Each row is one situation opened by both programs; {path} and {name} stand for the data file's path
// and its name.
TEST_F(ContourOpenSequence, EachProgramKeepsItsOwnMessagesWhereTheyDiffer) {
    const std::string unreadable = "Cannot read file.  Line:\nNOT A DATA FILE\n";
    struct Case {
        const char* what;
        Program program;
        bool dataFile;    // one that is not a data file; none at all when false
        bool defineFile;  // the DEFINE drawing file beside it
        std::vector<Told> told;
    };
    const Case cases[] = {
        // The field programs name the data file by its path, emptying the problem once the user has been
        // told.
        {"Wendal3, unreadable data file, no DEFINE drawing",
         Program::Wendal3,
         true,
         false,
         {{unreadable + "{path}", false}}},
        {"Wendal3, no data file, no DEFINE drawing",
         Program::Wendal3,
         false,
         false,
         {{"Cannot open file.\n{path}", false}}},
        {"Wendal3, unreadable data file beside its DEFINE drawing",
         Program::Wendal3,
         true,
         true,
         {{unreadable + "{path}", false}}},
        // The slope program names an unreadable data file by its name alone, and empties the problem
        // before the message.
        {"Bravik3, unreadable data file, no DEFINE drawing",
         Program::Bravik3,
         true,
         false,
         {{unreadable + "{name}", true}}},
        {"Bravik3, no data file, no DEFINE drawing",
         Program::Bravik3,
         false,
         false,
         {{"Cannot open file.\n{path}", true}}},
        {"Bravik3, unreadable data file beside its DEFINE drawing",
         Program::Bravik3,
         true,
         true,
         {{unreadable + "{name}", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.program);
        const bool seepage = c.program == Program::Wendal3;
        const std::string name = seepage ? "problem.wnd" : "problem.brv";
        const std::string path = folder_ + "/" + name;
        fs::remove(path);
        fs::remove(folder_ + (seepage ? "/problem.wn2" : "/problem.br2"));
        if (c.dataFile) std::ofstream(path, std::ios::binary) << "NOT A DATA FILE\r\n";
        if (c.defineFile)
            WriteDefineDrawing(c.program, folder_ + (seepage ? "/problem.wn2" : "/problem.br2"));
        EXPECT_EQ(Open(path), 0);
        std::vector<Told> expected = c.told;
        for (Told& told : expected) {
            for (const auto& [mark, with] :
                 {std::pair<std::string, std::string>{"{path}", path}, {"{name}", name}}) {
                const std::size_t at = told.text.find(mark);
                if (at != std::string::npos) told.text.replace(at, mark.size(), with);
            }
        }
        EXPECT_EQ(told_, expected);
        // Either way nothing of the problem stays, not even its name.
        EXPECT_EQ(g_dataFilePath, "");
    }
}

}  // namespace
