// Imports into a new seepage problem: another product's mesh with the page and scale of its drawing file,
// and a file of the older text format; a file that does not fit is refused at its line and nothing of it
// stays.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/function_import.h"
#include "definecore/opensave/import_command.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/new_problem.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/define/file_commands.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/seepage_define_shell.h"
#include "seepage/define/view/seepage_view_flags.h"
#include "seepage/files/boundary_kinds.h"
#include "tests/seepage/define/new_problem_test.h"
#include "testsupport/test_folder.h"

using namespace vh::framework;
using namespace vh::definecore;

using namespace vh::seepage;

extern const vh::StringTable g_wendal1StringTable;

namespace {

// VH_FIXTURES is a string literal given by the build; the path ends in a slash so that a file name
// can be appended directly.
const std::string kImports = std::string(VH_FIXTURES) + "/seepage/import/";

// Runs each import on the new problem that the base fixture provides, with the seepage file
// commands installed as the steps under test.
class ImportTest : public seepage_define_test::NewProblemTest {
  protected:
    void InstallSteps() override { vh::seepage::InstallFileCommands(); }
    // Takes the import reader out again, so that it does not stay installed for whatever test runs
    // next in the same process.
    void RemoveSteps() override { SetImportFileReader(nullptr); }

    // Binary mode keeps the line ends exactly as the test spells them. The stream is a temporary
    // that closes at the end of its statement, so the file is complete on disk before the path is
    // returned.
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(ImportTest, AnOlderFileGivesAnUntitledProblemWithItsSettingsNodesAndElements) {
    // The text after << is evaluated only when the assertion fails, so front() is not called on
    // the empty list of an import that went well.
    ASSERT_EQ(ImportDataFile(kImports + "column.wnd", kImportOlderFile), 1) << messages.front();
    // An import leaves the problem untitled: the path of the source file must not become the file
    // of the problem, or a later save could go to it.
    EXPECT_EQ(g_dataFilePath, "");
    EXPECT_EQ(g_problem.project.title, "Old column, two soils");
    EXPECT_EQ(g_problem.project.comments, "Drainage test of the older format");
    EXPECT_EQ(g_analysisKind, kAnalysisSteadyState);
    EXPECT_EQ(g_analysisView, kViewAxisymmetric);
    EXPECT_FLOAT_EQ(g_unitWeightOfWater, 62.4f);  // units 2: feet
    EXPECT_EQ(g_convergence.maxIterations, 30);
    EXPECT_FLOAT_EQ(g_convergence.maxConductivityChange, 0.25f);

    ASSERT_EQ(g_nodes.Count(), 5);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryType, vh::seepage::kBoundaryHead);  // code 2
    EXPECT_FLOAT_EQ(ScalarFields(g_nodes.Slot(1)).boundaryValue, 10.0f);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(3)).boundaryType, vh::seepage::kBoundaryNodalFlux);  // code 1
    EXPECT_FLOAT_EQ(ScalarFields(g_nodes.Slot(3)).boundaryValue, -0.5f);
    EXPECT_EQ(ScalarFields(g_nodes.Slot(4)).boundaryType, vh::seepage::kBoundaryNone);
    EXPECT_FLOAT_EQ(g_nodes.Slot(5).y, 3.0f);

    ASSERT_EQ(g_elements.Count(), 2);
    EXPECT_EQ(g_elements.Slot(1).integrationOrder, 4);
    EXPECT_EQ(g_elements.Slot(2).integrationOrder, 1);  // a triangle
    EXPECT_FLOAT_EQ(g_elements.Slot(2).thickness, 0.5f);
    // Both elements without a material share one, numbered above the two soils.
    EXPECT_EQ(g_elements.Slot(1).material, 3);
    EXPECT_EQ(g_elements.Slot(2).material, 3);
    ASSERT_EQ(SeepageMaterials().Count(), 3);
    EXPECT_FLOAT_EQ(SeepageMaterials().Slot(3).conductivityRatio, 1.0f);
    EXPECT_EQ(SeepageMaterials().Slot(2).number, 2);
    // The quadrilateral and the triangle have 4 + 3 = 7 sides between them; the one they share is
    // stored once, which leaves 6.
    EXPECT_EQ(g_edges.size(), 6u);

    // No drawing file is looked for: page and scale are fitted to the mesh in feet.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
}

