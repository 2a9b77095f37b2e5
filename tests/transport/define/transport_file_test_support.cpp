/*
 * Supplies the problems, messages and file helpers that the transport DEFINE tests share.
 * NewTransportProblem gives a bare problem, and EverySectionProblem fills one whose saved form is
 * every_section.mrn, so a value changed there calls for the same change in that file.
 * TransportFileTest installs a string table and a message recorder before each test and removes
 * them afterwards, so a text the loader or writer shows ends up in messages. The remaining
 * functions turn files into strings or lines and back.
 */
#include "tests/transport/define/transport_file_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/string_table.h"
#include "testsupport/test_folder.h"
#include "transport/define/datafile/transport_data_writer.h"
#include "transport/define/problem/transport_edge_list.h"
#include "transport/define/problem/transport_node_fields.h"

using namespace vh::definecore;
using namespace vh::transport;

// The refused line follows straight after the line break, so tests form the expected message by
// appending it.
const std::string kCannotRead = "Cannot read file.  Line:\n";
const std::string kEarlierFunctions =
    "This data file was created by an earlier\nversion of Mirren.  Check all functions\nto ensure that they "
    "are "
    "defined correctly.";
const std::string kEarlierSeepage =
    "This data file was created by an earlier\nversion of Wendal.  Re-analyze the \nproblem with Wendal "
    "Version 4.";

namespace {

// The c_str() pointers need the strings above to exist already. Objects in one source file are
// initialised in the order of their definitions, so this table has to stay below them.
const vh::StringEntry kEntries[] = {
    {1031, "Mirren DEFINE"},
    {1036, "Cannot open file."},
    {1085, "Cannot access memory handle."},
    {1680, kEarlierFunctions.c_str()},
    {1681, kEarlierSeepage.c_str()},
    {1865, "Cannot write to disk."},
    {1866, kCannotRead.c_str()},
    {1867, "Node %d uses function %d.\nFunction numbers above 99 cannot be saved in the data file."},
    {1868, "Numbers too large for the data file.  Line:\n"},
    {1869, "Not enough memory available."},
};
const vh::StringTable kTable = {"mirren1", kEntries, sizeof kEntries / sizeof kEntries[0]};

NodeRecord Node(int number, float x, float y, float z) {
    NodeRecord n;
    n.number = number;
    n.x = x;
    n.y = y;
    n.z = z;
    return n;
}

// A function row in the file holds number, point count, kind, fit weight and exponent, for example
// 1, 2, 1, 0.25, 1.5 for a function of two points and kind 1.
FunctionRecord Function(int number, const char* description, std::vector<vh::numerics::FunctionPoint> points,
                        int boundaryKind = 0) {
    FunctionRecord f;
    f.number = static_cast<std::uint8_t>(number);
    SetFunctionDescription(f, description);
    f.points = std::move(points);
    f.fitWeight = 0.25f;
    f.exponent = 1.5f;
    f.boundaryType = static_cast<std::uint8_t>(boundaryKind);
    return f;
}

}  // namespace

ProblemState NewTransportProblem(int engineeringUnits) {
    ProblemState p;
    // The problem's product pointer takes ownership of the new tables.
    p.tables.product.reset(NewTransportTables(engineeringUnits));
    return p;
}

TransportTables& Transport(ProblemState& p) {
    return TransportPart(p);
}

