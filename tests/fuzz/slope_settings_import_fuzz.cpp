// The slope DEFINE program's import of the older product's settings file: a file it takes leaves every
// table within its limits and every point number one a point table can hold, and saves as a data file
// that the data-file reader takes.
#include <fcntl.h>
#include <unistd.h>

#include "framework/core/text_file.h"
#include "framework/page/engineering_units.h"
#include "platform/base/string_table.h"
#include "slope/define/imports/settings_file_import.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/data_file_writer.h"
#include "slope/files/slope_problem.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::slope;

// Each input goes through the import into a new problem, whose tables and options are checked
// before anything is written. The problem is then saved to a second file and read into another new
// problem by the ordinary reader. Both reads go through one helper, which sets up the problem and
// owns the file descriptor. That second read only has to succeed; its contents are not compared
// with the import's. Files that cannot be opened for the import or for writing end the input
// without a failure.
extern const vh::StringTable g_bravik1StringTable;

namespace {

using Reader = int (*)(vh::framework::FileReader&, SlopeProblem&, std::string&);

// Whatever the problem held is replaced by a new one in metres before the file is opened. A file
// that cannot be opened gives 0, the same answer as a refusal, so callers cannot tell the two
// apart.
int ReadWith(Reader reader, const std::string& path, SlopeProblem& problem) {
    NewSlopeProblem(problem, vh::framework::kUnitsMetres);
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return 0;
    std::string line;
    int read;
    {
        // The inner block ends the reader's life before its descriptor is closed.
        vh::framework::FileReader file(fd);
        read = reader(file, problem, line);
    }
    ::close(fd);
    return read;
}

// Point number 0 passes, as does kMaxSlopePoints itself; the check is against that limit and not
// against the points the problem actually has.
template <class Record>
void CheckLists(const ProblemTable<Record>& table, int most) {
    if (table.Count() > most) FuzzPropertyFailed("a table larger than its limit");
    for (const Record& record : table.Slots())
        for (const std::int32_t n : record.points)
            if (n < 0 || n > kMaxSlopePoints) FuzzPropertyFailed("a point number no point table holds");
}

void CheckProblem(const SlopeProblem& p) {
    if (p.points.Count() > kMaxSlopePoints || p.soils.Count() > kMaxSoils)
        FuzzPropertyFailed("a table larger than its limit");
    CheckLists(p.lines, kMaxSoils);
    CheckLists(p.piezometricLines, kMaxSoils);
    CheckLists(p.slipSurfaces, kMaxSlopeListRecords);
    CheckLists(p.pressureContours, kMaxSlopeListRecords);
    for (const SlopeSoilRecord& soil : p.soils.Slots())
        if (soil.piezometricLine < 0 || soil.piezometricLine > p.piezometricLines.Count())
            FuzzPropertyFailed("a soil's piezometric line outside the table");
    const int method = static_cast<int>(p.settings.method);
    const int side = static_cast<int>(p.settings.sideFunction);
    // Both ranges include their ends: eight methods, 1461 to 1468, and nine side functions, 1371
    // to 1379.
    if (method < 1461 || method > 1468 || side < 1371 || side > 1379)
        FuzzPropertyFailed("an option outside its list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool started = false;
    if (!started) {
        AnswerMessageBoxesSilently();
        vh::SetActiveStringTable(&g_bravik1StringTable);
        started = true;
    }
    const std::string input = WriteFuzzInput(data, size, "old.set");
    SlopeProblem problem;
    if (!ReadWith(ImportOrbeckFile, input, problem)) return 0;
    CheckProblem(problem);

    // What the import made saves as a data file the program opens again.
    const std::string saved = WriteFuzzInput(nullptr, 0, "saved.brv");
    const int fd = ::open(saved.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return 0;
    bool written;
    {
        vh::framework::FileWriter writer(fd);
        // The release must also return 1 for the file to count as written, and it is tried only
        // after the write itself succeeded.
        written = WriteSlopeDataFile(writer, problem) == 1 && vh::framework::ReleaseFileWriter(writer) == 1;
    }
    ::close(fd);
    if (!written) FuzzPropertyFailed("an imported problem could not be written");
    SlopeProblem back;
    if (!ReadWith(ReadSlopeDataFile, saved, back))
        FuzzPropertyFailed("an imported problem did not open again");
    return 0;
}
