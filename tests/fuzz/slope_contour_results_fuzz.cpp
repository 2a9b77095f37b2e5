// The slope CONTOUR problem's readers: the first byte picks the reader (data file by the display's rules,
// factor-of-safety file, slice-force file, probability file) and the analysis method, the rest is the file. A
// file a reader takes must leave tables whose numbers index only what is there, and the searches, minima and
// contours built from them must stay inside them.
#include <cmath>
#include <string_view>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/number_parse.h"
#include "slope/contour/factor_contours.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/factor_file_reader.h"
#include "slope/files/probability_file_reader.h"
#include "slope/files/slice_force_file_reader.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::slope;

namespace {

// A grid of 41 × 41 centres with two radii each, soil line 1 of three points, a mesh of three nodes with
// pressures taken from it, and three probabilistic trials.
SlopeProblem Problem(AnalysisMethod method) {
    SlopeProblem p;
    p.settings.method = method;
    p.settings.poreOption = PorePressureOption::SeepageHeads;
    // 40 increments make 41 positions each way, so 41 × 41 = 1681 centres; with two radii each,
    // that is 3362 trial surfaces.
    p.grid.corners.xIncrements = 40;
    p.grid.corners.yIncrements = 40;
    p.radius.increments = 1;
    p.settings.probabilistic = 1;
    p.settings.monteCarloTrials = 3;
    p.points.Reset(3);
    p.points.Store(SlopePointRecord{1, 0, 10});
    p.points.Store(SlopePointRecord{2, 20, 10});
    p.points.Store(SlopePointRecord{3, 40, 0});
    p.lines.Reset(1);
    p.lines.Store(LineRecord{1, {1, 2, 3}});
    p.meshNodes.Reset(3);
    for (int n = 1; n <= 3; ++n) p.meshNodes.Store(SlopeMeshNode{n, static_cast<float>(n), 0, {}});
    return p;
}

// Opens the file, hands a FileReader to the callable and passes its result on. A file that cannot
// be opened gives 0, which callers treat like a refusal because they accept only 1.
template <class Read>
int ReadPath(const std::string& path, Read read) {
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
    if (fd < 0) return 0;
    vh::framework::FileReader reader(fd);
    const int result = read(reader);
    vh::CloseFile(fd);
    return result;
}

// Checks the numbers in the tables first, then runs the searches, minima and contours that index
// by them, so a bad number is reported as such before it is followed.
void CheckSurfaces(const SlipSurfaceTables& t) {
    const int centres = static_cast<int>(t.centres.size());
    // Centres are numbered from 1, so 0 is refused here as well as anything past the count.
    for (const SlipSurfaceResult& r : t.surfaces) {
        if (r.centre < 1 || r.centre > centres) FuzzPropertyFailed("a surface names no centre");
    }
    // GLE rows run parallel to the surfaces, but only that method has to fill them.
    if (t.method == AnalysisMethod::GeneralLimitEquilibrium && t.gle.size() != t.surfaces.size())
        FuzzPropertyFailed("GLE rows not per surface");
    for (const SlipSurfaceRecord& c : t.critical) {
        // A critical surface may be 0, unlike a surface's centre; any other number must name a
        // surface that was read.
        if (c.number < 0 || c.number > static_cast<int>(t.surfaces.size()))
            FuzzPropertyFailed("a critical surface the file lacks");
    }
    // The loop starts at 0, below the first centre number, so the search is also run for a number
    // that names no single centre.
    for (int centre = 0; centre <= centres; ++centre) FindCriticalSlipSurfaces(t, centre);
    std::vector<CentreCell> cells;
    // The increments repeat those set in Problem and must change with them. When the centres read
    // give no cell grid, there is nothing to contour and the check ends.
    if (!BuildCentreGridCells(40, 40, centres, cells)) return;
    std::vector<vh::contourcore::ContourLineSet> levels;
    BuildFactorOfSafetyContours(t.centres, BuildCentreMinima(t, 3), cells, {5, 0.5f, 0.25f}, 1e-4f, levels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vh::UseCNumberFormat();
    AnswerMessageBoxesSilently();
    const int reader = data[0] % 4;
    // One byte picks both reader and method. For 17, 17 % 4 = 1 picks the factor-of-safety file,
    // and 17 / 3 % 8 + 1 = 6 is the method number as a file would give it. The result is always
    // within 1 to 8.
    const AnalysisMethod method = OptionFromFile<AnalysisMethod>(data[0] / 3 % 8 + 1, kAnalysisMethodBase);
    const std::string path = WriteFuzzInput(data + 1, size - 1, "result.x");
    ResultFileFailure failure;
    if (reader == 0) {
        // The data file fills the problem itself, so this reader starts from an empty one and the
        // chosen method is not used.
        SlopeProblem p;
        std::string line;
        float version = 0;
        if (ReadPath(path, [&](vh::framework::FileReader& r) {
                return ReadSlopeDataFile(r, p, line, ContourReadRules(), version);
            }) != 1)
            return 0;
        vh::contourcore::ContourLineSet zero;
        // One value for each mesh node the file left, so that contouring can look up a value for
        // every node in the table.
        const std::vector<float> values(static_cast<std::size_t>(p.meshNodes.Count()), 1.0f);
        ContourMeshValue(p, values, 0.5f, 1e-4f, zero);
        return 0;
    }
    // The remaining readers take result files that make sense only beside a problem, so they get
    // the fixed one with its known counts.
    const SlopeProblem p = Problem(method);
    if (reader == 1) {
        SlipSurfaceTables t;
        if (ReadPath(path, [&](vh::framework::FileReader& r) {
                return ReadFactorOfSafetyFile(r, p, 4.23f, t, failure);
            }) == 1)
            CheckSurfaces(t);
        return 0;
    }
    if (reader == 3) {
        ProbabilityTables probability;
        if (ReadPath(path, [&](vh::framework::FileReader& r) {
                return ReadProbabilityFile(r, p, probability, failure);
            }) != 1)
            return 0;
        for (const ProbabilitySummary& s : probability) {
            // A summary may carry no trials, but if it has any there must be exactly the three set
            // in Problem.
            if (!s.trials.empty() && static_cast<int>(s.trials.size()) != p.settings.monteCarloTrials)
                FuzzPropertyFailed("trials not the problem's count");
            for (const double t : s.trials) {
                // Text can parse to an infinity or NaN, which would pass the count check above.
                if (!std::isfinite(t)) FuzzPropertyFailed("a trial that is no number");
            }
        }
        return 0;
    }
    // Only reader 2, the slice-force file, gets this far, as the others have returned.
    SliceForceTables forces;
    if (ReadPath(path, [&](vh::framework::FileReader& r) {
            return ReadSliceForceFile(r, p, 4.23f, forces, failure);
        }) != 1)
        return 0;
    if (forces.slices.empty()) FuzzPropertyFailed("forces without a slice");
    // Node pressures are optional; when present, there must be one for each of the three mesh
    // nodes.
    if (!forces.nodePressures.empty() && static_cast<int>(forces.nodePressures.size()) != p.meshNodes.Count())
        FuzzPropertyFailed("pressures not per node");
    return 0;
}