ProblemState EverySectionProblem() {
    ProblemState p = NewTransportProblem();
    p.project.title = "Plume below a pond";
    p.project.comments = "Every section";
    // Date and time are fixed because the saved bytes are compared with a file on disk.
    p.project.lastSavedDate = "26/12/16";
    p.project.lastSavedTime = "10:00:00";
    TransportTables& t = Transport(p);
    TransportSettings& s = t.settings;
    s.transportKind = kTransportParticleTracking;
    s.analysisView = kTransportViewTwoDimensional;
    s.timeIntegration = kTransportCentralDifference;
    s.trackingDirection = kTransportTrackBackward;
    s.unitWeightOfWater = 9.807f;
    s.convergence = {25, 0.5f};
    s.timeStepGeneration = {0.0f, 86400.0f, 0.0f, 1.5f, 2, 1, 1};
    // Each step gives its length and then the time reached: 86400 + 129600 = 216000.
    MeshOf(p.tables).timeSteps = {{86400.0f, 86400.0f, 1}, {129600.0f, 216000.0f, 0}};
    TransportMaterialRecord m1 = NewTransportMaterial(1);
    m1.seepageFunction = 1;
    m1.diffusionFunction = 1;
    m1.adsorptionFunction = 1;
    m1.longitudinalDispersivity = 1.0f;
    m1.transverseDispersivity = 0.1f;
    m1.halfLife = 1.0e6f;
    m1.dryDensity = 1600.0f;
    m1.colour = 0x0280C0FFu;
    // Material 2 keeps what NewTransportMaterial gives it, so material 1 is the one that names
    // function 1 of each kind.
    TransportMaterialRecord m2 = NewTransportMaterial(2);
    t.materials.Slots() = {m1, m2};
    p.tables.functions[0].Slots() = {Function(1, "Sand", {{0.1f, 1.0e-9f}, {0.4f, 3.0e-9f}})};
    p.tables.functions[1].Slots() = {Function(1, "Linear", {{0.0f, 0.0f}, {1.0f, 0.002f}})};
    // The blank record fills slot 2 so that function 3 lands at index 2; it also leaves boundary
    // function 2 without a user.
    p.tables.functions[2].Slots() = {
        Function(1, "Pulse", {{0.0f, 1.0f}, {86400.0f, 0.0f}}, kTransportConcentration), FunctionRecord{},
        Function(3, "Load", {{0.0f, 0.0f}, {5.0f, 1.0f}}, kTransportConcentrationNoFlowMass)};
    p.tables.functions[2].Slots()[2].cycle = 0;
    // Two squares side by side: corners 1-6, the right one infinite to the right.
    MeshOf(p.tables).nodes.Slots() = {Node(1, 0, 0, 0.5f), Node(2, 1, 0, 0.5f), Node(3, 2, 0, 0.5f),
                                      Node(4, 0, 1, 0.5f), Node(5, 1, 1, 0.5f), Node(6, 2, 1, 0.5f)};
    // Returns a reference into the node slots, so the slots must not be resized while it is in
    // use.
    auto fields = [&](int number) -> ScalarNodeFields& {
        return ScalarFields(MeshOf(p.tables).nodes.Slot(number));
    };
    fields(1).boundaryType = kTransportConcentration;
    fields(1).boundaryFunction = 1;
    fields(1).boundaryValue = 0.0f;
    fields(4).boundaryType = kTransportConcentration;
    fields(4).boundaryValue = 1.0f;
    // Nodes 3 and 6 are the ends of the side that gets its flux at the end of this function, and
    // carry the matching type.
    fields(3).boundaryType = kTransportUnitMassFlux;
    fields(6).boundaryType = kTransportUnitMassFlux;
    fields(6).review = kTransportExitNoDispersion;
    fields(2).boundaryType = kTransportSourceConcentration;
    fields(2).boundaryValue = 2.5f;
    fields(2).review = kTransportExitDispersion;
    fields(5).boundaryType = kTransportConcentrationNoFlowMass;
    fields(5).boundaryFunction = 3;
    fields(5).initialType = kTransportInitialConcentration;
    fields(5).concentration = 0.75f;
    ElementRecord e1;
    e1.number = 1;
    // Four corners, going round from (0,0) to (1,0), (1,1) and (0,1); the four unused places are
    // 0.
    const std::int32_t n1[8] = {1, 2, 5, 4, 0, 0, 0, 0};
    std::copy(std::begin(n1), std::end(n1), e1.nodes);
    e1.material = 1;
    e1.integrationOrder = 4;
    e1.thickness = 1.0f;
    // Copied to share thickness and integration order; number, nodes, material and infinity are
    // then set anew. The two elements have side 2-5 in common.
    ElementRecord e2 = e1;
    e2.number = 2;
    const std::int32_t n2[8] = {2, 3, 6, 5, 0, 0, 0, 0};
    std::copy(std::begin(n2), std::end(n2), e2.nodes);
    e2.material = 2;
    e2.xInfinity = 1;
    MeshOf(p.tables).elements.Slots() = {e1, e2};
    // Set by hand, so it has to agree with the number of elements given an infinity direction
    // above, here one.
    s.infiniteElementCount = 1;
    s.pole = {-10.0f, 0.5f};
    // The second slot is unused and particle 3 lies in no element, so saving leaves both out and
    // renumbers particle 4 as 2.
    t.particles.Slots() = {
        {1, 1, 0.5f, 0.5f, 0}, {0, 0, 0.0f, 0.0f, 0}, {3, 0, 9.0f, 9.0f, 0}, {4, 2, 1.5f, 0.25f, 0}};
    FluxSectionRecord f;
    f.number = 1;
    f.segments = {{1.0f, -0.5f, 1.0f, 1.5f}};
    MeshOf(p.tables).fluxSections.Slots() = {f};
    // The edges are derived from the elements, so this comes after the mesh is complete and before
    // the side 3-6 can be given its flux.
    EXPECT_GE(BuildTransportEdgeList(p, true, false, false), 0);
    for (EdgeRecord& e : MeshOf(p.tables).edges) {
        if (e.node1 == 3 && e.node2 == 6) {
            ScalarFields(e).value = -1.25e-4f;
            ScalarFields(e).boundaryFunction = 0;
            ScalarFields(e).hasBoundary = 1;
        }
    }
    return p;
}

