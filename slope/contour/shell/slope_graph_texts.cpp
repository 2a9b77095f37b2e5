/*
 * Supplies the titles, legends and column headings of the slope program's graphs through four
 * callbacks handed to the shared graph code, and fills the table of plotted numbers. The callbacks
 * are not told which graph is shown: they look it up in one static state, set by
 * SetSlopeGraphKind, and take quantity and axis from the live graph settings. The kind and method
 * must therefore be set before the texts are asked for.
 */
#include "slope/contour/shell/slope_graph_texts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_texts.h"
#include "contourcore/problem/result_settings.h"
#include "platform/base/string_table.h"

namespace vh::slope {
namespace {

constexpr int kTitleVersus = 1320;       // " vs. "
constexpr int kTitlePointNumber = 1310;  // "Pt #"
constexpr int kTitleMoment = 330;
constexpr int kTitleForce = 331;
constexpr int kTitleLambda = 4008;
constexpr int kTitleFactorOfSafety = 4009;

struct SlopeGraphTextState {
    SlopeGraphKind kind = SlopeGraphKind::Slice;
    AnalysisMethod method = AnalysisMethod::Bishop;
};

SlopeGraphTextState& TextState() {
    static SlopeGraphTextState state;
    return state;
}

vh::contourcore::GraphSettings& TitledGraph() {
    return vh::contourcore::g_resultSettings.graph;
}

// Looked up anew on each call, since the names depend on the quantity chosen at that moment.
SliceGraphNames TitledNames() {
    return SliceGraphNamesOf(TextState().method, TitledGraph().quantity);
}

void BuildSlopeTitles(vh::contourcore::GraphSettings& graph) {
    if (TextState().kind == SlopeGraphKind::Lambda) {
        graph.verticalTitle = vh::LoadResString(kTitleFactorOfSafety);
        graph.horizontalTitle = vh::LoadResString(kTitleLambda);
    } else {
        const SliceGraphNames names = TitledNames();
        // String ids are a base plus the number chosen: a base of 2000 with quantity 3 would load
        // string 2003.
        graph.verticalTitle = vh::LoadResString(names.typeBase + graph.quantity);
        graph.horizontalTitle = vh::LoadResString(names.shortAxisBase + graph.versus);
    }
    // Joined from the two titles above, so it has to come after both.
    graph.graphTitle = graph.verticalTitle + vh::LoadResString(kTitleVersus) + graph.horizontalTitle;
    graph.lineFlags &= ~vh::contourcore::kGraphRotated;
}

std::string SlopeLegendText(int column) {
    if (TextState().kind == SlopeGraphKind::Lambda)
        return vh::LoadResString(column == 0 ? kTitleMoment : kTitleForce);
    const int id = SliceSeriesNameId(TextState().method, TitledGraph().quantity, column);
    // An id of 0 means the series has no name of its own, and the quantity's name stands in.
    return vh::LoadResString(id ? id : TitledNames().typeBase + TitledGraph().quantity);
}

std::vector<std::string> SlopeLeadingTitles() {
    if (TextState().kind == SlopeGraphKind::Lambda)
        return {vh::LoadResString(kTitlePointNumber), vh::LoadResString(kTitleLambda)};
    return {vh::LoadResString(kTitlePointNumber),
            vh::LoadResString(TitledNames().axisBase + TitledGraph().versus)};
}

// The first series goes by the quantity's short name, the others by their own.
std::string SlopeColumnTitle(int column) {
    if (TextState().kind == SlopeGraphKind::Lambda) return SlopeLegendText(column);
    if (column == 0) return vh::LoadResString(TitledNames().shortTypeBase + TitledGraph().quantity);
    return vh::LoadResString(SliceSeriesNameId(TextState().method, TitledGraph().quantity, column));
}

}  // namespace

void InstallSlopeGraphTexts() {
    vh::contourcore::SetGraphTexts({BuildSlopeTitles, SlopeLegendText, SlopeLeadingTitles, SlopeColumnTitle});
}

void SetSlopeGraphKind(SlopeGraphKind kind, AnalysisMethod method) {
    SlopeGraphTextState& state = TextState();
    // Compared before the new values are stored, since afterwards no difference could be seen. The
    // -1 marks the present titles as out of date.
    if (state.kind != kind || state.method != method) TitledGraph().titledQuantity = -1;
    state.kind = kind;
    state.method = method;
}

bool PublishSlopeGraphData(const SlopeGraphData& data) {
    using vh::contourcore::g_graphData;
    // Sizing comes first because std::copy writes over elements that already exist and adds none.
    if (!vh::contourcore::SizeGraphData(data.rows, data.series, false)) return false;
    std::copy(data.x.begin(), data.x.end(), g_graphData.axis.begin());
    std::copy(data.y.begin(), data.y.end(), g_graphData.values.begin());
    return true;
}

}  // namespace vh::slope
