#include "seepage/solve/engine/stress_file_for_consolidation.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string_view>

#include "framework/core/data_file_name.h"
#include "framework/core/line_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/core/row_fields.h"
#include "framework/core/stress_data_sections.h"
#include "solvecore/data_file_steps.h"
#include "solvecore/mesh_section_reader.h"

using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int kMsgNoMemory = 1138;  // "Insufficient available memory."
constexpr int kStressLineChars = 95;

// How the reader takes a section: most only to step over their rows.
enum class Section {
    FileInfo,
    Title,
    Analysis,
    Converge,
    Material,
    Function,
    Time,
    Node,
    Element,
    WaterTable,
    MaterialColour,
    Pole,
    PressureBoundary,
    Structural,
};

// What this reader does with each section of the stress file's layout; false for a line that starts none it
// reads (LOAD of earlier files among them), which is passed over.
bool FindSection(std::string_view text, Section& section) {
    // Function blocks under a keyword of their own, which only this reader knows.
    if (text.starts_with("PRESSUREBCFUNCTION")) {
        section = Section::Function;
        return true;
    }
    StressSection found;
    if (!kStressLayout.Find(text, found)) return false;
    switch (found) {
        case StressSection::FileInfo:
            section = Section::FileInfo;
            return true;
        case StressSection::Title:
            section = Section::Title;
            return true;
        case StressSection::Analysis:
            section = Section::Analysis;
            return true;
        case StressSection::Converge:
            section = Section::Converge;
            return true;
        case StressSection::Load:
            return false;
        case StressSection::Time:
            section = Section::Time;
            return true;
        case StressSection::Material:
            section = Section::Material;
            return true;
        case StressSection::BCFunction:
        case StressSection::ACFunction:
        case StressSection::HFunction:
        case StressSection::BFunction:
            section = Section::Function;
            return true;
        case StressSection::Node:
            section = Section::Node;
            return true;
        case StressSection::Element:
            section = Section::Element;
            return true;
        case StressSection::WaterTable:
            section = Section::WaterTable;
            return true;
        case StressSection::MaterialColour:
            section = Section::MaterialColour;
            return true;
        case StressSection::Pole:
            section = Section::Pole;
            return true;
        case StressSection::PressureBoundary:
            section = Section::PressureBoundary;
            return true;
        case StressSection::Structural:
            section = Section::Structural;
            return true;
    }
    return false;
}

// The stress data file read by the rows every mesh product's file shares, each held to its layout as the
// stress programs hold it: a row whole and of its fields, numbered in its order, no row left over after a
// section. Only the time table, the iteration limit and the elements' activation steps are kept.
class Reader : public vh::solvecore::MeshSectionReader {
  public:
    Reader(const SeepageJob& job, LineInput& in)
        : MeshSectionReader(job.channel, in, {kMsgStressFileUnreadable, kMsgStressFileUnreadable, {}}),
          maxIterations(job.problem.maxIterations),
          elementCount_(job.problem.ElementCount()) {}

    int Read() {
        int recognised = 0;
        bool afterSection = false;
        for (bool first = true;; first = false) {
            const int got = in_.Next();
            if (got < 0) return Fail();
            if (got == 0) break;
            Section section;
            if (!FindSection(in_.TrimmedLine(), section) || (section == Section::FileInfo && !first)) {
                // A row right after a section's last one is a row the section did not take: a line
                // doubled moved the rest down.
                if (afterSection && StartsLikeRow(in_.TrimmedLine())) return Fail();
                afterSection = false;
                continue;
            }
            ++recognised;
            if (section == Section::Element) sawElements_ = true;
            if (!ReadSection(section)) return 0;
            afterSection = true;
        }
        // A file cut off before its elements would leave every element active from the first step.
        if (recognised == 0 || !sawElements_ || !in_.LastLineEnded()) return Fail();
        return 1;
    }

    std::vector<TimeStepRecord> timeSteps;
    std::vector<int> activationSteps;
    int maxIterations;

