/*
 * Gives the stress data-file tests a new problem, a record of message boxes, scratch files and
 * conversions between a problem, its saved bytes and its lines. SetUp installs the string table
 * and the message-box handler before it builds the problem; TearDown restores the handler, drops
 * the table and deletes the folder. A typical test changes or loads the problem, calls the code
 * under test, then looks at the recorded messages or compares saved bytes. Files are read and
 * written in binary, so CR LF pairs survive and two saves can be compared byte for byte.
 */
#include "tests/stress/define/stress_file_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "definecore/meshtables/mesh_tables.h"
#include "framework/core/text_file.h"
#include "framework/page/engineering_units.h"
#include "platform/base/file_save.h"
#include "platform/base/string_table.h"
#include "stress/define/datafile/stress_data_writer.h"
#include "stress/define/problem/stress_new_problem.h"
#include "testsupport/test_folder.h"

using namespace vh::definecore;

// The header declares these strings extern. Without that declaration in view, a const at namespace
// scope would be local to this file and the other tests could not link to it.
const std::string kCannotRead = "Cannot read file.  Line:\n";
const std::string kEarlierFunctions =
    "This data file was created by an earlier\nversion of Strova.  Check all functions\nto ensure that they "
    "are "
    "defined correctly.";
const std::string kVolumeChange =
    "A volume change analysis is no longer supported in Strova.\nThe analysis type will be changed to Wendal "
    "Consolidation.\nAll E-Ratio functions must be re-defined as new H-Modulus functions.";
const std::string kUndrainedEffective =
    "This version of Strova no longer supports an\nundrained load/deformation analysis using \neffective "
    "stress "
    "parameters -- specify\na Wendal-consolidation analysis.";
const std::string kMaterialsModified =
    "Material models or parameter types have been modified (or\nneed to be modified) to be consistent with "
    "the "
    "problem analysis\ntype.  Choose KeyIn Material Properties to verify or to select\nthe appropriate "
    "material "
    "models or parameters.";
const std::string kEarlierNumbering =
    "This problem was created by an earlier version of Strova.\nThe element numbering may change if you "
    "choose "
    "the Verify/Sort command.";

namespace {

// The entries hold raw pointers into the strings above, so those strings must be defined earlier
// in this same file: initialisation runs in order of definition, and c_str() on a string not yet
// built is undefined. The strings are const, so the pointers stay good.
const vh::StringEntry kEntries[] = {
    {1031, "Strova DEFINE"},
    {1036, "Cannot open file."},
    {1085, "Cannot access memory handle."},
    {1276, "The P.W.P. value must be negative or less than zero."},
    {1490, "All time values must be >= 0."},
    {1491, "All H-Modulus values must be > 0."},
    {1680, kEarlierFunctions.c_str()},
    {1865, "Cannot write to disk."},
    {1866, kCannotRead.c_str()},
    {1867, "Node %d uses function %d.\nFunction numbers above 99 cannot be saved in the data file."},
    {1868, "Numbers too large for the data file.  Line:\n"},
    {1869, "Not enough memory available."},
    {61207, kVolumeChange.c_str()},
    {61209, kUndrainedEffective.c_str()},
    {61210, kMaterialsModified.c_str()},
    {61211, kEarlierNumbering.c_str()},
};
const vh::StringTable kTable = {"strova1", kEntries, sizeof kEntries / sizeof kEntries[0]};

}  // namespace

// Returned by value, so a test can assign the result to its problem halfway through and start
// over.
ProblemState NewStressProblemInMetres() {
    ProblemState p;
    vh::stress::NewStressProblem(p, vh::framework::kUnitsMetres);
    return p;
}

vh::stress::StressTables& StressOf(ProblemState& p) {
    return vh::stress::StressPart(p);
}

// The nodes are compared in stored order: asking for 11, 10 does not find the side held as 10, 11.
// The pointer leads into the problem's own table and goes stale once that table changes or the
// problem is replaced.
const EdgeRecord* EdgeOf(const ProblemState& p, int a, int b) {
    for (const EdgeRecord& e : MeshOf(p.tables).edges) {
        if (e.node1 == a && e.node2 == b) return &e;
    }
    return nullptr;
}

void StressFileTest::SetUp() {
    vh::SetActiveStringTable(&kTable);
    // The handler captures this fixture, so it must not outlive it; the earlier one is kept for
    // TearDown to put back.
    previous_ = vh::SetMessageBoxHandler(
        [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
            messages.push_back(text);
            // Answering with the default for the box's style lets the code under test carry on
            // without a user.
            return vh::DefaultMessageBoxAnswer(style);
        });
    // Built last, so a message shown while the problem is made is recorded too.
    problem = NewStressProblemInMetres();
}

void StressFileTest::TearDown() {
    vh::SetMessageBoxHandler(previous_);
    vh::SetActiveStringTable(nullptr);
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

// The folder is made at the first call and reused afterwards, so files written by one test lie
// side by side. A test that never calls this leaves TearDown nothing to delete.
std::string StressFileTest::WorkFolder() {
    if (folder_.empty()) folder_ = vh::test::MakeTestFolder("stvfile_");
    return folder_;
}

std::string StressFileTest::WorkFile(const std::string& name, const std::string& bytes) {
    const std::string path = WorkFolder() + "/" + name;
    // Removing a file that is not there just returns false, so the first write of a name needs no
    // special case.
    std::filesystem::remove(path);
    WriteWholeFile(path, bytes);
    return path;
}

std::string StressFixturePath(const std::string& name) {
    return std::string(VH_FIXTURES) + "/stress/" + name;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadWholeFile(const std::string& path) {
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
    const std::string path = folder + "/saved.stv";
    const int fd = vh::OpenForWriting(path);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot stand in a
    // function that returns a string.
    EXPECT_GE(fd, 0);
    {
        // The writer lives in its own block: it is released and destroyed before its descriptor is
        // closed, and the file is read back after that.
        vh::framework::FileWriter writer(fd);
        EXPECT_EQ(vh::stress::WriteStressDataFile(writer, p), 1);
        EXPECT_EQ(vh::framework::ReleaseFileWriter(writer), 1);
    }
    vh::CloseFile(fd);
    return ReadWholeFile(path);
}

std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    // Splits at LF and then drops one CR: "a\r\nb\r\n" gives "a" and "b", with no empty line at
    // the end. A last line without an LF is kept.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    // The last line gets a CR LF as well, so LinesOf followed by JoinLines gives back the same
    // bytes just when each line of the input ended in CR LF.
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}
