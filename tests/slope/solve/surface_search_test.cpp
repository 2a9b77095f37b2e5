#include "slope/solve/surface_search.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/number_parse.h"
#include "slope/solve/analysis_driver.h"
#include "slope/solve/classic_random.h"
#include "slope/solve/factor_methods.h"
#include "tests/slope/solve/solve_test_support.h"

namespace vh::slope {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Replaces the first `from` in `text` by `to`; the case fails when the fixture lacks it.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

class Folder {
  public:
    Folder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/slope-search-XXXXXX";
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Folder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

// What a run left: its result, its messages and its three files.
struct Results {
    int result = -1;
    std::vector<test::ShownMessage> messages;
    std::string fac, frc, pro;
    SlopeRun run;
};

Results Solve(const std::string& data, int threads, const std::string& headFile = {},
              SlopeProgressSink* progress = nullptr, std::atomic<bool>* running = nullptr) {
    test::UseSolverStrings();
    vh::UseCNumberFormat();
    Results r;
    SlopeSolverProblem problem;
    problem.dataFilePath = data;
    r.run.threads = threads;
    r.run.headFilePath = headFile;
    std::atomic<bool> on{true};
    NoProgress none;
    test::MessageLog log;
    r.result = RunSlopeAnalysis(problem, r.run, running ? *running : on, progress ? *progress : none, log);
    r.messages = log.shown;
    const std::string stem = data.substr(0, data.size() - 4);
    r.fac = ReadAll(stem + ".fac");
    r.frc = ReadAll(stem + ".frc");
    r.pro = ReadAll(stem + ".pro");
    return r;
}

std::string Fixture(const std::string& name) {
    return ReadAll(test::SlopeFixture(name));
}

std::string Example(const std::string& name) {
    return ReadAll(test::SlopeFixture("../../../examples/slope/" + name));
}

// The slope fixture searched by Spencer's method over n x n centres with n radii each, the limits wide
// enough for nearly every circle to be analysed.
std::string Grid(int n) {
    std::string text = Fixture("base.brv");
    char line[128];
    Replace(text, "     1     2     1 +9.8100e+000     0     0",
            "     2     2     1 +9.8100e+000     0     0");
    Replace(text, "    30 +1.0000e-003  1000", "    30 +1.0000e-002  1000");
    Replace(text, " -1.2500e+000 -1.0000e+000 -7.5000e-001 -5.0000e-001 -2.5000e-001 +0.0000e+000",
            " +0.0000e+000 +9.9900e+002 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000");
    std::snprintf(line, sizeof line, "     7     8     9 %5d %5d 0 +0.0000e+000 0 +0.0000e+000", n - 1,
                  n - 1);
    Replace(text, "     7     8     9     3     4 0 +0.0000e+000 0 +0.0000e+000", line);
    std::snprintf(line, sizeof line, "    10    10     4     4 %5d     5     6", n - 1);
    Replace(text, "     5     6     5     6     2     5     6", line);
    Replace(text, " 0 +5.0000e-001 +2.9500e+001", " 0 -1.0000e+002 +1.0000e+002");
    return text;
}

// Forty fully specified surfaces of two shapes taking turns, the more critical one on the even surfaces:
// equal factors fall on surfaces far apart in the search. `method` replaces the fixture's method 1.
std::string TiedSurfaces(int method) {
    std::string text = Fixture("tied_surfaces.brv");
    char line[64];
    std::snprintf(line, sizeof line, "%6d     2     2 +9.8100e+000     0     0", method);
    Replace(text, "     1     2     2 +9.8100e+000     0     0", line);
    return text;
}

// The fixture with the probabilistic trials switched on and 200 of them, every spread 0.
std::string Probabilistic(std::string text) {
    Replace(text, "     1     2     1 +9.8100e+000     0     0",
            "     1     2     1 +9.8100e+000     0     1");
    Replace(text, "    30 +1.0000e-003  1000", "    30 +1.0000e-003   200");
    return text;
}

// Fixes the seed of the probabilistic trials for the life of the object.
class ScopedSeed {
  public:
    ScopedSeed() {
        if (const char* old = std::getenv(kSeedVariable)) old_ = old;
        ::setenv(kSeedVariable, "4711", 1);
    }
    ~ScopedSeed() {
        if (old_.empty()) {
            ::unsetenv(kSeedVariable);
        } else {
            ::setenv(kSeedVariable, old_.c_str(), 1);
        }
    }

