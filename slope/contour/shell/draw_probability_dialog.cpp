/*
 * Shows the probability results of the viewed method as a graph and a list of statistics, in a
 * tool dialog that stays open beside the view. A change in its controls posts a compute command,
 * and Compute then takes the choices, builds the curves, fills the list and opens or repaints the
 * graph window. The window draws through PlotProbabilityGraph, which reads the graph and the
 * choices saved in g_probability by the last successful Compute, not the controls. The choices
 * themselves outlive the dialog, so it reopens as it was left. RunDrawProbability must have stored
 * the problem before any command arrives.
 */
#include "slope/contour/shell/draw_probability_dialog.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "contourcore/graph/graph_options_dialog.h"
#include "contourcore/graph/graph_tool_dialog.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/core/messages.h"
#include "framework/dialogs/field_validation.h"
#include "framework/listoutput/list_output.h"
#include "framework/printing/print_document.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/chart/chart_output.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "slope/contour/shell/owned_graph.h"
#include "slope/contour/shell/slope_graph_texts.h"

namespace vh::slope {
namespace {

constexpr int kDensityRadio = 2115;
constexpr int kDistributionRadio = 2114;
constexpr int kClassesEdit = 2107;
constexpr int kClassesLabel = 2108;
constexpr int kNormalCheck = 2106;
constexpr int kHistogramCheck = 2064;
constexpr int kBelowCheck = 2109;
constexpr int kAboveCheck = 2110;
constexpr int kFailureCheck = 2121;
constexpr int kProbabilityGraphButton = 2078;
constexpr int kDataToggle = 2117;
constexpr int kDataFrame = 2105;
constexpr int kStatisticsList = 3100;
constexpr int kCopyData = 2119;
constexpr int kPrintData = 2120;
constexpr int kComputeCommand = 787;
constexpr int kMethodChanged = 999;

constexpr int kStrWindowCaption = 1392;  // "Probabilistic Data"
constexpr int kStrShowData = 2078;       // ">>"
constexpr int kStrHideData = 2079;       // "<<"
constexpr int kStrBelowLegend = 2088;
constexpr int kStrAboveLegend = 2087;
constexpr int kStrFailureLegend = 2089;
constexpr int kStrRefresh = 1006;             // the Graph button while the graph shows
constexpr int kStrGraph = 1007;               // "P (Failure)"
constexpr int kStrDensityTitles = 4026;       // graph, bottom, left
constexpr int kStrDistributionTitles = 4029;  // graph, bottom, left
constexpr int kMsgClassesNotWhole = 1055;
constexpr int kListTabStop = 60;
constexpr int kProbabilityWindowSize = 450;
constexpr int kMarkerColour = 12;  // red

// What the dialog's handlers and the plot callback share. There is one instance, so one such
// dialog at a time, and the problem is only pointed to: it must outlive the dialog.
struct ProbabilityDialogState {
    vh::Dialog* dialog = nullptr;
    SlopeResultProblem* problem = nullptr;
    std::string dataButtonText;
    // The class count when its field gained the focus, compared when it loses it.
    int classesOnFocus = 0;
    // The kind of graph last asked for, by which a click on the radio button already chosen is
    // recognised.
    bool densityTaken = true;
    // What the chart shows: the labels of the density's classes and the probability of failure.
    ProbabilityGraph graph;
    // A copy of the choices the graph was built with, so that a repaint after a control has
    // changed still matches the data held.
    ProbabilityChoices plotted;
    double failurePercent = 0;
    int titledKind = -1;  // 0 density, 1 distribution: the stored titles are rebuilt for another
};

ProbabilityDialogState g_probability;

vh::contourcore::GraphSettings& ProbabilityGraphSettings() {
    return vh::contourcore::g_resultSettings.graph;
}

bool Checked(vh::Dialog& dialog, int id) {
    return vh::IsDlgButtonChecked(&dialog, id) != 0;
}

// Takes neither the class count, which Compute reads after validating it, nor dataShown, which
// ApplyDataToggle keeps.
void TakeChoices(vh::Dialog& dialog) {
    ProbabilityChoices& c = DrawProbabilityChoices();
    c.density = Checked(dialog, kDensityRadio);
    c.normalCurve = Checked(dialog, kNormalCheck);
    c.histogram = Checked(dialog, kHistogramCheck);
    c.below = Checked(dialog, kBelowCheck);
    c.above = Checked(dialog, kAboveCheck);
    c.failure = Checked(dialog, kFailureCheck);
}

// The density and the distribution each have their own controls. The failure check also needs the
// P (F of S < x) curve, because the marker is drawn only with that curve.
void UpdateControls(vh::Dialog& dialog) {
    const bool density = Checked(dialog, kDensityRadio);
    vh::EnableDlgItem(&dialog, kBelowCheck, !density);
    vh::EnableDlgItem(&dialog, kAboveCheck, !density);
    vh::EnableDlgItem(&dialog, kFailureCheck, !density && Checked(dialog, kBelowCheck));
    for (int id : {kNormalCheck, kHistogramCheck, kClassesLabel, kClassesEdit})
        vh::EnableDlgItem(&dialog, id, density);
    const bool shown = DrawProbabilityChoices().dataShown;
    for (int id : {kStatisticsList, kCopyData, kPrintData}) vh::ShowDlgItem(&dialog, id, shown);
}

// The statistics list and its buttons take the dialog's lower part, shown or folded away.
void ApplyDataToggle(vh::Dialog& dialog, bool shown, bool resize) {
    vh::Control* list = vh::GetDlgItem(&dialog, kStatisticsList);
    vh::Control* frame = vh::GetDlgItem(&dialog, kDataFrame);
    vh::Control* copy = vh::GetDlgItem(&dialog, kCopyData);
    if (resize && list && frame && copy) {
        // The height to add or remove is the distance from the frame's bottom to the Copy button's
        // bottom: with these at 300 and 420 the dialog grows or shrinks by 120.
        const int extent = copy->WindowRect().bottom - frame->WindowRect().bottom;
        vh::Rect rect = dialog.WindowRect();
        rect.bottom += shown ? extent : -extent;
        dialog.Move(rect);
    }
    // Built from the caption saved at opening, not from the button's present text, or the arrows
    // would pile up with each toggle.
    vh::SetDlgItemText(&dialog, kDataToggle,
                       g_probability.dataButtonText + vh::LoadResString(shown ? kStrHideData : kStrShowData));
    DrawProbabilityChoices().dataShown = shown;
}

void FillList(vh::Dialog& dialog) {
    const SlopeResultProblem& p = *g_probability.problem;
    vh::Control* list = vh::GetDlgItem(&dialog, kStatisticsList);
    // A viewed slot outside the method slots has no summary to index, so the list is left as it
    // is.
    if (!list || p.viewedSlot < 0 || p.viewedSlot >= kMethodSlots) return;
    list->ResetContent();
    for (const std::string& row : ProbabilityListRows(p.probability[static_cast<std::size_t>(p.viewedSlot)]))
        list->AddString(row);
}

// Runs in a fixed order: choices, class count, curves, graph data, list, window. An invalid class
// count or viewed slot ends it early with the former graph and list untouched, though the choices
// have been taken by then.
void Compute(vh::Dialog& dialog) {
    SlopeResultProblem& p = *g_probability.problem;
    TakeChoices(dialog);
    ProbabilityChoices& choices = DrawProbabilityChoices();
    // The class field is disabled for a distribution, so it is neither checked nor read then. The
    // count kept from before is passed on, which matters because ComputeProbabilityCurves refuses
    // a count below 1.
    if (choices.density) {
        if (!vh::framework::ValidateDialogField(&dialog, kClassesEdit, vh::framework::IsValidInteger,
                                                vh::framework::kAboveZero, kMsgClassesNotWhole))
            return;
        choices.classes = vh::GetDlgItemInt(&dialog, kClassesEdit);
    }
    if (p.viewedSlot < 0 || p.viewedSlot >= kMethodSlots) return;
    const ProbabilitySummary& summary = p.probability[static_cast<std::size_t>(p.viewedSlot)];
    vh::SetWindowCursor(&dialog, IDC_WAIT);
    // Built in locals, so a failure at any step leaves the graph in g_probability whole and still
    // drawable.
    ProbabilityCurves curves;
    ProbabilityGraph graph;
    // Each step runs only if the one before it succeeded. Publishing comes last and must precede
    // the move below, which empties the local graph.
    const bool built = ComputeProbabilityCurves(summary, choices.classes, choices.density, curves) &&
                       BuildProbabilityGraph(curves, choices, graph) && PublishSlopeGraphData(graph.data);
    // The statistics do not depend on the curves, so the list is filled even when no graph could
    // be built.
    FillList(dialog);
    if (built) {
        // The plot reads these three, so they are set before the window is opened or repainted.
        g_probability.graph = std::move(graph);
        g_probability.plotted = choices;
        // The summary holds a fraction and the graph's vertical axis is in percent: 0.025 becomes
        // 2.5.
        g_probability.failurePercent = summary.probabilityOfFailure * 100.0;
        // The mask names options that PlotProbabilityGraph does not read. A density adds colour,
        // styled lines and thick lines, since its plot sets these itself whatever the settings
        // say.
        const int mask =
            vh::contourcore::kGraphOptionSemiLog | vh::contourcore::kGraphOptionSymbols |
            vh::contourcore::kGraphOptionRotate |
            (choices.density ? vh::contourcore::kGraphOptionColor | vh::contourcore::kGraphOptionStyledLines |
                                   vh::contourcore::kGraphOptionThickLines
                             : 0);
        OpenOwnedGraph(dialog,
                       {.caption = vh::LoadResString(kStrWindowCaption),
                        .plot = PlotProbabilityGraph,
                        .optionsMask = mask,
                        .size = kProbabilityWindowSize,
                        .closed = {},
                        .optionsHelpId = kDrawProbabilityDialog},
                       GraphButton{kProbabilityGraphButton, kStrRefresh, kStrGraph});
        // A window that was open already has to be told that its data changed.
        if (vh::Window* window = vh::contourcore::GraphWindow()) vh::InvalidateRect(window);
    }
    vh::SetWindowCursor(&dialog, IDC_ARROW);
}

// Each row ends with CR LF, the last one too, as Windows text on the clipboard does.
void CopyList(vh::Dialog& dialog) {
    vh::Control* list = vh::GetDlgItem(&dialog, kStatisticsList);
    if (!list) return;
    std::string text;
    for (int r = 0; r < list->Count(); ++r) text += list->RowText(r) + "\r\n";
    vh::ActiveClipboard().PutText(text);
}

// Only the statistics list is named; the other control ids are set to 0.
vh::framework::DialogListControls StatisticsListControls() {
    vh::framework::DialogListControls controls;
    controls.list = kStatisticsList;
    controls.alternativeList = 0;
    controls.title = controls.description = controls.firstCaption = controls.secondCaption = 0;
    return controls;
}

// The graph on a page of its own after the statistics, as its window shows it.
int PrintGraphPage(vh::framework::PrinterDC& printer) {
    // Printing takes the chart of the open graph window, so without a window no page is started
    // and 0 is returned.
    vh::Window* window = vh::contourcore::GraphWindow();
    if (!window) return 0;
    vh::DeviceContext* page = vh::framework::StartPrintPage(printer);
    if (!page) return 0;
    const vh::Rect client = window->ClientRect();
    // Saved and restored around the painting, so that what the chart changes in the device context
    // does not carry over to later printing.
    page->SaveDC();
    // Gets the window's client size along with the page's printable size in device pixels.
    vh::PaintChartOnPage(vh::contourcore::GraphChart(), *page, vh::Size{client.Width(), client.Height()},
                         vh::Size{page->GetDeviceCaps(HORZRES), page->GetDeviceCaps(VERTRES)});
    page->RestoreDC(-1);
    return vh::framework::EndPrintPage(printer) ? 1 : 0;
}

// Puts the stored choices into the controls before anything reads the controls back:
// UpdateControls looks at the radio buttons, and the posted compute takes every check box.
void OpenProbability(vh::Dialog& dialog) {
    const ProbabilityChoices& c = DrawProbabilityChoices();
    // The radio buttons are a range of ids, and the distribution's, 2114, comes before the
    // density's, 2115.
    vh::CheckRadioButton(&dialog, kDistributionRadio, kDensityRadio,
                         c.density ? kDensityRadio : kDistributionRadio);
    vh::SetDlgItemText(&dialog, kClassesEdit, vh::Format("%d", c.classes));
    vh::CheckDlgButton(&dialog, kNormalCheck, c.normalCurve);
    vh::CheckDlgButton(&dialog, kHistogramCheck, c.histogram);
    vh::CheckDlgButton(&dialog, kBelowCheck, c.below);
    vh::CheckDlgButton(&dialog, kAboveCheck, c.above);
    vh::CheckDlgButton(&dialog, kFailureCheck, c.failure);
    // Set to match the radio button, so that the first click on the other one counts as a change.
    g_probability.densityTaken = c.density;
    g_probability.dataButtonText = vh::GetDlgItemText(&dialog, kDataToggle) + " ";
    // The dialog comes folded unless the list was shown when it closed last.
    ApplyDataToggle(dialog, c.dataShown, !c.dataShown);
    if (vh::Control* list = vh::GetDlgItem(&dialog, kStatisticsList)) list->SetTabStops({kListTabStop});
    UpdateControls(dialog);
    // Posted, not called, so that the first graph is computed after this handler has returned.
    vh::PostMessage(&dialog, WM_COMMAND, vh::MAKEWPARAM(kComputeCommand, 0));
}

// Keeps the controls' last state for the next opening. A class count typed but not yet computed is
// not taken.
void CloseProbability(vh::Dialog& dialog) {
    TakeChoices(dialog);
    ProbabilityChoices& c = DrawProbabilityChoices();
    // A graph of nothing is never offered again.
    if (!c.below && !c.above) c.below = true;
    if (!c.histogram && !c.normalCurve) c.normalCurve = true;
}

// Returns 1 for a command handled here and 0 for any other. Changes of the controls post the
// compute command instead of calling Compute, so the notice is finished first.
vh::LRESULT OnProbabilityCommand(vh::Dialog& dialog, int id, unsigned code) {
    switch (id) {
        case kComputeCommand:
        case kMethodChanged:
        case kProbabilityGraphButton:
            Compute(dialog);
            break;
        case kNormalCheck:
        case kHistogramCheck:
        case kBelowCheck:
        case kAboveCheck:
        case kFailureCheck:
            if (code == BN_CLICKED) vh::PostMessage(&dialog, WM_COMMAND, vh::MAKEWPARAM(kComputeCommand, 0));
            break;
        case kDensityRadio:
        case kDistributionRadio:
            // A click that leaves the kind as it was computes nothing.
            if (code == BN_CLICKED && Checked(dialog, kDensityRadio) != g_probability.densityTaken) {
                g_probability.densityTaken = Checked(dialog, kDensityRadio);
                vh::PostMessage(&dialog, WM_COMMAND, vh::MAKEWPARAM(kComputeCommand, 0));
            }
            break;
        case kClassesEdit:
            // Passing through the field costs no computation: 20 on entry and 20 on leaving posts
            // nothing, 20 and then 25 posts one.
            if (code == EN_SETFOCUS) g_probability.classesOnFocus = vh::GetDlgItemInt(&dialog, kClassesEdit);
            if (code == EN_KILLFOCUS &&
                vh::GetDlgItemInt(&dialog, kClassesEdit) != g_probability.classesOnFocus)
                vh::PostMessage(&dialog, WM_COMMAND, vh::MAKEWPARAM(kComputeCommand, 0));
            // Skips UpdateControls, since no control's state depends on the class count.
            return 1;
        case kDataToggle:
            ApplyDataToggle(dialog, !DrawProbabilityChoices().dataShown, true);
            break;
        case kCopyData:
            CopyList(dialog);
            break;
        case kPrintData:
            // PrintGraphPage is handed over as a callback that adds the graph's page to the print
            // job.
            vh::framework::PrintListDialog(&dialog, PrintGraphPage, StatisticsListControls());
            break;
        default:
            return 0;
    }
    UpdateControls(dialog);
    return 1;
}

// A negative count gives an empty list instead of turning into a huge size.
std::vector<int> PerSeries(int count, int value) {
    return std::vector<int>(static_cast<std::size_t>(std::max(count, 0)), value);
}

// Loads the titles into the shared graph settings only when the kind changed or another graph has
// taken the settings over. Otherwise the stored ones are used, so titles altered there survive a
// repaint.
void ProbabilityTitles(vh::LineChart& chart, bool density) {
    vh::contourcore::GraphSettings& graph = ProbabilityGraphSettings();
    const int kind = density ? 0 : 1;
    if (g_probability.titledKind != kind || graph.titledQuantity != -2) {
        // The three titles have consecutive string ids: a density takes 4026, 4027 and 4028, a
        // distribution 4029, 4030 and 4031.
        const int base = density ? kStrDensityTitles : kStrDistributionTitles;
        graph.graphTitle = vh::LoadResString(base);
        graph.horizontalTitle = vh::LoadResString(base + 1);
        graph.verticalTitle = vh::LoadResString(base + 2);
        // A rotation left by another graph is dropped along with that graph's titles.
        graph.lineFlags &= ~vh::contourcore::kGraphRotated;
        g_probability.titledKind = kind;
        // Marks the stored titles as a probability graph's: a slice graph builds its own again.
        graph.titledQuantity = -2;
    }
    chart.SetGraphTitle(graph.graphTitle);
    chart.SetBottomTitle(graph.horizontalTitle);
    chart.SetLeftTitle(graph.verticalTitle);
}

}  // namespace

// Made at the first call with the defaults and kept until the program ends, which is how the
// choices pass from one opening of the dialog to the next.
ProbabilityChoices& DrawProbabilityChoices() {
    static ProbabilityChoices choices;
    return choices;
}

vh::Window* DrawProbabilityDialog() {
    return g_probability.dialog;
}

// The graph window's drawing callback. It computes no probabilities and takes everything from
// g_probability and the graph settings, so it can run again at each repaint.
int PlotProbabilityGraph(vh::Window*, bool clearing) {
    vh::LineChart& chart = vh::contourcore::GraphChart();
    const vh::contourcore::GraphSettings& graph = ProbabilityGraphSettings();
    const ProbabilityChoices& c = g_probability.plotted;
    const SlopeGraphData& data = g_probability.graph.data;
    if (clearing) chart.ClearData();
    chart.BeginDataDefinition();
    ProbabilityTitles(chart, c.density);
    unsigned options = vh::kChartBaseOption;
    if (graph.axisFlags & vh::contourcore::kGraphGridLines) options |= vh::kChartGrid;
    // The failure probability is a value of P (F of S < x), so its marker is left out when that
    // curve is not drawn.
    const bool marker = !c.density && c.below && c.failure;
    if (c.density) {
        chart.SetColors({12, 1});
        chart.SetLineStyles({1, 1});
        options |= vh::kChartThickLines;
        chart.SetXLabels(g_probability.graph.labels, g_probability.graph.labelStep);
    } else {
        if ((graph.lineFlags & vh::contourcore::kGraphLegend) != 0) {
            // The failure marker has an entry of its own after the curves.
            std::vector<std::string> legend;
            if (c.below) legend.push_back(vh::LoadResString(kStrBelowLegend));
            if (c.above) legend.push_back(vh::LoadResString(kStrAboveLegend));
            if (marker) legend.push_back(vh::LoadResString(kStrFailureLegend));
            chart.SetLegendTexts(std::move(legend));
        }
        // Thick lines win when both flags are set, and the styles are then the same for each
        // curve.
        if (graph.lineFlags & vh::contourcore::kGraphThickLines) {
            options |= vh::kChartThickLines;
            chart.SetLineStyles(PerSeries(data.series, 1));
        } else if (graph.lineFlags & vh::contourcore::kGraphStyledLines) {
            options |= vh::kChartStyledLines;
            std::vector<int> styles;
            // Styles run from 0 to 4 and then repeat, so a sixth series would look like the first.
            for (int s = 0; s < data.series; ++s) styles.push_back(s % 5);
            chart.SetLineStyles(styles);
        }
        // Two curves get different colours; a single one gets colour 9, whichever curve it is.
        if (graph.lineFlags & vh::contourcore::kGraphColor)
            chart.SetColors({9, c.below && c.above ? 4 : 9});
        else
            options |= vh::kChartMonochrome;
        // The curve starts at the axis's start, or at 0 for an axis that starts below it.
        const double start = data.x.empty() ? 0 : data.x.front();
        const double span = g_probability.graph.axisMaximum - start;
        // An axis needs a mark at each end, so fewer than 2 are raised to 2.
        const int marks = std::max(g_probability.graph.axisMarks, 2);
        chart.SetXAxisOptions(vh::kChartAxisFixed, marks, start, start + span);
        // Percentages on a fixed scale: 11 marks from 0 to 100 put one at every 10.
        chart.SetYAxisOptions(vh::kChartAxisFixed, 11, 0, 100);
    }
    chart.SetTextSize(12.0);
    chart.SetFontFamily(1, graph.fontFace);
    const int style = ((graph.fontFlags & vh::contourcore::kGraphFontBold) ? vh::kChartFontBold : 0) |
                      ((graph.fontFlags & vh::contourcore::kGraphFontItalic) ? vh::kChartFontItalic : 0);
    chart.SetTextFont(vh::kChartTitleFont, 1, style, static_cast<int>(graph.fontSize));
    // Axis titles, legend and labels are two thirds of the title's size, cut to a whole number: 18
    // gives 12 and 16 gives 10. The factor is rounded up slightly so that 18 does not fall to 11.
    for (int element : {vh::kChartAxisTitleFont, vh::kChartLegendFont, vh::kChartLabelFont})
        chart.SetTextFont(element, 1, style, static_cast<int>(graph.fontSize * 0.6666667));
    chart.SetYData(data.rows, data.series, data.y.data());
    // The abscissae are given for each point of each series, so there are as many as there are y
    // values.
    chart.SetXData(data.rows * data.series, data.x.data());
    if (c.density) {
        // Without the histogram the curve stands over bars of nothing; with neither nothing is drawn.
        if (c.normalCurve)
            chart.DrawGraph(vh::kChartBarsUnderLines, options, 0);
        else if (c.histogram)
            chart.DrawGraph(vh::kChartBars, options, 0);
    } else {
        if (marker) {
            // The probability of failure at a factor of safety of 1.
            const double low = data.x.empty() ? 0 : data.x.front();
            // Two dashed lines meet at the failure point. For 2.5 percent, one rises from 0 to 2.5
            // at a factor of 1, and the other runs level at 2.5 from the start of the axis to 1.
            chart.AddOverlayLine(1.0, 0, 1.0, g_probability.failurePercent, PS_DASH, kMarkerColour);
            chart.AddOverlayLine(low, g_probability.failurePercent, 1.0, g_probability.failurePercent,
                                 PS_DASH, kMarkerColour);
        }
        chart.DrawGraph(vh::kChartLinear, options, 0);
    }
    chart.EndDataDefinition();
    if (vh::Window* window = vh::contourcore::GraphWindow())
        window->SetText(vh::LoadResString(kStrWindowCaption));
    return 1;
}

// Hands over the address of the dialog pointer, not its present value, so the mode can follow the
// dialog as it opens and closes. g_probability is static, so the address stays valid.
void RegisterDrawProbabilityMode() {
    vh::contourcore::RegisterGraphToolDialogMode(kModeDrawProbability, &g_probability.dialog);
}

void RunDrawProbability(vh::Window* view, SlopeResultProblem& problem) {
    // When the mode is not granted, nothing has been changed yet.
    if (!vh::framework::ChooseToolMode(kModeDrawProbability, nullptr, 0)) return;
    // Stored before the dialog opens, because Compute and FillList use the pointer without a null
    // check.
    g_probability.problem = &problem;
    vh::contourcore::GraphToolDialog tool;
    tool.templateId = kDrawProbabilityDialog;
    tool.mode = kModeDrawProbability;
    tool.shown = &g_probability.dialog;
    tool.opening = OpenProbability;
    tool.command = OnProbabilityCommand;
    tool.closing = CloseProbability;
    vh::contourcore::OpenGraphToolDialog(view, std::move(tool));
}

// Does nothing without a dialog. Otherwise the command leads to Compute, which reads the viewed
// slot anew and so brings both the list and the graph up to date.
void RefreshDrawProbabilityDialog() {
    if (g_probability.dialog)
        vh::PostMessage(g_probability.dialog, WM_COMMAND, vh::MAKEWPARAM(kMethodChanged, 0));
}

}  // namespace vh::slope