  private:
    bool ReadSection(Section section) {
        long long count = 0;
        switch (section) {
            case Section::FileInfo:
                return ReadVersion();
            case Section::Analysis:
                // The current row's six values, an earlier file's seven.
                return NumberRows(1, 3, 7);
            case Section::Title:
                return SkipLines(vh::solvecore::kTitleSectionLines);
            case Section::Converge: {
                if (!NextLine()) return false;
                StressConvergeRow row;
                if (WholeRowFields(in_.TrimmedLine(), "%d %f %f",
                                   ParseStressConvergeRow(in_.TrimmedLine(), row)) < 1)
                    return Fail();
                maxIterations = std::max(maxIterations, row.maxIterations);
                return true;
            }
            case Section::Pole:
                // A flag: with 1 the pole's point follows.
                return ReadCount(count) && NumberRows(count > 0 ? 1 : 0, 2, 2);
            case Section::PressureBoundary:
                return ReadCount(count) && NumberRows(count, 9, 9);
            case Section::Structural:
                return ReadCount(count) && NumberRows(count, 8, 8);
            case Section::WaterTable:
                return ReadCount(count) && ReadWaterTables(count);
            case Section::Material:
                return ReadCount(count) && ReadMaterials(count);
            case Section::MaterialColour:
                return ReadCount(count) && ReadNumberedBlocks(count, [&] { return Words() == 4 || Fail(); });
            case Section::Function:
                return ReadCount(count) && ReadFunctions(count);
            case Section::Time:
                return ReadCount(count) && ReadTime(count);
            case Section::Node:
                // Number, x, y, the two actions and the condition code; an earlier file's real more.
                return ReadCount(count) && ReadNumberedBlocks(count, [&] {
                           const int words = Words();
                           return words == (version_ >= kMeshCurrentNodeRowsSince ? 6 : 7) || Fail();
                       });
            case Section::Element:
                return ReadCount(count) && ReadElements(count);
        }
        return Fail();
    }

    bool ReadVersion() {
        if (!NextLine()) return false;
        float version = 0;
        if (WholeRowFields(in_.TrimmedLine(), "%*s %f", ParseFileInfoVersion(in_.TrimmedLine(), version)) !=
                1 ||
            !std::isfinite(version))
            return Fail();
        version_ = version;
        return true;
    }

    // The count of the current line's numbers, -1 for a line that is not numbers alone.
    int Words() const { return FiniteNumberWords(in_.TrimmedLine()); }