  private:
    std::string old_;
};

struct SearchCase {
    const char* name;
    std::function<std::string()> data;
    const char* headFixture;  // a head file the problem's pore pressures come from, or ""
};

TEST(ParallelSearch, TheFilesAreThoseOfOneThreadWhateverTheNumberOfThreads) {
    const std::vector<SearchCase> cases = {
        {"homogeneous.brv", [] { return Example("homogeneous.brv"); }, ""},
        {"clay-circle.brv", [] { return Example("clay-circle.brv"); }, ""},
        {"dam_heads.brv", [] { return Fixture("dam_heads.brv"); }, "dam_heads.h00"},
        {"block_surfaces.brv", [] { return Fixture("block_surfaces.brv"); }, ""},
        {"grid of 8000 by Spencer", [] { return Grid(20); }, ""},
        {"tied_surfaces.brv by GLE", [] { return TiedSurfaces(4); }, ""},
        {"probabilistic", [] { return Probabilistic(Fixture("base.brv")); }, ""},
    };
    const ScopedSeed seed;
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string data = folder.File("slope.brv");
        WriteAll(data, c.data());
        const std::string head = *c.headFixture ? test::SlopeFixture(c.headFixture) : std::string();
        const Results one = Solve(data, 1, head);
        ASSERT_EQ(one.result, 1);
        ASSERT_FALSE(one.fac.empty());
        for (int threads : {2, 7}) {
            SCOPED_TRACE(threads);
            const Results many = Solve(data, threads, head);
            EXPECT_EQ(many.result, one.result);
            EXPECT_EQ(many.messages.size(), one.messages.size());
            EXPECT_TRUE(many.fac == one.fac);
            EXPECT_TRUE(many.frc == one.frc);
            EXPECT_TRUE(many.pro == one.pro);
            EXPECT_EQ(many.run.critical.slipNumber, one.run.critical.slipNumber);
        }
    }
}

// The slip number and factor of a summary row.
bool SummaryRow(const std::string& line, double& factor, int& slip) {
    double x, y, r;
    return std::sscanf(line.c_str(), " %lf=X-COOR.%lf=Y-COOR.%lf=RADIUS %lf=F.S. %d=SLIP#", &x, &y, &r,
                       &factor, &slip) == 5;
}

TEST(ParallelSearch, EqualFactorsGoToTheFirstOfThemInTheSearch) {
    Folder folder;
    const std::string data = folder.File("ties.brv");
    for (int method : {1, 2, 4}) {
        WriteAll(data, TiedSurfaces(method));
        for (int threads : {1, 2, 7}) {
            SCOPED_TRACE(testing::Message() << "method " << method << ", threads " << threads);
            const Results r = Solve(data, threads);
            ASSERT_EQ(r.result, 1);
            // Every method's summary names the first of the twenty equal surfaces.
            std::istringstream lines(r.fac);
            std::string line;
            int rows = 0;
            while (std::getline(lines, line)) {
                double factor = 0;
                int slip = 0;
                if (!SummaryRow(line, factor, slip)) continue;
                ++rows;
                EXPECT_EQ(slip, 2) << line;
            }
            EXPECT_EQ(rows, method == 1 ? 3 : 4);
            EXPECT_EQ(r.run.critical.slipNumber, 2);
        }
    }
}

TEST(ParallelSearch, MinimaMergedSurfaceBySurfaceAreThoseRecordedInTurn) {
    // Each surface records one or more factors into every group, as the methods and rejection codes do;
    // equal factors across surfaces, codes and factors above the first code included.
    const std::vector<std::vector<float>> surfaces = {
        {999.0f}, {2.5f, 1.75f}, {1.75f}, {995.0f, 1.5f, 1.5f}, {1.5f}, {1500.0f}, {1.2f, 1.9f}, {1.2f},
    };
    for (int method : {1, 2, 6, 8}) {
        SCOPED_TRACE(method);
        MethodMinima inTurn, merged;
        for (std::size_t k = 0; k < surfaces.size(); ++k) {
            TrialSurface s;
            s.slipNumber = static_cast<int>(k) + 1;
            s.centre = {static_cast<float>(k), 2.0f * static_cast<float>(k)};
            s.radius = 10.0f + static_cast<float>(k);
            MethodMinima own;
            for (float factor : surfaces[k]) {
                RecordSurfaceCode(inTurn, s, factor, method);
                RecordSurfaceCode(own, s, factor, method);
            }
            MergeSurfaceMinima(merged, own, method);
        }
        const CriticalSurface* a[] = {&inTurn.ordinary, &inTurn.bishop, &inTurn.janbu, &inTurn.method};
        const CriticalSurface* b[] = {&merged.ordinary, &merged.bishop, &merged.janbu, &merged.method};
        for (int g = 0; g < 4; ++g) {
            SCOPED_TRACE(g);
            EXPECT_EQ(a[g]->recorded, b[g]->recorded);
            EXPECT_EQ(a[g]->slipNumber, b[g]->slipNumber);
            EXPECT_EQ(a[g]->moment, b[g]->moment);
            EXPECT_EQ(a[g]->force, b[g]->force);
            EXPECT_EQ(a[g]->centre.x, b[g]->centre.x);
            EXPECT_EQ(a[g]->radius, b[g]->radius);
        }
        EXPECT_EQ(merged.ordinary.slipNumber, 7);
    }
}

// What the panel was told; clears `running` when the surface counter reaches `stopAt`.
class Panel final : public SlopeProgressSink {
  public:
    void SetCounter(int slot, int value) override {
        if (slot == kProgressSlipCounter) last = value;
        if (running && slot == kProgressSlipCounter && value == stopAt) running->store(false);
    }
    void SetMethodValue(int slot, float value) override { values.push_back({slot, value}); }
    void ClearMethodValue(int) override {}
    std::vector<std::pair<int, float>> values;
    std::atomic<bool>* running = nullptr;
    int stopAt = -1, last = 0;
};

TEST(ParallelSearch, StopEndsTheSearchOnEveryThreadLeavingTheEarlierResultsAndNoMessage) {
    Folder folder;
    const std::string data = folder.File("stop.brv");
    WriteAll(data, Grid(30));
    WriteAll(folder.File("stop.fac"), "earlier\r\n");
    for (int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        std::atomic<bool> running{true};
        Panel panel;
        panel.running = &running;
        panel.stopAt = 700;
        const Results r = Solve(data, threads, {}, &panel, &running);
        EXPECT_EQ(r.result, 0);
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(r.fac, "earlier\r\n");
        EXPECT_FALSE(fs::exists(folder.File("stop.frc")));
        // The surfaces written after the stop are those the threads had finished before it.
        EXPECT_LT(panel.last, 27000);
    }
}

TEST(ParallelSearch, ThePanelFollowsTheLeastFactorsOfTheSurfacesWritten) {
    // Janbu's running minimum goes to Janbu's field, not to the dash beside Bishop.
    Folder folder;
    const std::string data = folder.File("panel.brv");
    WriteAll(data, Example("homogeneous.brv"));
    for (int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        Panel panel;
        const Results r = Solve(data, threads, {}, &panel);
        ASSERT_EQ(r.result, 1);
        std::vector<float> janbu;
        for (const auto& [slot, value] : panel.values) {
            EXPECT_NE(slot, 5);
            if (slot == 6) janbu.push_back(value);
        }
        ASSERT_GE(janbu.size(), 2u);
        // Every value shown is a new least one, and the last is the summary's.
        for (std::size_t k = 1; k + 1 < janbu.size(); ++k) EXPECT_LE(janbu[k], janbu[k - 1]);
        EXPECT_EQ(janbu.back(), r.run.minima.janbu.force);
    }
}

TEST(SearchThreads, TheSettingOrEveryCore) {
    const struct {
        const char* setting;
        unsigned cores;
        int threads;
    } cases[] = {
        {nullptr, 8, 8}, {"", 8, 8},   {"3", 8, 3},  {"1", 8, 1},    {"12", 8, 12},
        {"0", 8, 8},     {"-2", 8, 8}, {"2x", 8, 8}, {"many", 6, 6}, {"100000", 8, kMostSearchThreads},
        {nullptr, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(none)");
        EXPECT_EQ(SearchThreads(c.setting, c.cores), c.threads);
    }
}

}  // namespace
}  // namespace vh::slope
