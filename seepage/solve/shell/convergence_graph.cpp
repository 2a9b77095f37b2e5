#include "seepage/solve/shell/convergence_graph.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/core/text_file.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "platform/base/string_table.h"
#include "platform/chart/line_chart.h"

std::mutex GraphDataMutex;
ConvergenceGraphState g_convergenceGraph;

namespace {

constexpr int kStrSteadyState = 1180;  // "Steady-State Analysis"
constexpr int kStrStepNumber = 1214;   // "Step Number"
constexpr int kStrIteration = 1102;    // "Iteration #"
constexpr int kStrVectorNorm = 1103;   // "Vector Norm"
constexpr int kStrArial = 1213;
// More iterations than any run makes: a line claiming more is not taken.
constexpr int kMaxIterations = 1000000;

// Five significant digits in single precision, as the graph has always shown the norms.
double RoundedNorm(double norm) {
    const std::string text = vh::Format(" %20.4E ", norm);
    return static_cast<float>(vh::ParseDouble(text.c_str()));
}

struct ConvergenceLine {
    int step = 0;
    int iteration = 0;
    double norm = 0;
};

// " StepNum: %5d ItNum: %5d Vector Norm: %12.6E ..." lines; others are not iteration lines.
bool ParseConvergenceLine(const std::string& line, ConvergenceLine& out) {
    const char* p = line.c_str();
    while (*p == ' ') ++p;
    auto field = [&](const char* label, double& value) {
        const std::size_t length = std::strlen(label);
        while (*p == ' ') ++p;
        if (std::strncmp(p, label, length) != 0) return false;
        p += length;
        const char* end = nullptr;
        value = vh::ParseDouble(p, &end);
        if (end == p) return false;
        p = end;
        return true;
    };
    double step = 0, iteration = 0, norm = 0;
    if (!field("StepNum:", step) || !field("ItNum:", iteration) || !field("Vector Norm:", norm)) return false;
    if (step < 0 || step > kMaxIterations || iteration < 1 || iteration > kMaxIterations) return false;
    out = ConvergenceLine{static_cast<int>(step), static_cast<int>(iteration), norm};
    return true;
}

// Calls take(line) for every iteration line of the file. 0 when it cannot be opened or read.
template <typename Take>
int ForEachConvergenceLine(const std::string& path, Take take) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    int read = 0;
    {
        FileReader reader(fd);
        std::string line;
        ConvergenceLine parsed;
        while ((read = ReadFileLine(reader, line, 0)) == 1)
            if (ParseConvergenceLine(line, parsed)) take(parsed);
        ReleaseFileReader(reader);
    }
    close(fd);
    return read == 0 ? 1 : 0;
}

}  // namespace

void SetGraphDefaults() {
    ConvergenceGraphState& g = g_convergenceGraph;
    const bool open = g.windowOpen;
    g = ConvergenceGraphState{};
    g.windowOpen = open;
    const std::string face = vh::LoadResString(kStrArial);
    if (!face.empty()) g.fontFace = face;
}

bool StoreGraphPoint(int step, int iteration, float norm) {
    ConvergenceGraphState& g = g_convergenceGraph;
    if (iteration < 1 || iteration > kMaxIterations) return false;
    g.step = step;
    g.iterations.resize(iteration);
    g.norms.resize(iteration);
    g.iterations[iteration - 1] = iteration;
    g.norms[iteration - 1] = norm;
    g.pointCount = iteration;
    return g.windowOpen && g.updateMode == kGraphUpdateAutomatically && iteration <= g.endIteration &&
           g.updateEvery > 0 && (g.pointCount - g.startIteration) % g.updateEvery == 0;
}

int PlotConvergenceGraph(vh::LineChart& chart, const ConvergenceGraphState& g, int analysisType) {
    const int last = std::min({g.endIteration, g.pointCount, static_cast<int>(g.norms.size()),
                               static_cast<int>(g.iterations.size())});
    const int n = last - g.startIteration + 1;
    if (n <= 0 || g.startIteration < 1) return 1;

    chart.BeginDataDefinition();
    chart.SetGraphTitle(analysisType == 1
                            ? vh::LoadResString(kStrSteadyState)
                            : vh::Format("%s %d", vh::LoadResString(kStrStepNumber).c_str(), g.step));
    chart.SetBottomTitle(vh::LoadResString(kStrIteration));
    chart.SetLeftTitle(vh::LoadResString(kStrVectorNorm));
    chart.SetGraphStyle(6, 0);
    chart.SetXAxisOptions(vh::kChartAxisAutomatic);
    chart.SetYAxisOptions(vh::kChartAxisAutomatic);

    unsigned options = vh::kChartBaseOption;
    if (g.options & kGraphSymbols) {
        options |= vh::kChartSymbols;
        chart.SetSymbols({7});
        chart.SetTextSize(12.0);
    }
    options |= vh::kChartGrid;
    if (g.options & kGraphThickLines) {
        options |= vh::kChartThickLines;
        chart.SetLineStyles({1});
    }
    if (g.options & kGraphColor)
        chart.SetColors({2});
    else
        options |= vh::kChartMonochrome;

    chart.SetFontFamily(1, g.fontFace);
    const int style = ((g.fontStyle & kGraphBold) ? vh::kChartFontBold : 0) |
                      ((g.fontStyle & kGraphItalic) ? vh::kChartFontItalic : 0);
    chart.SetTextFont(vh::kChartTitleFont, 1, style, static_cast<int>(std::lround(g.textSize)));
    for (int k = 1; k <= 3; ++k)
        chart.SetTextFont(k, 1, style, static_cast<int>(std::lround(0.75 * g.textSize)));

    // Short runs from the first iteration get a mark on every whole iteration.
    if (g.startIteration == 1 && n < 4) chart.SetXAxisOptions(vh::kChartAxisFixed, n + 1, 1, n + 1.0);

    std::vector<double> norms(n), iterations(n);
    for (int i = 0; i < n; ++i) {
        norms[i] = RoundedNorm(g.norms[g.startIteration - 1 + i]);
        iterations[i] = g.iterations[g.startIteration - 1 + i];
    }
    chart.SetYData(n, 1, norms.data());
    chart.SetXData(n, iterations.data());
    chart.DrawGraph(vh::kChartLinear, options, 0);
    chart.EndDataDefinition();
    return 1;
}

int ScanConvergenceFile(const std::string& path, std::vector<int>& steps, std::vector<int>& stepIterations) {
    steps.clear();
    stepIterations.clear();
    return ForEachConvergenceLine(path, [&](const ConvergenceLine& line) {
        auto found = std::find(steps.begin(), steps.end(), line.step);
        if (found == steps.end()) {
            steps.push_back(line.step);
            stepIterations.push_back(line.iteration);
        } else {
            stepIterations[found - steps.begin()] = line.iteration;  // a later pass replaces an earlier one
        }
    });
}

int ReadConvergenceGraphData(const std::string& path, int step, std::vector<double>& iterations,
                             std::vector<double>& norms) {
    iterations.clear();
    norms.clear();
    return ForEachConvergenceLine(path, [&](const ConvergenceLine& line) {
        if (line.step != step) return;
        if (line.iteration == 1) {
            iterations.clear();
            norms.clear();
        }
        // Iterations follow each other; a gap or a repeat ends what is kept at that iteration.
        iterations.resize(std::min<std::size_t>(iterations.size(), line.iteration - 1));
        norms.resize(iterations.size());
        if (iterations.size() == static_cast<std::size_t>(line.iteration - 1)) {
            iterations.push_back(line.iteration);
            norms.push_back(line.norm);
        }
    });
}
