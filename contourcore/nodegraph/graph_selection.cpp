/*
 * Reads the choices of the Draw Graph dialog into the graph settings and g_graphData, then hands
 * over to the product's builder for the chosen kind of graph. The step list is plain text, so a
 * selected line is turned back into a step through its leading number, or through the text of the
 * initial state, and then into an index of the step table. That index, not the step number, is
 * what the builders expect. InsertStepLineByTime keeps the lines in time order, which the check
 * for repeated times relies on.
 */
#include "contourcore/nodegraph/graph_selection.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/core/messages.h"
#include "framework/document/problem_table.h"
#include "platform/base/string_table.h"
#include "platform/ui/dialog.h"

namespace vh::contourcore {

namespace {

constexpr int kSelectionInitialText = 1281;  // "    (init)"

// The elapsed time after the line's first tab; false when there is none or it is no number.
bool LineTime(const std::string& line, double& time) {
    // A line such as "12", a tab and "3.5" gives 3.5. Equal texts give exactly equal times, so
    // they can be compared directly.
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos) return false;
    float value = 0;
    if (std::sscanf(line.c_str() + tab + 1, "%f", &value) != 1) return false;
    time = value;
    return true;
}

}  // namespace

int InsertStepLineByTime(vh::Dialog& dialog, const std::string& text) {
    vh::Control* list = dialog.Item(kGraphStepList);
    if (!list) return -1;
    double time = 0;
    // A new line without a readable time is placed as time 0.
    if (!LineTime(text, time)) time = 0;
    for (int row = 0; row < list->Count(); ++row) {
        double other = 0;
        const std::string line = list->RowText(row);
        // A listed line without a tab counts as time 0, while one whose time cannot be read is
        // passed over and does not affect the place.
        if (line.find('\t') == std::string::npos) {
            other = 0;
        } else if (!LineTime(line, other)) {
            continue;
        }
        // The new line goes before the first one that is as late or later: with 0, 5 and 10
        // listed, another 5 is put at row 1.
        if (other >= time) return list->InsertString(row, text);
    }
    return list->InsertString(-1, text);
}

// Gives the index of the first step with that number, or -1, which callers must test before using
// it as an index.
int FindStepByNumber(int stepNumber) {
    const std::vector<StepFileRecord>& steps = g_resultProblem.steps;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].stepNumber == stepNumber) return static_cast<int>(i);
    return -1;
}

// The settings are written as the controls are read, so a return of 0 can leave the quantity
// already changed.
int ReadGraphSelection(vh::Dialog& dialog) {
    GraphSettings& settings = g_resultSettings.graph;
    vh::Control* quantity = dialog.Item(kGraphQuantityCombo);
    if (!quantity || quantity->CurSel() < 0) return 0;
    settings.quantity = quantity->CurSel();
    // With all data chosen the versus setting is not read and keeps its former value.
    if (vh::IsDlgButtonChecked(&dialog, kGraphAllDataCheck)) {
        settings.viewAllDataOnly = 1;
    } else {
        settings.viewAllDataOnly = 0;
        vh::Control* versus = dialog.Item(kGraphVersusCombo);
        if (!versus || versus->CurSel() < 0) return 0;
        settings.versus = versus->CurSel();
    }
    GraphDataTable& table = g_graphData;
    try {
        table.nodes.clear();
        for (const ResultNode& node : g_resultProblem.nodes)
            if (node.number > 0 && node.graphMark) table.nodes.push_back(node.number);
        table.steps.clear();
        const ResultProblem& problem = g_resultProblem;
        // The only step of a steady state is taken as index 0 without looking at the list, so
        // nothing has to be selected there.
        if (problem.analysisCode == kAnalysisSteadyState && problem.steps.size() == 1) {
            table.steps.push_back(0);
            return 1;
        }
        vh::Control* list = dialog.Item(kGraphStepList);
        if (!list) return 1;
        const std::string initial = vh::LoadResString(kSelectionInitialText);
        const bool againstTime = !settings.viewAllDataOnly && settings.versus == kVersusTime;
        // Starts below zero so that a first step at time 0 is not taken for a repeat. Selected
        // times 0, 5, 5 and 10 leave 0, 5 and 10.
        double previousTime = -1.0;
        for (const int row : list->SelectedRows()) {
            const std::string line = list->RowText(row);
            if (againstTime) {
                double time = 0;
                if (!LineTime(line, time)) time = 0;
                // Two lines of one time would draw a vertical step: the later one is left out.
                if (time == previousTime) {
                    list->SetSel(row, false);
                    continue;
                }
                previousTime = time;
            }
            int number = 0;
            // The line of the initial state is known by its text, not by a number. An empty text
            // would match any line, hence the test before the comparison.
            if (!initial.empty() && line.compare(0, initial.size(), initial) == 0) {
                number = kStepInitialState;
            } else if (std::sscanf(line.c_str(), "%d", &number) != 1) {
                continue;
            }
            const int index = FindStepByNumber(number);
            // A line whose step is not in the table is left out without a message.
            if (index >= 0) table.steps.push_back(index);
        }
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(&dialog, vh::framework::kNotEnoughMemoryMessage);
        return 0;
    }
    return 1;
}

int BuildGraphData(vh::Dialog& dialog) {
    ReadGraphSelection(dialog);
    const GraphSettings& settings = g_resultSettings.graph;
    FieldResultProductTraits& product = ActiveFieldProductTraits();
    if (!product.AcceptGraphQuantity(&dialog)) return 0;
    // This is tested before versus, which may still hold an earlier choice when all data is
    // wanted.
    if (settings.viewAllDataOnly) return product.BuildGraphAllData(&dialog);
    // Relies on the order of the versus values: those up to kVersusY run along the nodes, and
    // those after it go to the time graph.
    if (settings.versus > kVersusY) return product.BuildGraphVsTime(&dialog);
    return product.BuildGraphAlongNodes(&dialog);
}

}  // namespace vh::contourcore
