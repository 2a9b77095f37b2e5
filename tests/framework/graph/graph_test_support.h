#pragma once
// The graph objects built on the built-in drawing (metres at 1:200, one metre is 5 mm on paper) seen
// through a 400 x 300 pixel view, with texts measured on the recording context's metrics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/graph/axis_builder.h"
#include "framework/graph/graph_objects.h"
#include "tests/framework/page/fake_view.h"

namespace graph_test {

class GraphTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StartPage();
        vh::framework::ResetGraphObjects();
        vh::framework::ResetAxisLabelCache();
        vh::LogFont font;
        font.faceName = "Arial";
        vh::framework::SetGraphTextFont(font);
    }

    static std::vector<std::string> Texts(int number) {
        std::vector<std::string> out;
        if (const vh::framework::GraphObject* o = vh::framework::FindGraphObject(number))
            for (const auto& t : o->texts) out.push_back(t.text);
        return out;
    }

    static int UsedObjects() {
        int used = 0;
        for (int i = 1; i <= vh::framework::g_graphObjects.count; ++i)
            if (vh::framework::FindGraphObject(i)) ++used;
        return used;
    }

    FakeView view{400, 300};
};

// A bottom axis over 0..40 m of a 40 x 30 m frame with numbers and ticks over the whole axis.
inline vh::framework::AxisSpec BottomSpec(double min, double max, int count, const std::string& title = "") {
    vh::framework::AxisSpec s;
    s.side = vh::framework::kAxisBottom;
    s.title = title;
    s.titleHeight = 1.5;
    s.min = min;
    s.max = max;
    s.tickCount = count;
    s.numberStart = std::min(min, max);
    s.numberEnd = std::max(min, max);
    s.tickStart = s.numberStart;
    s.tickEnd = s.numberEnd;
    s.numberHeight = 1;
    return s;
}

}  // namespace graph_test
