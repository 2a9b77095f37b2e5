// File/Import of another product's mesh: sections are found by their keywords, but the free text of the
// title block and of the function descriptions is passed over by its length, so a text beginning with a
// keyword starts nothing; what the product does with materials and the analysis it says through hooks.
#include "definecore/mesh/mesh_file_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "testsupport/test_folder.h"

using namespace vh::definecore;

namespace {

// A version 4 file whose title, description and function descriptions begin with the keywords.
const char* const kDescribedMesh =
    " FILEINFO\n"
    " WENDAL 4.23\n"
    " TITLE\n"
    " NODE          99\n"
    " ELEMENT        7\n"
    " 13/12/26\n"
    " 10:00:00\n"
    " ANALYSIS\n"
    "     3     2 +9.8070e+000\n"
    " KFUNCTION      2\n"
    "     1     2 +0.0000e+000 +1.5000e+000\n"
    " NODE           1\n"
    " -1.0000e+001 +1.0000e-006\n"
    " +0.0000e+000 +1.0000e-005\n"
    "     2     1 +0.0000e+000 +1.5000e+000\n"
    " ELEMENT 2\n"
    " +0.0000e+000 +2.0000e-005\n"
    " NODE           4\n"
    "     1 +0.0000e+000 +0.0000e+000\n"
    "     2 +1.0000e+000 +0.0000e+000\n"
    "     3 +1.0000e+000 +1.0000e+000\n"
    "     4 +0.0000e+000 +1.0000e+000\n"
    " ELEMENT        1\n"
    "     1     1     2     3     4     0     0     0     0     3     4 +1.0000e+000\n";

// What one import left behind: its result, the line text that failures print, the filled tables
// and the calls made to the two hooks, in order.
struct Imported {
    int result = 0;
    std::string line;
    ProblemState problem;
    std::vector<int> materials;
    std::vector<vh::framework::MeshAnalysisHead> analyses;
};

// Writes the text to a file in a test folder and imports it with hooks that only record. The hooks
// hold references to got, so they must not be used after this function returns.
Imported Import(const std::string& text) {
    const std::string path = vh::test::MakeTestFolder("mesh_import_") + "/mesh.wnd";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is opened for reading. Binary mode keeps the line ends as written.
    std::ofstream(path, std::ios::binary) << text;
    Imported got;
    MeshImportHooks hooks;
    hooks.addMaterial = [&](ProblemState&, int number) { got.materials.push_back(number); };
    hooks.analysis = [&](ProblemState&, const vh::framework::MeshAnalysisHead& row) {
        got.analyses.push_back(row);
    };
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
    EXPECT_GE(fd, 0);
    {
        // The inner block ends the reader's life before its descriptor is closed below.
        vh::framework::FileReader reader(fd);
        got.result = ImportMeshFile(reader, got.line, got.problem, hooks);
        vh::framework::ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    return got;
}

// Replaces the first occurrence only, so from must be long enough to pick out the intended row.
// Text that does not occur fails the expectation, and replace then throws std::out_of_range, so a
// case that no longer fits the mesh cannot pass unnoticed.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The title holds four lines, two of which look like NODE and ELEMENT headers, and each function
// description looks like one too. If one of them started a section, the counts of 4 nodes and 1
// element would not come out. The element row gives its number, eight node numbers, the material
// 3, the integration order 4 and the thickness.
TEST(MeshFileImportTest, TitleAndFunctionDescriptionsStartNoSection) {
    const Imported got = Import(kDescribedMesh);
    ASSERT_EQ(got.result, 1) << got.line;
    EXPECT_EQ(MeshOf(got.problem.tables).nodes.Count(), 4);
    ASSERT_EQ(MeshOf(got.problem.tables).elements.Count(), 1);
    EXPECT_EQ(MeshOf(got.problem.tables).elements.Slot(1).nodes[3], 4);
    EXPECT_EQ(MeshOf(got.problem.tables).elements.Slot(1).integrationOrder, 4);
    EXPECT_EQ(got.materials, std::vector<int>{3});
    ASSERT_EQ(got.analyses.size(), 1u);
    EXPECT_EQ(got.analyses[0].kind, 3);
    EXPECT_EQ(got.analyses[0].view, 2);
}

TEST(MeshFileImportTest, FilesBeforeDescriptionsAndBrokenFunctionBlocks) {
    // Before version 3 a function block has no description: its point rows follow the header.
    std::string older = Replaced(kDescribedMesh, " FILEINFO\n WENDAL 4.23\n", "");
    // Without the FILEINFO lines the text names no version, and it must then be read as an old
    // file. Both descriptions have to go as well, since the line after a function header is now
    // taken as a point row. The match includes the row that follows, to tie it to the right place.
    older = Replaced(older, " NODE           1\n -1.0000e+001", " -1.0000e+001");
    older = Replaced(older, " ELEMENT 2\n +0.0000e+000 +2.0000e-005", " +0.0000e+000 +2.0000e-005");
    const Imported read = Import(older);
    EXPECT_EQ(read.result, 1) << read.line;
    EXPECT_EQ(MeshOf(read.problem.tables).nodes.Count(), 4);

    struct Case {
        const char* what;
        std::string from, to;
    };
    // Each case makes one change to the mesh that imports cleanly above, so a refusal can only
    // come from that change. In the first, function 3 appears in a section whose header announces
    // 2.
    const std::vector<Case> refused = {
        {"a function numbered past its section's count", "     2     1 +0.0000e+000",
         "     3     1 +0.0000e+000"},
        {"a function header without its point count", "     2     1 +0.0000e+000 +1.5000e+000", "     2"},
        {"a version line that gives no version", " WENDAL 4.23", " WENDAL"},
        {"an element naming a node number no row gave", "     3 +1.0000e+000 +1.0000e+000\n", ""},
        {"an element without its first corner", "     1     1     2     3     4     0",
         "     1     0     2     3     4     0"},
        {"a title block cut short", " TITLE\n NODE          99\n ELEMENT        7\n 13/12/26\n 10:00:00\n",
         " TITLE\n"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Import(Replaced(kDescribedMesh, c.from, c.to)).result, 0);
    }
}

}  // namespace
