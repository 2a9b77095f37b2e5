// The seepage data file read for the display of results: a current and an old file, and damaged files
// refused on the line where the damage shows, with no table sized by a count the file cannot fill.
#include "seepage/contour/seepage_problem_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/loaded_step_reuse.h"
#include "platform/base/number_parse.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::seepage;
using vh::contourcore::ResultProblem;

namespace {

// The macro comes from outside this file. Paths are formed by appending text that starts with a
// slash, such as "/seepage/dam_v423.wnd", so it has to name a folder without a slash at its end.
const std::string kFixtures = VH_FIXTURES;

class SeepageProblemLoading : public ::testing::Test {
  protected:
    // SetUp runs before each test of the fixture, so the number format is in place whichever test
    // is run alone or first, and none relies on a neighbour having set it.
    void SetUp() override { vh::UseCNumberFormat(); }
};

TEST_F(SeepageProblemLoading, CurrentFileGivesMeshMaterialsSectionsPoleAndEdgeBoundaries) {
    ResultProblem p;
    std::vector<vh::contourcore::EdgeRecord> edges;
    std::string failed;
    // The reader returns 1 when it accepts the file and 0 when it refuses it, with the offending
    // line in `failed`. The assertion ends the test here on a refusal, because the lines below
    // index tables that would then not be filled.
    ASSERT_EQ(ReadSeepageDataForDisplay(p, edges, kFixtures + "/seepage/dam_v423.wnd", failed), 1) << failed;
    EXPECT_EQ(p.document.project.comments, "Two zones, toe drain");
    EXPECT_EQ(p.document.project.lastSavedDate, "26/12/13");
    // The sizes are asserted rather than expected: an expectation would let the test run on and
    // index past the end of a table that came out too short.
    ASSERT_EQ(p.nodes.size(), 8u);
    EXPECT_EQ(p.nodes[0].boundaryType, 1);
    EXPECT_FLOAT_EQ(p.nodes[0].boundaryValue, 12.5f);
    EXPECT_EQ(p.nodes[1].boundaryType, 1);  // head with zero pressure is shown as a head
    EXPECT_EQ(p.nodes[3].boundaryFunction, 2);
    EXPECT_FLOAT_EQ(p.nodes[6].z, 1.5f);
    // The node values run parallel to the node table, one entry per node, so index n - 1 means
    // node n in both.
    EXPECT_EQ(FieldOf(p).nodeValues.size(), 8u);
    ASSERT_EQ(p.elements.size(), 4u);
    // The table has a place for each number up to the count, not for each row found: element 4
    // stands at index 3, and the place at index 2 keeps number 0. Code that walks the elements has
    // to pass over such places.
    EXPECT_EQ(p.elements[2].number, 0);  // a free slot
    EXPECT_EQ(p.elements[3].number, 4);
    EXPECT_EQ(p.elements[3].xInfinity, 1);
    EXPECT_EQ(FieldOf(p).infiniteElementCount, 1);
    ASSERT_EQ(p.materials.size(), 2u);
    EXPECT_FLOAT_EQ(p.materials[1].reals[0], 0.5f);
    EXPECT_EQ(p.materials[0].thirdCode, 2);
    // The first colour value lies in the lowest byte. Read upwards, 0x0280ffff holds 255, 255 and
    // 128, and 0x023264c8 holds 200, 100 and 50; the top byte is 02 in both.
    EXPECT_EQ(p.materials[0].colour, 0x0280ffffu);
    EXPECT_EQ(p.materials[1].colour, 0x023264c8u);
    ASSERT_EQ(FieldOf(p).fluxSections.size(), 2u);
    EXPECT_EQ(FieldOf(p).fluxSections[1].segments.size(), 2u);
    // A segment keeps its two end points as four numbers in a row, so index 3 is the last of them,
    // the second coordinate of the second end.
    EXPECT_FLOAT_EQ(FieldOf(p).fluxSections[1].segments[1].ends[3], 11.0f);
    EXPECT_FLOAT_EQ(FieldOf(p).poleY, 5.0f);
    // The edge list holds sides of the mesh whether or not a boundary lies on them, so its size
    // says nothing about boundaries. Summing the flag counts them, as long as the flag is 0 or 1.
    int boundaries = 0;
    for (const auto& edge : edges) boundaries += edge.hasBoundary;
    EXPECT_EQ(boundaries, 2);
}

TEST_F(SeepageProblemLoading, OldFileReadsItsNodesWithTheExtraColumn) {
    ResultProblem p;
    std::vector<vh::contourcore::EdgeRecord> edges;
    std::string failed;
    ASSERT_EQ(ReadSeepageDataForDisplay(p, edges, kFixtures + "/seepage/levee_v200.wnd", failed), 1)
        << failed;
    ASSERT_EQ(p.nodes.size(), 4u);
    // The first two nodes have different types, 2 and 0. Were the columns of this older layout
    // taken one place out of step, the two values would hardly both come out right.
    EXPECT_EQ(p.nodes[0].boundaryType, 2);
    EXPECT_EQ(p.nodes[1].boundaryType, 0);
    EXPECT_FALSE(edges.empty());  // built at the end without a qBOUNDARY section
}

// Each case replaces one line of a small file; the read fails on the line given.
TEST_F(SeepageProblemLoading, DamagedFilesAreRefusedOnTheirLine) {
    // The smallest mesh that uses the sections: one material, three nodes and one triangle. In the
    // element row the number comes first, then eight node places of which the unused ones are 0,
    // then the material, then the integration rule. The lines begin with a blank, so this text
    // also shows that leading blanks are accepted.
    const std::string good =
        " FILEINFO\n WENDAL 4.23\n TITLE\n t\n c\n d\n tm\n ANALYSIS\n 1 1 9.81 0\n CONVERGE\n 0\n TIME 0\n"
        " MATERIAL 1\n 1 1 0 1.0 0.0\n KFUNCTION 0\n SFUNCTION 0\n BFUNCTION 0\n MFUNCTION 0\n"
        " NODE 3\n 1 0 0 0 0 000000\n 2 1 0 0 0 000000\n 3 0 1 0 0 000000\n"
        " ELEMENT 1\n 1 1 2 3 0 0 0 0 0 1 3 1.0 0 0\n POLE 0\n FLUX 0\n DENSITY\n 0 0\n WATERTABLE 0\n"
        " qBOUNDARY 0\n MATLCOLOR 1\n 1 10 20 30\n";
    // `from` is a whole line of the good text without its line end, and `to` is what replaces it.
    // `to` is also the line expected back from the reader, leading blank included.
    struct Case {
        const char* name;
        std::string from;
        std::string to;
    };
    // The two huge counts, 2000000000 and 1500000000, still fit a 32-bit int, whose largest value
    // is 2147483647. They are therefore refused as counts and not as numbers too long to parse.
    // The colour count of 2 is refused on its heading because the material table holds 1, before a
    // colour row is looked at.
    const Case cases[] = {
        {"negative node number", " 2 1 0 0 0 000000", " -2 1 0 0 0 000000"},
        {"node number past the count", " 2 1 0 0 0 000000", " 4 1 0 0 0 000000"},
        {"negative element number", " 1 1 2 3 0 0 0 0 0 1 3 1.0 0 0", " -1 1 2 3 0 0 0 0 0 1 3 1.0 0 0"},
        {"element naming a node past the table", " 1 1 2 3 0 0 0 0 0 1 3 1.0 0 0",
         " 1 1 2 7 0 0 0 0 0 1 3 1.0 0 0"},
        {"element naming a negative node", " 1 1 2 3 0 0 0 0 0 1 3 1.0 0 0",
         " 1 1 -2 3 0 0 0 0 0 1 3 1.0 0 0"},
        {"element naming a material past the table", " 1 1 2 3 0 0 0 0 0 1 3 1.0 0 0",
         " 1 1 2 3 0 0 0 0 0 2 3 1.0 0 0"},
        {"element naming a negative material", " 1 1 2 3 0 0 0 0 0 1 3 1.0 0 0",
         " 1 1 2 3 0 0 0 0 0 -1 3 1.0 0 0"},
        {"integration rule of no element", " 1 1 2 3 0 0 0 0 0 1 3 1.0 0 0",
         " 1 1 2 3 0 0 0 0 0 1 7 1.0 0 0"},
        {"negative material number", " 1 1 0 1.0 0.0", " -1 1 0 1.0 0.0"},
        {"node count the file cannot hold", " NODE 3", " NODE 2000000000"},
        {"negative node count", " NODE 3", " NODE -3"},
        {"element count the file cannot hold", " ELEMENT 1", " ELEMENT 1500000000"},
        {"colours of another material count", " MATLCOLOR 1", " MATLCOLOR 2"},
        {"colour of a material past the table", " 1 10 20 30", " 2 10 20 30"},
    };
    const std::string folder = vh::test::MakeTestFolder("seepage_problem_");
    for (const Case& c : cases) {
        std::string text = good;
        // The line end is part of the search so that `from` cannot match the beginning of a longer
        // line. It is not part of the replacement, which covers only the length of `from`, so the
        // line structure of the file stays as it was.
        const std::size_t at = text.find(c.from + "\n");
        // A case whose `from` is no longer in the text would make replace throw on npos. The
        // assertion names that case instead, and ends the whole test, not just this pass of the
        // loop.
        ASSERT_NE(at, std::string::npos) << c.name;
        text.replace(at, c.from.size(), c.to);
        const std::string path = folder + "/bad.wnd";
        vh::test::WriteWholeFile(path, text);
        // Problem and edge list are new for each case, so tables filled before one refusal cannot
        // influence the next read.
        ResultProblem p;
        std::vector<vh::contourcore::EdgeRecord> edges;
        std::string failed;
        EXPECT_EQ(ReadSeepageDataForDisplay(p, edges, path, failed), 0) << c.name;
        EXPECT_EQ(failed, c.to) << c.name;
        // The Time Increments dialog's check refuses the file on the same line.
        EXPECT_EQ(CheckSeepageDataFile(path, failed), 0) << c.name;
        EXPECT_EQ(failed, c.to) << c.name;
    }
    // A drawing file chosen in place of the data file has no nodes: refused on the line where it ends.
    vh::test::WriteWholeFile(folder + "/dam.wn2",
                             "FILEINFO\nWENDAL 4.23\nPAGE\nIN\n+1.0500e+001 +8.0000e+000\n");
    {
        // The block keeps these three names local, so that the good file below starts from a new
        // problem under the same names.
        ResultProblem p;
        std::vector<vh::contourcore::EdgeRecord> edges;
        std::string failed;
        EXPECT_EQ(ReadSeepageDataForDisplay(p, edges, folder + "/dam.wn2", failed), 0);
        EXPECT_EQ(failed, "+1.0500e+001 +8.0000e+000");
    }
    // The unchanged text is read as a control: since it is accepted, each refusal above comes from
    // the one line its case replaced.
    vh::test::WriteWholeFile(folder + "/good.wnd", good);
    ResultProblem p;
    std::vector<vh::contourcore::EdgeRecord> edges;
    std::string failed;
    EXPECT_EQ(ReadSeepageDataForDisplay(p, edges, folder + "/good.wnd", failed), 1) << failed;
    EXPECT_EQ(CheckSeepageDataFile(folder + "/good.wnd", failed), 1) << failed;
    // The row "1 10 20 30" gives material 1 the bytes 0x0a, 0x14 and 0x1e, the first value lowest,
    // which makes 0x021e140a under the top byte 02.
    EXPECT_EQ(p.materials[0].colour, 0x021e140au);
}

// A file cut off, between its sections or inside its last line, is refused as the DEFINE program and the
// solver refuse it, on the last line read; so is a file holding a table twice, an element naming a node or
// material whose row was lost, or a value that is no finite number, on its line.
TEST_F(SeepageProblemLoading, CutOffFilesLostRowsAndValuesThatAreNoNumbersAreRefused) {
    // `text` is taken by value, so the caller's string stays whole, and the result is returned as
    // a copy. Only the first occurrence is replaced. `from` must occur in the text, since replace
    // throws when find gives npos.
    const auto replace = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // The same small problem as in the test before, here without leading blanks. It ends in a line
    // end, on which the case cut inside the last line depends.
    const std::string good =
        "FILEINFO\nWENDAL 4.23\nTITLE\nt\nc\nd\ntm\nANALYSIS\n1 1 9.81 0\nCONVERGE\n0\nTIME 0\n"
        "MATERIAL 1\n1 1 0 1.0 0.0\nKFUNCTION 0\nSFUNCTION 0\nBFUNCTION 0\nMFUNCTION 0\n"
        "NODE 3\n1 0 0 0 0 000000\n2 1 0 0 0 000000\n3 0 1 0 0 000000\n"
        "ELEMENT 1\n1 1 2 3 0 0 0 0 0 1 3 1.0 0 0\nPOLE 0\nFLUX 0\nDENSITY\n0 0\nWATERTABLE 0\n"
        "qBOUNDARY 0\nMATLCOLOR 1\n1 10 20 30\n";
    struct Case {
        const char* name;
        std::string text;
        std::string failedLine;
    };
    // Dropping the last two characters leaves "1 10 20 3", still a complete colour row with a
    // different blue; only the absent line end tells that it was cut. A lost row leaves a free
    // place in a table of unchanged size, so it shows at the element that names it. In the lost
    // material case that element line comes before the colour heading, whose count no longer fits
    // either. The usual C conversions accept "nan" and "inf" as numbers, so those need a check of
    // their own.
    const Case cases[] = {
        {"cut before the flux sections", good.substr(0, good.find("FLUX 0")), "POLE 0"},
        {"cut inside the last line", good.substr(0, good.size() - 2), "1 10 20 3"},
        {"cut before the colours", good.substr(0, good.find("MATLCOLOR")), "qBOUNDARY 0"},
        {"nodes twice", good + "NODE 1\n1 0 0 0 0 000000\n", "NODE 1"},
        {"materials twice", good + "MATERIAL 1\n1 1 0 1.0 0.0\n", "MATERIAL 1"},
        {"a node row lost", replace(good, "2 1 0 0 0 000000\n", ""), "1 1 2 3 0 0 0 0 0 1 3 1.0 0 0"},
        {"a material row lost", replace(good, "MATERIAL 1\n1 1 0", "MATERIAL 2\n2 1 0"),
         "1 1 2 3 0 0 0 0 0 1 3 1.0 0 0"},
        {"a node at nan", replace(good, "3 0 1 0 0 000000", "3 nan 1 0 0 000000"), "3 nan 1 0 0 000000"},
        {"a conductivity ratio of infinity", replace(good, "1 1 0 1.0 0.0", "1 1 0 inf 0.0"),
         "1 1 0 inf 0.0"},
        {"a pole at nan", replace(good, "POLE 0\n", "POLE 1\nnan 0\n"), "nan 0"},
    };
    const std::string folder = vh::test::MakeTestFolder("seepage_cut_");
    for (const Case& c : cases) {
        // One file name serves all the cases, each written over the last, so a read must take its
        // content from the disk as it is now.
        vh::test::WriteWholeFile(folder + "/cut.wnd", c.text);
        ResultProblem p;
        std::vector<vh::contourcore::EdgeRecord> edges;
        std::string failed;
        EXPECT_EQ(ReadSeepageDataForDisplay(p, edges, folder + "/cut.wnd", failed), 0) << c.name;
        EXPECT_EQ(failed, c.failedLine) << c.name;
        EXPECT_EQ(CheckSeepageDataFile(folder + "/cut.wnd", failed), 0) << c.name;
        EXPECT_EQ(failed, c.failedLine) << c.name;
    }
}

// The sections may come in any order, elements before the nodes and materials they name, and a flux
// section numbered 0 is passed over with its segment rows; what cannot be read is still refused on its line.
TEST_F(SeepageProblemLoading, SectionsInAnyOrderAndAFluxSectionNumberedZero) {
    const std::string head =
        "FILEINFO\nWENDAL 4.23\nTITLE\nt\nc\nd\ntm\nANALYSIS\n1 1 9.81 0\nCONVERGE\n0\nTIME 0\n";
    // The row is kept apart from its heading because the refused cases need it twice: as the text
    // to replace and as the line expected back.
    const std::string element = "1 1 2 3 0 0 0 0 0 1 3 1.0 0 0";
    const std::string elements = "ELEMENT 1\n" + element + "\n";
    const std::string materials =
        "MATERIAL 1\n1 1 0 1.0 0.0\nKFUNCTION 0\nSFUNCTION 0\nBFUNCTION 0\nMFUNCTION 0\n";
    const std::string nodes = "NODE 3\n1 0 0 0 0 000000\n2 1 0 0 0 000000\n3 0 1 0 0 000000\n";
    // The count is 1 although two sections follow: section 0 is not counted. Its two segment rows
    // must still be consumed, or the reader would take "1 5 5 6 6" for the heading of section 1
    // instead of "1 1".
    const std::string flux = "FLUX 1\n0 2\n1 5 5 6 6\n2 6 6 7 7\n1 1\n1 0 0 1 1\n";
    const std::string tail = "POLE 0\nDENSITY\n0 0\nWATERTABLE 0\nqBOUNDARY 0\nMATLCOLOR 1\n1 10 20 30\n";
    const std::string folder = vh::test::MakeTestFolder("seepage_order_");
    // What one read leaves behind, kept together so that the lambda below can return it whole.
    struct Read {
        int result;
        std::string failed;
        ResultProblem p;
        std::vector<vh::contourcore::EdgeRecord> edges;
    };
    const auto read = [&folder](const std::string& text) {
        vh::test::WriteWholeFile(folder + "/order.wnd", text);
        Read r;
        r.result = ReadSeepageDataForDisplay(r.p, r.edges, folder + "/order.wnd", r.failed);
        return r;
    };

    // In the first order the element row is met before either table it refers to exists, in the
    // second only the materials are known, and in the third only the nodes. So each of the two
    // references has to be checked late at least once.
    const struct {
        const char* name;
        std::string text;
    } accepted[] = {
        {"elements first", head + elements + flux + materials + nodes + tail},
        {"elements between the materials and the nodes", head + materials + elements + nodes + flux + tail},
        {"nodes before the materials", head + nodes + elements + materials + flux + tail},
    };
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.name);
        const Read r = read(c.text);
        ASSERT_EQ(r.result, 1) << r.failed;
        ASSERT_EQ(r.p.elements.size(), 1u);
        EXPECT_EQ(r.p.elements[0].nodes[2], 3);
        EXPECT_EQ(r.p.elements[0].material, 1);
        EXPECT_EQ(r.p.materials[0].colour, 0x021e140au);
        // Section 0 leaves no empty place in the table: section 1 is at index 0. The end
        // coordinate 1 checked below comes from its own row "1 0 0 1 1"; a segment taken from
        // section 0 would give 6.
        ASSERT_EQ(FieldOf(r.p).fluxSections.size(), 1u);
        EXPECT_EQ(FieldOf(r.p).fluxSections[0].number, 1);
        ASSERT_EQ(FieldOf(r.p).fluxSections[0].segments.size(), 1u);
        EXPECT_FLOAT_EQ(FieldOf(r.p).fluxSections[0].segments[0].ends[2], 1.0f);
    }

    const auto replace = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };

    // Edge boundaries ahead of the elements whose sides they name wait for the whole mesh (they were passed
    // over as naming no side, and the file read without them).
    const std::string edgeRows = "qBOUNDARY 2\n1 2 1 0 2.5 3 4\n3 1 1 0 -1.5 0 0\n";
    // The empty section is taken out of the tail so that the file holds edge boundaries once, in
    // the place the case puts them.
    const std::string tailWithoutEdges = replace(tail, "qBOUNDARY 0\n", "");
    const struct {
        const char* name;
        std::string text;
    } edgesAhead[] = {
        {"edge boundaries first", head + edgeRows + elements + materials + nodes + flux + tailWithoutEdges},
        {"edge boundaries between the nodes and the elements",
         head + materials + nodes + edgeRows + elements + flux + tailWithoutEdges},
        {"edge boundaries last", head + materials + nodes + elements + flux + tailWithoutEdges + edgeRows},
    };
    for (const auto& c : edgesAhead) {
        SCOPED_TRACE(c.name);
        const Read r = read(c.text);
        ASSERT_EQ(r.result, 1) << r.failed;
        // The pointers refer to records inside `r.edges`. They stay valid because `r` is const and
        // outlives them.
        std::vector<const vh::contourcore::EdgeRecord*> boundaries;
        for (const auto& edge : r.edges) {
            if (edge.hasBoundary) boundaries.push_back(&edge);
        }
        ASSERT_EQ(boundaries.size(), 2u);
        for (const vh::contourcore::EdgeRecord* edge : boundaries) {
            // An edge may hold its two nodes in either order, so the side is recognised by the
            // smaller and the larger number: 1-2 and 2-1 both mean the first row. With exactly two
            // boundaries asserted above, the other one has to carry the values of the second row.
            const bool first =
                std::min(edge->node1, edge->node2) == 1 && std::max(edge->node1, edge->node2) == 2;
            // Exact comparison is sound here because 2.5 and -1.5 have exact binary forms.
            EXPECT_EQ(edge->value, first ? 2.5f : -1.5f);
            EXPECT_EQ(edge->boundaryFunction, first ? 3 : 0);
            EXPECT_EQ(edge->modifierFunction, first ? 4 : 0);
        }
    }

    // An element read too early for its check is still reported by its own row, so that text must
    // outlast the reading of later sections. The rows of section 0 are passed over but not
    // ignored: they have to be present in the number announced, and "x" is no number. Only 0 is
    // passed over; -1 is an error. The short edge row has six values where the good ones have
    // seven.
    const struct {
        const char* name;
        std::string text;
        std::string failedLine;
    } refused[] = {
        {"an element ahead of the nodes naming one past them",
         head + replace(elements, element, "1 1 2 4 0 0 0 0 0 1 3 1.0 0 0") + materials + nodes + flux + tail,
         "1 1 2 4 0 0 0 0 0 1 3 1.0 0 0"},
        {"an element ahead of the nodes naming one whose row was lost",
         head + elements + materials + replace(nodes, "2 1 0 0 0 000000\n", "") + flux + tail, element},
        {"an element ahead of the materials naming one whose row was lost",
         head + elements + replace(materials, "MATERIAL 1\n1 1 0", "MATERIAL 2\n2 1 0") + nodes + flux + tail,
         element},
        {"edge boundaries before the nodes of the elements", head + elements + "qBOUNDARY 0\n" + nodes,
         element},
        {"an edge row cut short ahead of the elements",
         head + "qBOUNDARY 1\n1 2 1 0 2.5 3\n" + elements + materials + nodes + flux + tailWithoutEdges,
         "1 2 1 0 2.5 3"},
        {"a section numbered 0 cut off in its segment rows",
         head + materials + nodes + elements + "FLUX 1\n0 2\n1 5 5 6 6\n", "1 5 5 6 6"},
        {"a section numbered 0 with a segment row that is no row",
         head + materials + nodes + elements + replace(flux, "2 6 6 7 7", "2 6 6 x 7") + tail, "2 6 6 x 7"},
        {"a negative section number",
         head + materials + nodes + elements + replace(flux, "0 2\n", "-1 2\n") + tail, "-1 2"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const Read r = read(c.text);
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.failed, c.failedLine);
    }
}

}  // namespace