    // `count` rows of numbers alone, each of `least` to `most` of them.
    bool NumberRows(long long count, int least, int most) {
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            const int words = Words();
            if (words < least || words > most) return Fail();
        }
        return true;
    }

    bool SkipLines(long long count) {
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
        }
        return true;
    }

    // Rows numbered 1 to the count, rising, up to the one numbered with the count; `rest` takes the row.
    template <class Rest>
    bool ReadNumberedBlocks(long long count, Rest rest) {
        for (long long last = 0; last < count;) {
            if (!NextLine()) return false;
            long long number = 0;
            if (ParseMeshRowNumber(in_.TrimmedLine(), number) != 1 || number <= last || number > count)
                return Fail();
            last = number;
            if (!rest()) return false;
        }
        return true;
    }

    // Each material's three lines, whole: a line doubled would otherwise shift the rest into other fields.
    bool ReadMaterials(long long count) {
        return ReadNumberedBlocks(count, [&]() -> bool {
            StressMaterialRow row;
            if (ParseStressMaterialHead(in_.TrimmedLine(), row) < kStressLeastMaterialHeadFields ||
                !vh::solvecore::AllFinite({row.verticalUnitLoad, row.ko, row.horizontalUnitLoad}) ||
                !NextLine() ||
                ParseStressMaterialOddParameters(in_.TrimmedLine(), row) < kStressLeastOddParameters ||
                !NextLine() ||
                ParseStressMaterialEvenParameters(in_.TrimmedLine(), row) < kStressLeastEvenParameters)
                return Fail();
            for (const float value : row.parameters) {
                if (!std::isfinite(value)) return Fail();
            }
            return true;
        });
    }

    bool ReadFunctions(long long count) {
        return ReadNumberedBlocks(count, [&]() -> bool {
            MeshFunctionHead head;
            if (ParseMeshFunctionHead(in_.TrimmedLine(), head) != 2 || Words() < 2 || head.pointCount < 0 ||
                head.pointCount > kMaxMeshFileRecords)
                return Fail();
            if (version_ >= kMeshDescriptionsSince && !NextLine()) return false;
            return NumberRows(head.pointCount, 2, 2);
        });
    }

    bool ReadWaterTables(long long count) {
        return ReadNumberedBlocks(count, [&]() -> bool {
            MeshWaterTableRow row;
            if (WholeRowFields(in_.TrimmedLine(), "%d %lld %f",
                               ParseMeshWaterTableRow(in_.TrimmedLine(), row)) != 3 ||
                row.segmentCount < 0 || row.segmentCount > kMaxMeshFileRecords ||
                !std::isfinite(row.maxNegativePressureHead))
                return Fail();
            // A segment's index and its two points.
            return NumberRows(row.segmentCount, 5, 5);
        });
    }

    bool ReadTime(long long count) {
        std::vector<TimeStepRecord> table;
        table.reserve(static_cast<std::size_t>(std::min<long long>(count, 4096)));
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            MeshTimeRow row;
            if (WholeRowFields(in_.TrimmedLine(), "%d %f %f %d", ParseMeshTimeRow(in_.TrimmedLine(), row)) !=
                    4 ||
                row.step != i + 1 || !vh::solvecore::AllFinite({row.increment, row.elapsedTime}))
                return Fail();
            table.push_back({row.increment, row.elapsedTime, row.save});
        }
        timeSteps = std::move(table);
        return true;
    }

    bool ReadElements(long long count) {
        activationSteps.assign(static_cast<std::size_t>(elementCount_), 0);
        for (long long last = 0; last < count;) {
            if (!NextLine()) return false;
            MeshElementRow row;
            // Every element the stress file names is one of this mesh.
            if (WholeRowFields(in_.TrimmedLine(), "%d %d %d %d %d %d %d %d %d %d %d %f %d %d %d",
                               ParseMeshElementRow(in_.TrimmedLine(), row)) != 15 ||
                row.number <= last || row.number > count || row.number > elementCount_)
                return Fail();
            last = row.number;
            activationSteps[static_cast<std::size_t>(row.number - 1)] = row.fillStep;
        }
        return true;
    }

    int elementCount_;
    float version_ = kMeshVersionWithoutFileInfo;
    bool sawElements_ = false;
};

}  // namespace

std::string StressDataFilePath(const SolverProblem& problem) {
    return PathWithoutExtension(problem.dataFilePath) + ".stv";
}

int ReadStressFileForConsolidation(const SeepageJob& job, std::vector<int>& activationSteps) {
    const std::string path = StressDataFilePath(job.problem);
    LineInput input(kStressLineChars, nullptr, kLargeFileReadBytes);
    if (!input.Open(path)) {
        job.channel.ShowMessage(kMsgStressFileNotOpened, {});
        return 0;
    }
    try {
        Reader reader(job, input);
        const int result = reader.Read();
        input.Close();
        if (result != 1) return 0;
        SolverProblem& p = job.problem;
        if (!reader.timeSteps.empty()) {
            p.timeSteps = std::move(reader.timeSteps);
            p.timeStepCount = static_cast<int>(p.timeSteps.size());
        }
        p.maxIterations = reader.maxIterations;
        activationSteps = std::move(reader.activationSteps);
        activationSteps.resize(static_cast<std::size_t>(p.ElementCount()), 0);
        return 1;
    } catch (const std::bad_alloc&) {
        job.channel.ShowMessage(kMsgNoMemory, {});
        return 0;
    }
}

}  // namespace vh::seepage
