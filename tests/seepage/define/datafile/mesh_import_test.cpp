// A mesh taken from another data file is held to the same bounds as the data file's own tables: a record
// numbered far ahead of the records read is refused at its line before the table grows.
#include "seepage/define/datafile/mesh_import.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
