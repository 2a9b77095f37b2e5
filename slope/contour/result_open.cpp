#include "slope/contour/result_open.h"

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "slope/contour/block_surfaces.h"
#include "slope/contour/shown_surfaces.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/factor_file_reader.h"
#include "slope/files/result_file_names.h"

namespace vh::slope {

namespace {

// Crossings of one cell closer than this in world units are one point.
constexpr float kDefaultPickTolerance = 1e-4f;
// The data-file version from which the zero-pressure line is drawn.
constexpr float kFirstVersionWithMeshPressureLine = 3.0f;

// What ReadFile gives for a file that is not there, and for one there that cannot be opened as a file
// (a FIFO, a folder, a file the user may not read).
constexpr int kFileMissing = -3;
constexpr int kFileCannotBeOpened = -2;

// Opens `path` as a regular file and runs `read` over it; kFileMissing or kFileCannotBeOpened when it
// cannot be opened.
template <class Read>
int ReadFile(const std::string& path, Read read) {
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{true, -1});
    if (fd < 0) return vh::FindExistingPath(path).empty() ? kFileMissing : kFileCannotBeOpened;
    int result;
    {
        vh::framework::FileReader reader(fd);
        result = read(reader);
        vh::framework::ReleaseFileReader(reader);
    }
    vh::CloseFile(fd);
    return result;
}

// The name of the file found for `path`, which may differ from it in case, for the messages.
std::string NameOfFileThere(const std::string& path) {
    const std::string found = vh::FindExistingPath(path);
    return found.empty() ? path : found;
}

int Refuse(SlopeResultProblem& p, ResultLoadOutcome& outcome, ResultLoadStage stage, int read) {
    outcome.failedAt = stage;
    outcome.opened = read != kFileMissing && read != kFileCannotBeOpened;
    p = SlopeResultProblem{};
    return 0;
}

bool PorePressuresFromMesh(const SlopeProblem& p) {
    return p.settings.poreOption == PorePressureOption::SeepageHeads ||
           p.settings.poreOption == PorePressureOption::StressPressures;
}

// The slice-force file's outline belongs to the critical surface of the own method, or of Bishop's when
// there is none.
void AttachForces(SlopeResultProblem& p) {
    const int slot = SliceForceSlot(p);
    SlipSurfaceRecord& target = p.surfaces.critical[static_cast<std::size_t>(slot)];
    target.boundaries = p.forces.surface.boundaries;
    if (p.forces.surface.number >= 1)
        target.number = p.forces.surface.number;
    else
        p.forces.surface.number = target.number;
    p.shown[static_cast<std::size_t>(slot)] = target;
    p.forcesAvailable = true;
}

// The probability results of a probabilistic analysis: a missing file is passed over; one that cannot
// be opened or read, an empty one too, is told and leaves none.
void LoadProbabilityResults(SlopeResultProblem& p, const std::string& dataFilePath,
                            ResultLoadOutcome& outcome) {
    if (p.data.settings.probabilistic == 0) return;
    const std::string path = SlopeResultFilePath(dataFilePath, kProbabilityFileExtension);
    const int read = ReadFile(path, [&](vh::framework::FileReader& file) {
        return ReadProbabilityFile(file, p.data, p.probability, outcome.probabilityFailure);
    });
    p.probabilityAvailable = read == 1;
    if (read == 1 || read == kFileMissing) return;
    outcome.probabilityPath = NameOfFileThere(path);
    outcome.probabilityCannotOpen = read == kFileCannotBeOpened;
    outcome.probabilityUnreadable = !outcome.probabilityCannotOpen;
}

}  // namespace

std::string SlopeResultFilePath(const std::string& dataFilePath, const char* extension) {
    return ResultFilePath(dataFilePath, extension);
}

void RebuildFactorContours(SlopeResultProblem& p, float tolerance) {
    p.centreMinima = BuildCentreMinima(p.surfaces, p.viewedSlot);
    BuildFactorOfSafetyContours(p.surfaces.centres, p.centreMinima, p.cells, p.levels, tolerance, p.contours);
}

bool TracesZeroPressureLine(const SlopeResultProblem& problem) {
    return problem.version >= kFirstVersionWithMeshPressureLine && PorePressuresFromMesh(problem.data);
}