// A full seepage file is imported as a mesh here, so its conditions, functions, flux sections and
// analysis kind are all present to be wrongly taken over. Only geometry, material numbers, page
// and scale may come across.
TEST_F(ImportTest, AMeshTakesNodesElementsAndThePageOfItsDrawingFileOnly) {
    // The drawing file is found by the name of the mesh, with mesh.wn2 beside mesh.wnd. The two
    // fixtures lie in different folders, so copies are put next to each other under one name.
    const std::string mesh = folder_ + "/mesh.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", mesh);
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/drawing/dam_v423.wn2", folder_ + "/mesh.wn2");
    ASSERT_EQ(ImportDataFile(mesh, kImportSeepageMesh), 1) << messages.front();
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(g_dataFilePath, "");
    ASSERT_EQ(g_nodes.Count(), 8);
    EXPECT_FLOAT_EQ(g_nodes.Slot(7).x, 30.0f);
    for (const NodeRecord& n : g_nodes.Slots()) {
        EXPECT_EQ(ScalarFields(n).boundaryType, 0) << n.number;
        EXPECT_FLOAT_EQ(n.z, 0.0f) << n.number;
    }
    ASSERT_EQ(g_elements.Count(), 4);
    EXPECT_EQ(g_elements.Slot(2).material, 2);
    EXPECT_EQ(g_elements.Slot(4).xInfinity, 0);  // imported elements are finite
    for (const auto& table : g_functionTables) EXPECT_EQ(table.Count(), 0);
    EXPECT_EQ(g_fluxSections.Count(), 0);
    EXPECT_EQ(g_analysisKind, kAnalysisSteadyState);  // a seepage file's kind is not taken
    // Page and scale from the drawing file; its fonts and view flags are not.
    EXPECT_EQ(g_pageUnits, kPageUnitsMillimetres);
    EXPECT_DOUBLE_EQ(g_pageSize[0], 297);
    EXPECT_EQ(g_engineeringUnits, kUnitsFeet);
    EXPECT_FLOAT_EQ(g_verticalScale, 250.0f);
    // The unit weight of water follows the units of the drawing file: feet give 62.4, where a
    // metric file gives 9.807.
    EXPECT_FLOAT_EQ(g_unitWeightOfWater, 62.4f);
    EXPECT_EQ(g_viewFlags[3], 1);
    EXPECT_EQ(g_textFont.faceName, "Arial");
}

// The page size, 297 by 210 mm, is readable, but the origin on the next line is minus infinity.
// Such a number would spoil each later conversion between page and world, so the whole drawing
// file is given up and page and scale are fitted to the mesh instead.
TEST_F(ImportTest, AMeshWhoseDrawingHasAPageBeyondReachGetsPageAndScaleFitted) {
    const std::string mesh = folder_ + "/mesh.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", mesh);
    std::ofstream(folder_ + "/mesh.wn2", std::ios::binary)
        << "PAGE\r\nMM\r\n+2.9700e+002 +2.1000e+002\r\n-inf +1.5000e+001\r\n";
    // The mesh itself is good, so the import still succeeds; a bad drawing file costs only a
    // message.
    ASSERT_EQ(ImportDataFile(mesh, kImportSeepageMesh), 1);
    // An assertion rather than an expectation, because the next line indexes the list and must not
    // run when it is empty.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot read secondary file.  Page and scale\ninformation will be generated.");
    EXPECT_TRUE(std::isfinite(g_pageOrigin[0]));
    EXPECT_TRUE(std::isfinite(g_pageOrigin[1]));
}

TEST_F(ImportTest, FunctionsAreNotImportedFromAFifoAndTheFileIsNamed) {
    const std::string fifo = folder_ + "/functions.wnd";
    // Opening a FIFO for reading normally blocks until somebody opens it for writing. Nobody does
    // here, so a reader that treated it as a plain file would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ProblemTable<FunctionRecord> imported(kMaxByteCountedSlots);
    EXPECT_EQ(ReadFunctionsFromDataFile(nullptr, fifo, kBoundaryFunction, imported), 0);
    // This message carries the full path, whereas a file refused at one of its lines is named
    // without its folder.
    EXPECT_EQ(messages, (std::vector<std::string>{"Cannot open file.\n" + fifo}));
    EXPECT_EQ(imported.Count(), 0);
}

