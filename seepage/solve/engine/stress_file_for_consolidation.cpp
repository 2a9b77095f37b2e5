#include "seepage/solve/engine/stress_file_for_consolidation.h"

#include <algorithm>
#include <new>
#include <string_view>

#include "framework/core/data_file_name.h"
#include "framework/core/line_input.h"
#include "framework/core/mesh_file_rows.h"
#include "framework/core/mesh_section_rows.h"
#include "framework/core/stress_data_sections.h"
#include "solvecore/data_file_steps.h"
#include "solvecore/mesh_section_reader.h"

using namespace vh::framework;

namespace vh::seepage {

namespace {

constexpr int kMsgNoMemory = 1138;  // "Insufficient available memory."
constexpr int kStressLineChars = 95;

// How the reader takes a section: most only to step over them.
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
    CountedLines,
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
        case StressSection::PressureBoundary:
        case StressSection::Structural:
            section = Section::CountedLines;
            return true;
    }
    return false;
}

class Reader : public vh::solvecore::MeshSectionReader {
  public:
    Reader(const SeepageJob& job, LineInput& in)
        : MeshSectionReader(job.channel, in, {kMsgStressFileUnreadable, kMsgStressFileUnreadable, {}}),
          maxIterations(job.problem.maxIterations),
          elementCount_(job.problem.ElementCount()) {}

    int Read() {
        int recognised = 0;
        for (bool first = true;; first = false) {
            const int got = in_.Next();
            if (got < 0) return Fail();
            if (got == 0) break;
            Section section;
            if (!FindSection(in_.TrimmedLine(), section)) continue;
            if (section == Section::FileInfo && !first) continue;
            ++recognised;
            if (section == Section::Element) sawElements_ = true;
            if (!ReadSection(section)) return 0;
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
            case Section::Analysis:
                return SkipLines(1);
            case Section::Title:
                return SkipLines(vh::solvecore::kTitleSectionLines);
            case Section::Converge: {
                if (!NextLine()) return false;
                StressConvergeRow row;
                if (ParseStressConvergeRow(in_.TrimmedLine(), row) < 1) return Fail();
                maxIterations = std::max(maxIterations, row.maxIterations);
                return true;
            }
            case Section::CountedLines:
                return ReadCount(count) && SkipLines(count);
            case Section::WaterTable: {
                // A line of a number, its segment count and a value, then the segments.
                if (!ReadCount(count)) return false;
                if (count == 0) return true;
                if (!NextLine()) return false;
                MeshWaterTableRow row;
                if (ParseMeshWaterTableRow(in_.TrimmedLine(), row) != 3 || row.segmentCount < 0 ||
                    row.segmentCount > kMaxMeshFileRecords)
                    return Fail();
                return SkipLines(row.segmentCount);
            }
            case Section::Material:
                // Each material is its number's line and two more.
                return ReadCount(count) && ReadNumberedBlocks(count, [&] { return SkipLines(2); });
            case Section::MaterialColour:
                return ReadCount(count) && ReadNumberedBlocks(count, [] { return true; });
            case Section::Function:
                return ReadCount(count) && ReadFunctions(count);
            case Section::Time:
                return ReadCount(count) && ReadTime(count);
            case Section::Node:
                return ReadCount(count) && SkipLines(count);
            case Section::Element:
                return ReadCount(count) && ReadElements(count);
        }
        return Fail();
    }

    bool SkipLines(long long count) {
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
        }
        return true;
    }

    // Rows numbered 1 to the count, rising, up to the one numbered with the count.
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

    bool ReadFunctions(long long count) {
        return ReadNumberedBlocks(count, [&]() -> bool {
            MeshFunctionHead head;
            if (ParseMeshFunctionHead(in_.TrimmedLine(), head) != 2 || head.pointCount < 0 ||
                head.pointCount > kMaxMeshFileRecords)
                return Fail();
            return SkipLines(static_cast<long long>(head.pointCount) + 1);
        });
    }

    bool ReadTime(long long count) {
        std::vector<TimeStepRecord> table;
        table.reserve(static_cast<std::size_t>(std::min<long long>(count, 4096)));
        for (long long i = 0; i < count; ++i) {
            if (!NextLine()) return false;
            MeshTimeRow row;
            if (ParseMeshTimeRow(in_.TrimmedLine(), row) != 4 || row.step != i + 1 ||
                !vh::solvecore::AllFinite({row.increment, row.elapsedTime}))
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
            if (ParseMeshElementRow(in_.TrimmedLine(), row) != 15 || row.number <= last ||
                row.number > count || row.number > elementCount_)
                return Fail();
            last = row.number;
            activationSteps[static_cast<std::size_t>(row.number - 1)] = row.fillStep;
        }
        return true;
    }

    int elementCount_;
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