namespace {

bool HasComputedMinimum(const SlopeResultProblem& problem) {
    // The slot of the method the solver writes the critical surface's slices for.
    const std::size_t slot = problem.data.settings.method == AnalysisMethod::Bishop ? 1 : 3;
    const SlipSurfaceRecord& critical = problem.surfaces.critical[slot];
    return critical.radius != 0 && critical.factor < kFirstFactorCode;
}

}  // namespace

int LoadSlopeResultProblem(SlopeResultProblem& p, const std::string& dataFilePath,
                           ResultLoadOutcome& outcome) {
    outcome = ResultLoadOutcome{};
    p = SlopeResultProblem{};
    p.data.dataFilePath = dataFilePath;
    const SlopeDataReadRules rules = ContourReadRules();
    int read = ReadFile(dataFilePath, [&](vh::framework::FileReader& file) {
        return ReadSlopeDataFile(file, p.data, outcome.failure.line, rules, p.version);
    });
    if (read != 1) return Refuse(p, outcome, ResultLoadStage::DataFile, read);

    read = ReadFile(SlopeResultFilePath(dataFilePath, kFactorFileExtension),
                    [&](vh::framework::FileReader& file) {
                        return ReadFactorOfSafetyFile(file, p.data, p.version, p.surfaces, outcome.failure);
                    });
    if (read != 1) return Refuse(p, outcome, ResultLoadStage::FactorFile, read);

    const SlipSurfaceOption option = p.data.settings.slipOption;
    if (option == SlipSurfaceOption::BlockSpecified) {
        p.blockPoints[0] = BuildBlockPointGrid(p.data, p.data.leftBlock);
        p.blockPoints[1] = BuildBlockPointGrid(p.data, p.data.rightBlock);
    }
    if (option == SlipSurfaceOption::GridAndRadius) {
        const SlipBlockDefinition& grid = p.data.grid.corners;
        const int centres = static_cast<int>(p.surfaces.centres.size());
        if (!BuildCentreGridCells(grid.xIncrements, grid.yIncrements, centres, p.cells)) {
            outcome.failure.message = kCannotReadResultLine;
            outcome.failure.line = vh::Format(
                "The grid of %d x %d slip-circle centres needs %d centres; the factor-of-safety file holds "
                "%d.",
                grid.xIncrements + 1, grid.yIncrements + 1, (grid.xIncrements + 1) * (grid.yIncrements + 1),
                centres);
            return Refuse(p, outcome, ResultLoadStage::FactorFile, 0);
        }
    }
    RebuildFactorContours(p, kDefaultPickTolerance);
    RestoreCriticalSurfaces(p);

    const std::string forcesPath = SlopeResultFilePath(dataFilePath, kSliceForceFileExtension);
    read = ReadFile(forcesPath, [&](vh::framework::FileReader& file) {
        return ReadSliceForceFile(file, p.data, p.version, p.forces, outcome.forcesFailure);
    });
    // The solver leaves the file empty only when it found no critical surface; beside a minimum it wrote
    // the surface's slices, and an empty file is one that lost them.
    if (read == -1 && HasComputedMinimum(p)) {
        outcome.forcesFailure = ResultFileFailure{};
        read = 0;
    }
    if (read != 1 && read != kFileMissing) {
        outcome.forcesPath = NameOfFileThere(forcesPath);
    }
    if (read == -1) {
        outcome.forcesEmpty = true;
    } else if (read == kFileCannotBeOpened) {
        p.forces = SliceForceTables{};
        outcome.forcesCannotOpen = true;
    } else if (read == 1) {
        AttachForces(p);
        if (TracesZeroPressureLine(p))
            outcome.oddZeroPressureCells =
                ContourMeshValue(p.data, p.forces.nodePressures, 0.0f, kDefaultPickTolerance, p.zeroPressure);
    } else {
        // Nothing of a file read half-way is shown.
        p.forces = SliceForceTables{};
        outcome.forcesUnreadable = read == 0;
    }
    LoadProbabilityResults(p, dataFilePath, outcome);
    return 1;
}

}  // namespace vh::slope