void TransportFileTest::SetUp() {
    vh::SetActiveStringTable(&kTable);
    // Messages are recorded and answered with the default for their style, so no test waits for a
    // user. The handler captures this fixture and must be gone before the fixture is, which
    // TearDown sees to.
    previous_ = vh::SetMessageBoxHandler(
        [this](vh::Window*, const std::string& text, const std::string& caption, unsigned style) {
            messages.push_back(text);
            captions.push_back(caption);
            return vh::DefaultMessageBoxAnswer(style);
        });
    problem = NewTransportProblem();
}

void TransportFileTest::TearDown() {
    vh::SetMessageBoxHandler(previous_);
    vh::SetActiveStringTable(nullptr);
    // The name is empty when the test never asked for a work folder, and then there is nothing to
    // remove.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string TransportFileTest::WorkFolder() {
    // Made on first use and reused for the rest of the test.
    if (folder_.empty()) folder_ = vh::test::MakeTestFolder("mrnfile_");
    return folder_;
}

std::string TransportFileTest::WorkFile(const std::string& name, const std::string& bytes) {
    const std::string path = WorkFolder() + "/" + name;
    // Tests write the same name many times in a loop; removing a name that does not exist just
    // returns false.
    std::filesystem::remove(path);
    WriteWholeFile(path, bytes);
    return path;
}

std::string FixturePath(const std::string& name) {
    return std::string(VH_FIXTURES) + "/transport/" + name;
}

std::string ExamplePath(const std::string& name) {
    return std::string(VH_FIXTURES) + "/../../examples/" + name;
}

std::string ReadWholeFile(const std::string& path) {
    // Binary mode keeps the CRLF line ends for byte comparisons. A file that cannot be opened
    // yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string SavedBytes(const ProblemState& p, const std::string& folder) {
    const std::string path = folder + "/saved.mrn";
    const int fd = vh::OpenForWriting(path);
    EXPECT_GE(fd, 0);
    {
        // The inner block ends the writer's life before the descriptor it writes to is closed, and
        // the file is read back only after that.
        vh::framework::FileWriter writer(fd);
        EXPECT_EQ(WriteTransportDataFile(writer, p), 1);
        EXPECT_EQ(vh::framework::ReleaseFileWriter(writer), 1);
    }
    vh::CloseFile(fd);
    return ReadWholeFile(path);
}

std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        // getline removes the line feed but leaves the carriage return, which JoinLines would
        // otherwise double.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    // The last line gets its CRLF too, so a CRLF file split by LinesOf and joined here comes back
    // unchanged.
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}
