// A mesh taken from another data file is held to the same bounds as the data file's own tables: a record
// numbered far ahead of the records read is refused at its line before the table grows.
#include "seepage/define/datafile/mesh_import.h"

#include <gtest/gtest.h>

#include <string>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "tests/seepage/define/datafile/datafile_test_support.h"

using namespace vh::definecore;
using namespace vh::framework;
using namespace vh::seepage;

namespace {

class MeshImportTest : public SeepageFileTest {
  protected:
    // Imports `text` as a seepage mesh; `line` holds the line a refused file stopped at.
    int Import(const std::string& text, std::string& line) {
        const std::string path = WorkFolder() + "/mesh.wnd";
        WriteWholeFile(path, text);
        const int fd = vh::OpenForReading(path);
        EXPECT_GE(fd, 0);
        int taken;
        {
            FileReader reader(fd);
            taken = ImportMeshFile(reader, line, kSeepageMesh);
            ReleaseFileReader(reader);
        }
        vh::CloseFile(fd);
        return taken;
    }
};

// Three nodes and one triangle on them; the last node carries `lastNode` as its number.
std::string Mesh(const std::string& lastNode) {
    return " ANALYSIS\r\n     1     1\r\n NODE " + lastNode + "\r\n     1 +0.0000e+000 +0.0000e+000\r\n" +
           "     2 +1.0000e+000 +0.0000e+000\r\n " + lastNode + " +0.0000e+000 +1.0000e+000\r\n" +
           " ELEMENT 1\r\n     1     1     2 " + lastNode + "     0     0     0     0     0     1     1 " +
           "+1.0000e+000\r\n";
}

TEST_F(MeshImportTest, RecordNumbersRunAheadOfTheRecordsReadOnlySoFar) {
    std::string line;
    ASSERT_EQ(Import(Mesh("65536"), line), 1) << line;
    EXPECT_EQ(g_nodes.Count(), 65536);
    EXPECT_EQ(g_nodes.Slot(65536).number, 65536);

    StartNewSeepageProblem();
    EXPECT_EQ(Import(Mesh("4194304"), line), 0);
    EXPECT_EQ(line, " 4194304 +0.0000e+000 +1.0000e+000");
    EXPECT_LE(g_nodes.Slots().size(), 2u);
}

// A file the import refuses leaves the problem as it was: one cut off inside its last line or before its
// elements, a coordinate or a thickness that is not a number, an element on a node no row gave. A title
// beginning with a section's keyword starts no section.
TEST_F(MeshImportTest, CutOffOrNonFiniteFilesAndMissingNodesAreRefusedAndTitlesStartNothing) {
    const std::string good = Mesh("3");
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        return text.replace(text.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string text;
        int taken;
    };
    const Case cases[] = {
        {"whole", good, 1},
        {"cut inside its last line", good.substr(0, good.size() - 2), 0},
        {"cut before its elements", good.substr(0, good.find(" ELEMENT")), 0},
        {"a coordinate not finite", replaced("     2 +1.0000e+000", "     2 +nan"), 0},
        {"a thickness not finite", replaced("     1 +1.0000e+000\r\n", "     1 +inf\r\n"), 0},
        {"an element on a node no row gave", replaced("     2 +1.0000e+000 +0.0000e+000\r\n", ""), 0},
        {"a title beginning NODE", " TITLE\r\nNODE 7 of the dam\r\n\r\n26/12/16\r\n10:00:00\r\n" + good, 1},
    };
    for (const Case& c : cases) {
        StartNewSeepageProblem();
        std::string line;
        EXPECT_EQ(Import(c.text, line), c.taken) << c.what;
        EXPECT_EQ(g_nodes.Count(), c.taken ? 3 : 0) << c.what;
        EXPECT_EQ(g_edges.size(), c.taken ? 3u : 0u) << c.what;
    }
}

}  // namespace
