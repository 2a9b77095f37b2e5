// Speed of the slope CONTOUR problem's results: a factor-of-safety file of 316 × 316 slip centres with 11
// radii each (1.1 million surfaces) read into its tables (with the peak memory), the centre minima of a
// newly viewed method, and 20 contour levels over the grid.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "bench/support/bench_folder.h"
#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "slope/contour/factor_contours.h"
#include "slope/files/factor_file_reader.h"

using namespace vh::slope;

namespace {

// A side of 316 gives 99,856 centres, and with 11 radii 1,098,416 surfaces. Problem() and the
// loops that write the file both take their sizes from these two constants, so the two stay in
// agreement.
constexpr int kSide = 316;  // centres along each side of the grid
constexpr int kRadii = 11;

// The problem holds increments, the gaps between neighbours, so each count goes in less one: 315
// along each side of the grid and 10 for the radii.
SlopeProblem Problem() {
    SlopeProblem p;
    p.settings.method = AnalysisMethod::Bishop;
    p.settings.slipOption = SlipSurfaceOption::GridAndRadius;
    p.grid.corners.xIncrements = kSide - 1;
    p.grid.corners.yIncrements = kSide - 1;
    p.radius.increments = kRadii - 1;
    return p;
}

// The factor of a bowl with its least value inside the grid.
float Factor(int i, int j, int r) {
    // The factor is least at i = 120, j = 200, r = 0, where it is 1.0. At i = 278 x is 158 / 316 =
    // 0.5, which adds 2 × 0.25 and gives 1.5. Each further radius adds 0.01, so a centre's minimum
    // lies at its first radius.
    const float x = static_cast<float>(i - 120) / kSide, y = static_cast<float>(j - 200) / kSide;
    return 1.0f + 2.0f * (x * x + y * y) + 0.01f * static_cast<float>(r);
}

// Written once, as the solver lays it out: two rows per surface, then the summary.
const std::string& FactorFile() {
    // The first call writes the file and later calls return the stored path. The path comes back
    // even when the file could not be created, so a failure shows up only when Read opens it.
    static const std::string path = [] {
        const std::string file = vh::bench::BenchFolder("slope_contour") + "/grid.fac";
        std::FILE* out = std::fopen(file.c_str(), "wb");
        if (!out) return file;
        std::fputs("Title\r\nComments\r\n12/14/26\r\n12:00\r\n", out);
        std::fprintf(out, " 1=METHOD %4d=NO. OF SLIP SURFACES %4d=NO. OF RADII    1=SIDE FUNCTION TYPE\r\n",
                     kSide * kSide * kRadii, kRadii);
        std::fputs(" SLIP\r\n  NO.\r\n=====\r\n", out);
        int slip = 0;
        for (int j = 0; j < kSide; ++j) {
            for (int i = 0; i < kSide; ++i) {
                for (int r = 0; r < kRadii; ++r) {
                    const float f = Factor(i, j, r);
                    // Numbers start at 1 and run through the radii, then i, then j: slip = (j ×
                    // 316 + i) × 11 + r + 1, so the first surface of the second row of centres is
                    // 3477.
                    ++slip;
                    // The two rows of a surface differ only in the fifth column, 1 and then 5.
                    for (int row = 0; row < 2; ++row)
                        std::fprintf(out, " %3d%11.3f%11.3f%11.3f%6d%11.4f%11.3f%11.3f\r\n", slip,
                                     static_cast<double>(i), static_cast<double>(j), 10.0 + r, row ? 5 : 1,
                                     0.0, static_cast<double>(f), static_cast<double>(f));
                }
            }
        }
        std::fputs(" \r\n ---\r\n | SUMMARY |\r\n ---\r\n", out);
        // All three methods get the bowl's lowest point, Factor(120, 200, 0) = 1.0, whose radius
        // column is 10.0 + 0.
        for (const char* method : {" ORDINARY", " BISHOP", " JANBU"})
            std::fprintf(out, "%s\r\n %12.4f=X-COOR.%12.4f=Y-COOR.%12.4f=RADIUS %10.3f=F.S. %5d=SLIP#\r\n",
                         method, 120.0, 200.0, 10.0, 1.0, 0);
        std::fclose(out);
        return file;
    }();
    return path;
}

// The high-water mark of the whole process, which Linux gives in kilobytes. It does not fall when
// memory is freed, so it also covers whatever ran earlier in the same process.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool Read(SlipSurfaceTables& tables) {
    const SlopeProblem problem = Problem();
    const int fd = vh::OpenRegularFileForReading(FactorFile(), vh::ReadRules{});
    if (fd < 0) return false;
    ResultFileFailure failure;
    int read;
    {
        // The inner block ends the reader's life before the descriptor it works on is closed.
        vh::framework::FileReader reader(fd);
        read = ReadFactorOfSafetyFile(reader, problem, 4.23f, tables, failure);
    }
    vh::CloseFile(fd);
    return read == 1;
}

void BM_ReadFactorFileAndBuildTables(benchmark::State& state) {
    vh::UseCNumberFormat();
    // Writes the file before the timed loop, so that the first iteration does not pay for it.
    FactorFile();
    for (auto _ : state) {
        SlipSurfaceTables tables;
        if (!Read(tables)) state.SkipWithError("the factor file was not read");
        std::vector<CentreCell> cells;
        BuildCentreGridCells(kSide - 1, kSide - 1, static_cast<int>(tables.centres.size()), cells);
        benchmark::DoNotOptimize(BuildCentreMinima(tables, 1));
    }
    state.counters["peak_MB"] = static_cast<double>(PeakKilobytes()) / 1024.0;
}
// The fixed count keeps the library from repeating this long read to find an iteration count of
// its own.
BENCHMARK(BM_ReadFactorFileAndBuildTables)->Unit(benchmark::kMillisecond)->Iterations(2);

const SlipSurfaceTables& Tables() {
    // Read once and shared by the two benchmarks below. The number format is set here too, because
    // under a benchmark filter this may be the first code to write and read the file.
    static const SlipSurfaceTables tables = [] {
        vh::UseCNumberFormat();
        SlipSurfaceTables t;
        Read(t);
        return t;
    }();
    return tables;
}

void BM_CentreMinimaOfAViewedMethod(benchmark::State& state) {
    const SlipSurfaceTables& tables = Tables();
    for (auto _ : state) benchmark::DoNotOptimize(BuildCentreMinima(tables, 2));
}
BENCHMARK(BM_CentreMinimaOfAViewedMethod)->Unit(benchmark::kMillisecond);

void BM_TwentyContourLevels(benchmark::State& state) {
    const SlipSurfaceTables& tables = Tables();
    // Minima and cells are made once outside the loop, so only the contouring is timed.
    const std::vector<float> minima = BuildCentreMinima(tables, 1);
    std::vector<CentreCell> cells;
    BuildCentreGridCells(kSide - 1, kSide - 1, static_cast<int>(tables.centres.size()), cells);
    std::vector<vh::contourcore::ContourLineSet> levels;
    for (auto _ : state) {
        BuildFactorOfSafetyContours(tables.centres, minima, cells, {20, 1.05f, 0.1f}, 1e-4f, levels);
        benchmark::DoNotOptimize(levels.data());
    }
    std::size_t segments = 0;
    for (const auto& level : levels) segments += level.size();
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_TwentyContourLevels)->Unit(benchmark::kMillisecond);

}  // namespace