namespace {

// Element Regions' choice comes from the drawing file, read before the data file: the data file keeps it.
TEST_F(SeepageProblemLoading, HiddenMaterialsOfTheDrawingStayHidden) {
    ResultProblem p;
    // The two places stand for the table as the drawing file left it: sized and flagged, but with
    // no material data yet.
    p.materials.resize(2);
    p.materials[1].hidden = 1;
    std::vector<vh::contourcore::EdgeRecord> edges;
    std::string failed;
    ASSERT_EQ(ReadSeepageDataForDisplay(p, edges, kFixtures + "/seepage/dam_v423.wnd", failed), 1) << failed;
    ASSERT_EQ(p.materials.size(), 2u);
    EXPECT_EQ(p.materials[0].hidden, 0);
    EXPECT_EQ(p.materials[1].hidden, 1);
    // The number shows that the data file's row really went into this place, so the flag survived
    // a read and not the absence of one.
    EXPECT_EQ(p.materials[1].number, 2);
}

}  // namespace

namespace {

// The Time Increments dialog's check keeps what it read for the open that follows. Taken, it must leave the
// problem as a read of the file would, the drawing's hidden materials included; where it cannot (the file
// changed since, the problem already holds tables), it is refused and the open reads the file.
TEST_F(SeepageProblemLoading, AReadKeptForTheOpenGivesWhatAReadOfTheFileGives) {
    const std::string folder = vh::test::MakeTestFolder("seepage_ahead_");
    const std::string path = folder + "/dam.wnd";
    // The fixture is copied into the test folder because the cases below write over the file.
    const std::string text = vh::test::ReadWholeFile(kFixtures + "/seepage/dam_v423.wnd");
    vh::test::WriteWholeFile(path, text);
    // The drawing knows three materials while the data file holds two. So the taken problem must
    // end with the same table size as the read one, besides keeping the flag of material 2. Each
    // call builds a new problem, giving both ways the same start.
    const auto withDrawing = [] {
        ResultProblem p;
        p.materials.resize(3);
        p.materials[1].hidden = 1;
        p.materials[2].hidden = 1;
        return p;
    };
    ResultProblem read = withDrawing();
    std::vector<vh::contourcore::EdgeRecord> readEdges;
    std::string failed;
    ASSERT_EQ(ReadSeepageDataForDisplay(read, readEdges, path, failed), 1) << failed;

    // `ahead` carries the tables from the check to the open. It is filled without a problem to put
    // them in, so the drawing's flags can only be joined to it when it is taken.
    SeepageDataRead ahead;
    ASSERT_EQ(ReadSeepageDataToKeep(path, ahead, failed), 1) << failed;
    ResultProblem taken = withDrawing();
    std::vector<vh::contourcore::EdgeRecord> takenEdges;
    ASSERT_TRUE(TakeSeepageDataRead(ahead, path, taken, takenEdges));
    // The hashes compare the step tables in one go. The single fields compared after it say which
    // part differs when something does.
    EXPECT_EQ(vh::contourcore::HashStepTables(taken), vh::contourcore::HashStepTables(read));
    // Comparing the vectors also compares the order of the edges, not just which ones are there.
    EXPECT_EQ(takenEdges, readEdges);
    ASSERT_EQ(taken.materials.size(), read.materials.size());
    for (std::size_t i = 0; i < read.materials.size(); ++i) {
        EXPECT_EQ(taken.materials[i].hidden, read.materials[i].hidden) << i;
        EXPECT_EQ(taken.materials[i].colour, read.materials[i].colour) << i;
    }
    EXPECT_EQ(FieldOf(taken).nodeValues.size(), FieldOf(read).nodeValues.size());
    EXPECT_EQ(taken.document.project.comments, read.document.project.comments);
    EXPECT_EQ(FieldOf(taken).poleY, FieldOf(read).poleY);
    EXPECT_FALSE(TakeSeepageDataRead(ahead, path, taken, takenEdges)) << "taken once only";

    struct Case {
        const char* name;
        std::string fileAfter;  // the file as the open finds it
        bool problemHoldsNodes;
    };
    // The changed file differs by one empty line at its end, which alters no table, and even this
    // refuses the kept read.
    const Case refused[] = {
        {"the file changed", text + "\n", false},
        {"the problem holds nodes", text, true},
    };
    for (const Case& c : refused) {
        vh::test::WriteWholeFile(path, text);
        // `ahead` is filled anew for each case, over whatever the previous one left in it, and has
        // to be filled before the file takes its later form.
        ASSERT_EQ(ReadSeepageDataToKeep(path, ahead, failed), 1) << c.name;
        vh::test::WriteWholeFile(path, c.fileAfter);
        ResultProblem p;
        if (c.problemHoldsNodes) p.nodes.resize(1);
        std::vector<vh::contourcore::EdgeRecord> edges;
        EXPECT_FALSE(TakeSeepageDataRead(ahead, path, p, edges)) << c.name;
        // A refusal leaves the caller's edge list untouched, so the caller can go straight on to
        // an ordinary read with the same objects.
        EXPECT_TRUE(edges.empty()) << c.name;
    }
}

}  // namespace
