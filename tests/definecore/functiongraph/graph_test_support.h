#pragma once
// The graph window over a small editor of the tests' own: a host that keeps its points, selection and the
// calls the graph made, a headless interface whose windows paint on recording contexts, and the texts the
// graph shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "definecore/functiongraph/function_graph_host.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/headless_backend.h"

namespace graph_test {

constexpr int kEditorTemplate = 9000;
constexpr int kStrPressure = 9101;
constexpr int kStrConductivityLog = 9102;

using vh::numerics::FunctionPoint;

class FakeEditor : public vh::definecore::FunctionGraphHost {
  public:
    vh::Window* EditorWindow() override { return editor; }
    vh::definecore::FunctionGraphSetup Setup() override { return setup; }
    const std::vector<FunctionPoint>& Points() override { return points; }
    const std::vector<FunctionPoint>& SmoothedPoints() override { return smoothed; }
    const std::vector<int>& Selection() override { return selection; }
    void SelectPoints(const std::vector<int>& indices, bool syncList) override;
    bool ReplacePoints(std::vector<FunctionPoint> newPoints, std::vector<int> newSelection) override;
    void ClampPoint(float& x, float& y) override {
        if (clamp) clamp(x, y);
    }
    void DeleteSelectedPoints() override { ++deletes; }
    void PrintPointsAndGraph() override {
        ++prints;
        if (onPrint) onPrint();
    }

    // Points with the slopes of a fit, as the editor keeps them.
    void Use(std::vector<FunctionPoint> newPoints);

    vh::Window* editor = nullptr;
    vh::definecore::FunctionGraphSetup setup;
    std::vector<FunctionPoint> points;
    std::vector<FunctionPoint> smoothed;
    std::vector<int> selection;
    std::function<void(float&, float&)> clamp;
    std::function<void()> onPrint;
    // What the list was told to select, one entry per sync.
    std::vector<std::vector<int>> listSelections;
    int replacements = 0;
    int deletes = 0;
    int prints = 0;
};

class GraphTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A headless interface that plays the script's answers to the next boxes and dialogs.
    void UseScript(const std::string& script);
    // Opens the graph over the editor and gives it a client area of side x side pixels.
    void Open(int side = 384);
    void Resize(int side);
    // The mouse and keys on the graph window, at client pixels.
    void Press(int x, int y);
    void Drag(int x, int y);
    void Release(int x, int y);
    void Click(int x, int y);
    void RightClick(int x, int y);
    void Key(unsigned key, int repeat = 1);
    // Paints the graph now and returns what it drew.
    std::vector<vh::DrawCall> Paint();
    std::string Messages() const;

    FakeEditor host;
    // Every call drawn outside a paint on the graph window (the inverted feedback and markers).
    std::vector<vh::DrawCall> drawnOutside;
    std::ostringstream log;
    vh::HeadlessBackend* backend = nullptr;
    bool painting = false;
    std::vector<vh::DrawCall> painted;
};

// Lines drawn with a pen of this style and colour.
std::vector<vh::DrawCall> LinesWithPen(const std::vector<vh::DrawCall>& calls, const vh::Pen& pen);

}  // namespace graph_test
