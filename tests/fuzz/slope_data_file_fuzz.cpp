// The slope DEFINE program's data-file reader: a file it takes leaves every table within its limits and
// every point number one a point table can hold, is followed into the geometry helpers, and saves a file
// that reads back to the same bytes.
#include <fcntl.h>
#include <unistd.h>

#include "framework/core/text_file.h"
#include "framework/page/engineering_units.h"
#include "platform/base/string_table.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/data_file_writer.h"
#include "slope/files/slope_geometry.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::slope;

// Defined outside this harness, so the target must be linked with the source that holds it.
extern const vh::StringTable g_bravik1StringTable;

namespace {

// Resets the problem to a new one in metres before reading, so the result depends on the file
// alone. Returns 0 when the file cannot be opened, otherwise the reader's own result.
int ReadProblem(const std::string& path, SlopeProblem& problem) {
    NewSlopeProblem(problem, vh::framework::kUnitsMetres);
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    std::string line;
    int read;
    {
        // The inner block ends the reader's life before the descriptor it works on is closed; the
        // writer in Write is scoped the same way.
        vh::framework::FileReader reader(fd);
        read = ReadSlopeDataFile(reader, problem, line);
    }
    ::close(fd);
    return read;
}

bool Write(const std::string& path, SlopeProblem& problem) {
    // O_TRUNC drops whatever the path held, so no tail of a longer earlier file can enter the byte
    // comparison.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    bool written;
    {
        vh::framework::FileWriter writer(fd);
        // Releasing the writer must succeed too: a problem written into the writer counts as saved
        // only when both steps return 1.
        written = WriteSlopeDataFile(writer, problem) == 1 && vh::framework::ReleaseFileWriter(writer) == 1;
    }
    ::close(fd);
    return written;
}

// Numbers are held to the largest a point table can have, not to the points actually read, so a
// list may name a point the file never defined. 0 passes.
bool ListValid(const PointList& list) {
    for (const std::int32_t number : list) {
        if (number < 0 || number > kMaxSlopePoints) return false;
    }
    return true;
}

// Works for any table whose records carry a point list named points; the limit is passed in
// because it differs by table.
template <class Record>
void CheckLists(const ProblemTable<Record>& table, int most) {
    if (table.Count() > most) FuzzPropertyFailed("a table larger than its limit");
    for (const Record& record : table.Slots()) {
        if (!ListValid(record.points)) FuzzPropertyFailed("a point number no point table holds");
    }
}

// Tables without point lists are checked by size alone, and the others go through CheckLists,
// which also looks at their points.
void CheckProblem(const SlopeProblem& p) {
    if (p.points.Count() > kMaxSlopePoints || p.soils.Count() > kMaxSoils ||
        p.shearNormalFunctions.Count() > kMaxStrengthFunctions ||
        p.anisotropicFunctions.Count() > kMaxStrengthFunctions || p.anchors.Count() > kMaxSlopeListRecords ||
        p.meshNodes.Count() > kMaxMeshRecords || p.meshElements.Count() > kMaxMeshRecords)
        FuzzPropertyFailed("a table larger than its limit");
    CheckLists(p.lines, kMaxSoils);
    CheckLists(p.piezometricLines, kMaxSoils);
    CheckLists(p.slipSurfaces, kMaxSlopeListRecords);
    CheckLists(p.pressureContours, kMaxSlopeListRecords);
    CheckLists(p.pressureLines, kMaxSlopeListRecords);
    if (!ListValid(p.tensionCrack.points)) FuzzPropertyFailed("a tension-crack point no table holds");
    for (const SlopeSoilRecord& soil : p.soils.Slots()) {
        // 0 is accepted beside the numbers of real lines: with two piezometric lines, 0, 1 and 2
        // pass and 3 fails.
        if (soil.piezometricLine < 0 || soil.piezometricLine > p.piezometricLines.Count())
            FuzzPropertyFailed("a soil's piezometric line outside the table");
    }
    for (const StrengthFunctionRecord& f : p.shearNormalFunctions.Slots()) {
        // The cast also catches a negative count: -1 becomes the largest size_t, which no list's
        // size matches.
        if (static_cast<std::size_t>(f.pointCount) != f.points.size())
            FuzzPropertyFailed("a function's point count is not its points");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool started = false;
    if (!started) {
        AnswerMessageBoxesSilently();
        vh::SetActiveStringTable(&g_bravik1StringTable);
        started = true;
    }
    const std::string input = WriteFuzzInput(data, size, "slope.brv");
    SlopeProblem problem;
    if (!ReadProblem(input, problem)) return 0;
    // Runs before the geometry helpers, which follow these numbers into the point table.
    CheckProblem(problem);
    float markers[4];
    GetSlipSurfaceLimits(problem, markers, false);
    // Anchors are handed over by reference before the save, so the first save writes them as this
    // call leaves them.
    for (AnchorRecord& anchor : problem.anchors.Slots()) LocateAnchorPoint(problem.points, anchor);

    // What a save writes must open again as it was: the second save writes the first one's bytes.
    const std::string saved = WriteFuzzInput(nullptr, 0, "saved.brv");
    // The input was accepted, so unlike a refused read, a write that fails here is a failure.
    if (!Write(saved, problem)) FuzzPropertyFailed("a problem that was read could not be written");
    // A second problem object keeps the read-back apart from the first, so only what the saved
    // file holds can reach the second save.
    SlopeProblem back;
    if (!ReadProblem(saved, back)) FuzzPropertyFailed("a saved problem could not be read");
    const std::string again = WriteFuzzInput(nullptr, 0, "again.brv");
    if (!Write(again, back)) FuzzPropertyFailed("a saved problem could not be written again");
    if (ReadFuzzFile(again) != ReadFuzzFile(saved))
        FuzzPropertyFailed("a saved problem did not read back as it was");
    return 0;
}