TEST_F(ImportTest, StressAndThermalMeshesBringTheirAnalysisView) {
    ASSERT_EQ(ImportDataFile(kImports + "footing.stv", kImportStressMesh), 1) << messages.front();
    EXPECT_EQ(g_analysisKind, kAnalysisConsolidation);
    EXPECT_EQ(g_analysisView, kViewTwoDimensional);
    EXPECT_EQ(g_nodes.Count(), 4);
    ASSERT_EQ(SeepageMaterials().Count(), 3);
    // Materials sit in the slot of their number. Number 3 is used and 2 is not, so slot 2 exists
    // only to fill the gap and keeps the number 0 of a free slot.
    EXPECT_EQ(SeepageMaterials().Slot(2).number, 0);
    EXPECT_EQ(SeepageMaterials().Slot(3).number, 3);
    EXPECT_EQ(g_pageUnits, kPageUnitsInches);
    EXPECT_DOUBLE_EQ(g_pageOrigin[1], 1.5);
    EXPECT_FLOAT_EQ(g_horizontalScale, 100.0f);
    EXPECT_FLOAT_EQ(g_unitWeightOfWater, 9.807f);

    // No drawing file beside it: the information box, then page and scale fitted.
    messages.clear();
    // This import runs on top of the first one without a new problem in between, so the
    // consolidation kind and the 2-D view of the stress mesh have to be replaced, not kept.
    ASSERT_EQ(ImportDataFile(kImports + "pad.kld", kImportThermalMesh), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot read secondary file.  Page and scale\ninformation will be generated.");
    EXPECT_EQ(g_analysisKind, kAnalysisSteadyState);
    EXPECT_EQ(g_analysisView, kViewPlan);
    EXPECT_EQ(g_elements.Slot(1).integrationOrder, 3);
}

// One file that has to be refused: the import type, the text that follows a valid beginning, and
// the line the message must quote, with its leading blank but without its line end.
struct MalformedImport {
    const char* what;
    int type;
    const char* text;
    const char* offendingLine;
};

// The rows probe the limits of both formats. Material numbers end at 255, so 300 and 256 are
// refused, and 256 soils are refused at their heading before any is read. An element row of a mesh
// has twelve values (number, eight nodes, material, integration order, thickness), so eleven are
// too few. Numbers of the older format must rise, which is why node 1 after node 2 fails, and a
// corner must not be negative.
const MalformedImport kMalformed[] = {
    {"an older node numbered below the one before", kImportOlderFile,
     "NODE , 3\n 2 , 1 , 0 , 0 , 0 , 0 , 0\n 1 , 0 , 0 , 0 , 0 , 0 , 0\n 3 , 1 , 1 , 0 , 0 , 0 , 0\n",
     " 1 , 0 , 0 , 0 , 0 , 0 , 0"},
    {"an older node row without its boundary code", kImportOlderFile, "NODE , 1\n 1 , 0.0 , 2.0\n",
     " 1 , 0.0 , 2.0"},
    {"a negative older node number", kImportOlderFile, "NODE , 1\n -4 , 0 , 0 , 0 , 0 , 0 , 0\n",
     " -4 , 0 , 0 , 0 , 0 , 0 , 0"},
    {"an older element numbered below the one before", kImportOlderFile,
     "NODE , 3\n 1 , 0 , 0 , 0 , 0 , 0 , 0\n 2 , 1 , 0 , 0 , 0 , 0 , 0\n 3 , 1 , 1 , 0 , 0 , 0 , 0\n"
     "ELEMENT , 2\n 2 , 1 , 2 , 3 , 0 , 1 , 0 , 0 , 1\n 1 , 1 , 2 , 3 , 0 , 1 , 0 , 0 , 1\n",
     " 1 , 1 , 2 , 3 , 0 , 1 , 0 , 0 , 1"},
    {"an older element row without its thickness", kImportOlderFile, "ELEMENT , 1\n 1 , 1 , 2 , 3 , 0 , 1\n",
     " 1 , 1 , 2 , 3 , 0 , 1"},
    {"an older material above 255", kImportOlderFile, "ELEMENT , 1\n 1 , 1 , 2 , 3 , 0 , 300 , 0 , 0 , 1\n",
     " 1 , 1 , 2 , 3 , 0 , 300 , 0 , 0 , 1"},
    {"an older corner that names no node", kImportOlderFile,
     "NODE , 1\n 1 , 0 , 0 , 0 , 0 , 0 , 0\nELEMENT , 1\n 1 , 1 , -2 , 3 , 0 , 1 , 0 , 0 , 1\n",
     " 1 , 1 , -2 , 3 , 0 , 1 , 0 , 0 , 1"},
    {"soils after the elements that name them", kImportOlderFile,
     "ELEMENT , 1\n 1 , 1 , 2 , 3 , 0 , 0 , 0 , 0 , 1\nSOIL , 0\n", "SOIL , 0"},
    {"more soils than a material table holds", kImportOlderFile, "SOIL , 256\n", "SOIL , 256"},
    {"an older title that ends the file", kImportOlderFile, "TITLE\n Dam\n", " Dam"},
    {"a mesh node numbered above the count", kImportSeepageMesh, " NODE 2\n 1 0 0\n 3 1 1\n", " 3 1 1"},
    {"a negative mesh node number", kImportSeepageMesh, " NODE 2\n -1 0 0\n", " -1 0 0"},
    {"a mesh element of eleven values", kImportStressMesh, " ELEMENT 1\n 1 1 2 3 0 0 0 0 0 1 3\n",
     " 1 1 2 3 0 0 0 0 0 1 3"},
    {"a mesh material above 255", kImportThermalMesh, " ELEMENT 1\n 1 1 2 3 0 0 0 0 0 256 3 1.0\n",
     " 1 1 2 3 0 0 0 0 0 256 3 1.0"},
    {"a mesh element naming a node beyond the table", kImportSeepageMesh,
     " NODE 1\n 1 0 0\n ELEMENT 1\n 1 1 2 3 0 0 0 0 0 1 3 1.0\n", " 1 1 2 3 0 0 0 0 0 1 3 1.0"},
    {"a mesh analysis line of one value", kImportStressMesh, " ANALYSIS\n 4\n", " 4"},
};

// The bad text follows three good nodes and a CONTROL block, so something has been read by the
// time the refusal comes and there is something to undo.
TEST_F(ImportTest, AFileThatDoesNotFitIsRefusedAtItsLineAndNothingOfItStays) {
    for (const MalformedImport& c : kMalformed) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new problem, so that a remainder of one case cannot hide or
        // cause a failure in the next.
        ASSERT_EQ(NewProblem(1, 0), 1);
        messages.clear();
        // A mesh that has read nodes before the bad line must not leave them behind.
        const std::string path =
            Write(c.type == kImportOlderFile ? "old.wnd" : "mesh.dat",
                  std::string(c.type == kImportOlderFile
                                  ? "NODE , 3\n 1 , 5 , 5 , 0 , 0 , 0 , 0\n 2 , 6 , 5 , 0 , 0 , 0 , 0\n"
                                    " 3 , 6 , 6 , 0 , 0 , 0 , 0\n"
                                  : " NODE 3\n 1 5 5\n 2 6 5\n 3 6 6\n") +
                      "CONTROL\n2\n3\n" + c.text);
        EXPECT_EQ(ImportDataFile(path, c.type), 0);
        ASSERT_FALSE(messages.empty());
        // The line read last, then the file it came from.
        EXPECT_EQ(messages.back(), std::string("Cannot read file.  Line:\n") + c.offendingLine + "\n" +
                                       (c.type == kImportOlderFile ? "old.wnd" : "mesh.dat"));
        // The three nodes before the bad line were valid and may already have been read, yet none
        // of them may remain.
        EXPECT_EQ(g_nodes.Count(), 0);
        EXPECT_EQ(g_elements.Count(), 0);
        // One material rather than none: that is what a new problem starts with, so a refused
        // import leads back to that state and not to empty tables.
        EXPECT_EQ(SeepageMaterials().Count(), 1);
        // The view of a new problem has to be in place again, whatever the lines before the bad
        // one had set.
        EXPECT_EQ(g_analysisView, kViewTwoDimensional);
        EXPECT_EQ(g_dataFilePath, "");
    }
}

TEST_F(ImportTest, ABrokenDrawingFileBesideAMeshLeavesNoneOfItsSettings) {
    const std::string mesh = folder_ + "/mesh.stv";
    std::filesystem::copy_file(kImports + "footing.stv", mesh);
    // A stress mesh pairs mesh.stv with mesh.st2. The page and the origin (3, 4) are readable and
    // come first; the unknown unit XX stops the reading after they have been taken.
    Write("mesh.st2", "PAGE\nIN\n+1.1000e+001 +8.5000e+000\n+3.0 +4.0\nENGINEERING\nXX\n+1 +1\n");
    ASSERT_EQ(ImportDataFile(mesh, kImportStressMesh), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot read secondary file.  Page and scale\ninformation will be generated.");
    // The origin the file set half-way was reset, then fitted to the mesh.
    EXPECT_NE(g_pageOrigin[0], 3.0);
    // Giving up the drawing file must not take the mesh with it: its four nodes stay.
    EXPECT_EQ(g_nodes.Count(), 4);
}

}  // namespace
