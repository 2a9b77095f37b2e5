/*
 * Edits the graph settings through a dialog that works on its own state until OK. Opening copies
 * the font, fills the titles and sets the check boxes from the settings, less those the graph
 * window's mask withholds. The commands then change only the controls and the font copy, and OK
 * writes everything back in one go. The runner replots the graph window after that. The font copy
 * and the mask are file-wide variables refilled at each opening, so one such dialog can be open at
 * a time.
 */
#include "contourcore/graph/graph_options_dialog.h"

#include <cmath>
#include <string>

#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_settings.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "framework/zoomdialogs/font_helpers.h"
#include "platform/chart/line_chart.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_help.h"
#include "platform/ui/window.h"

namespace vh::contourcore {
namespace {

constexpr int IDC_GRAPH_FONT_TEXT = 640;
constexpr int IDC_GRAPH_FONT = 642;
constexpr int IDC_GRAPH_TITLE = 810;
constexpr int IDC_GRAPH_HORIZONTAL_TITLE = 811;
constexpr int IDC_GRAPH_VERTICAL_TITLE = 812;
constexpr int IDC_GRAPH_SEMI_LOG = 813;
constexpr int IDC_GRAPH_GRID_LINES = 814;
constexpr int IDC_GRAPH_SYMBOLS = 815;
constexpr int IDC_GRAPH_COLOR = 816;
constexpr int IDC_GRAPH_STYLED_LINES = 817;
constexpr int IDC_GRAPH_THICK_LINES = 818;
constexpr int IDC_GRAPH_ROTATE = 819;
constexpr int IDC_GRAPH_LEGEND = 820;

// The font the dialog edits; the graph's changes only on OK.
struct GraphFontCopy {
    std::int32_t flags = 0;
    // A percentage of the chart's standard text height: 50 is half of it.
    float size = 100;
    std::string face;
};
GraphFontCopy g_graphFont;

// Ties a check box to two separate sets of bits: bit is its setting in the graph's flags, maskBit
// its place in the window's options mask.
struct OptionBox {
    int control;
    std::int32_t bit;
    int maskBit;
    bool axis;  // a bit of the axis flags, else of the line flags
};
// Semi-Log must stay the first entry, because OfferSemiLog takes it by index 0. The order of the
// others does not matter.
constexpr OptionBox kOptionBoxes[] = {
    {IDC_GRAPH_SEMI_LOG, kGraphSemiLog, kGraphOptionSemiLog, true},
    {IDC_GRAPH_GRID_LINES, kGraphGridLines, kGraphOptionGridLines, true},
    {IDC_GRAPH_SYMBOLS, kGraphSymbols, kGraphOptionSymbols, false},
    {IDC_GRAPH_COLOR, kGraphColor, kGraphOptionColor, false},
    {IDC_GRAPH_STYLED_LINES, kGraphStyledLines, kGraphOptionStyledLines, false},
    {IDC_GRAPH_THICK_LINES, kGraphThickLines, kGraphOptionThickLines, false},
    {IDC_GRAPH_LEGEND, kGraphLegend, kGraphOptionLegend, false},
    {IDC_GRAPH_ROTATE, kGraphRotated, kGraphOptionRotate, false},
};

// The boxes the graph shown has no use for, taken when the dialog opens.
int g_optionsMask = 0;

// A set mask bit withholds the box, so a mask of 0 offers them all.
bool Offered(const OptionBox& box) {
    return (g_optionsMask & box.maskBit) == 0;
}

void ShowGraphFont(vh::Dialog& dialog) {
    vh::LogFont font;
    font.weight = (g_graphFont.flags & kGraphFontBold) ? FW_BOLD : FW_NORMAL;
    font.italic = (g_graphFont.flags & kGraphFontItalic) ? 1 : 0;
    vh::SetDlgItemText(&dialog, IDC_GRAPH_FONT_TEXT,
                       g_graphFont.face + " " + vh::framework::GetFontStyleName(font));
}

// Semi-Log only where a logarithmic scale can show every value of the vertical axis.
void OfferSemiLog(vh::Dialog& dialog, bool rotated) {
    // Rotation decides which table lies on the vertical axis, so the answer can change with the
    // Rotate box alone. The mask is asked first and wins over the values.
    const bool possible = Offered(kOptionBoxes[0]) && AreGraphValuesPositive(rotated) != 0;
    if (!possible) vh::CheckDlgButton(&dialog, IDC_GRAPH_SEMI_LOG, 0);
    vh::EnableDlgItem(&dialog, IDC_GRAPH_SEMI_LOG, possible);
}

void InitGraphOptions(vh::Dialog& dialog) {
    vh::framework::CentreDialogOverView(&dialog);
    const GraphSettings& graph = g_resultSettings.graph;
    g_graphFont = GraphFontCopy{graph.fontFlags, graph.fontSize, graph.fontFace};
    ShowGraphFont(dialog);
    const struct {
        int control;
        const std::string& text;
    } titles[] = {{IDC_GRAPH_TITLE, graph.graphTitle},
                  {IDC_GRAPH_HORIZONTAL_TITLE, graph.horizontalTitle},
                  {IDC_GRAPH_VERTICAL_TITLE, graph.verticalTitle}};
    for (const auto& title : titles) {
        vh::SetDlgItemText(&dialog, title.control, title.text);
        if (vh::Control* edit = vh::GetDlgItem(&dialog, title.control)) edit->SetTextLimit(kGraphTitleChars);
    }
    // Taken before the loop, because Offered reads it for each box and again when OK applies them.
    g_optionsMask = GraphWindowOptionsMask();
    for (const OptionBox& box : kOptionBoxes) {
        const std::int32_t flags = box.axis ? graph.axisFlags : graph.lineFlags;
        vh::CheckDlgButton(&dialog, box.control, Offered(box) && (flags & box.bit) ? 1 : 0);
        vh::EnableDlgItem(&dialog, box.control, Offered(box));
    }
    // Has to follow the loop: the loop enables Semi-Log by the mask alone, and the Rotate box read
    // here gets its check there.
    OfferSemiLog(dialog, vh::IsDlgButtonChecked(&dialog, IDC_GRAPH_ROTATE) != 0);
    if (vh::Control* title = vh::GetDlgItem(&dialog, IDC_GRAPH_TITLE)) {
        vh::SetFocus(title);
        title->SetEditSelection(0, -1);
    }
}

void ChooseGraphFont(vh::Dialog& dialog) {
    vh::FontDialogRequest request;
    request.owner = &dialog;
    request.face = g_graphFont.face;
    // The font dialog wants a height in the chart's units, so the percentage is turned into one
    // here and back again below.
    request.height = static_cast<int>(std::lround(g_graphFont.size * vh::kChartStandardTextHeight * 0.01));
    request.weight = (g_graphFont.flags & kGraphFontBold) ? FW_BOLD : FW_NORMAL;
    request.italic = (g_graphFont.flags & kGraphFontItalic) != 0;
    if (!vh::RunFontDialog(request)) return;
    g_graphFont.face = request.face.substr(0, kGraphFontFaceChars - 1);
    // Only bold or not is kept: a weight of 600 is stored as bold and comes back as FW_BOLD the
    // next time.
    g_graphFont.flags =
        (request.weight > FW_NORMAL ? kGraphFontBold : 0) | (request.italic ? kGraphFontItalic : 0);
    // A height of 0 leaves the earlier size as it was. The sign is dropped because font heights
    // may be given as negative numbers.
    if (request.height != 0)
        g_graphFont.size = std::fabs(request.height * 100.0f / vh::kChartStandardTextHeight);
    ShowGraphFont(dialog);
}

// The horizontal and vertical titles trade places with the axes.
void RotateGraph(vh::Dialog& dialog) {
    // Kept aside because the next call overwrites this field.
    const std::string horizontal = vh::GetDlgItemText(&dialog, IDC_GRAPH_HORIZONTAL_TITLE);
    vh::SetDlgItemText(&dialog, IDC_GRAPH_HORIZONTAL_TITLE,
                       vh::GetDlgItemText(&dialog, IDC_GRAPH_VERTICAL_TITLE));
    vh::SetDlgItemText(&dialog, IDC_GRAPH_VERTICAL_TITLE, horizontal);
    // The other table is now on the vertical axis, so Semi-Log is judged anew. If it cannot be had
    // its check is lost, and rotating back enables the box but does not check it again.
    OfferSemiLog(dialog, vh::IsDlgButtonChecked(&dialog, IDC_GRAPH_ROTATE) != 0);
}

std::string ReadTitle(vh::Dialog& dialog, int control) {
    std::string text = vh::GetDlgItemText(&dialog, control);
    // The edit controls are given the same limit on opening; the cut here holds the stored title
    // to it whatever text the control returns.
    if (text.size() > static_cast<std::size_t>(kGraphTitleChars)) text.resize(kGraphTitleChars);
    return text;
}

void ApplyGraphOptions(vh::Dialog& dialog) {
    GraphSettings& graph = g_resultSettings.graph;
    graph.fontFlags = g_graphFont.flags;
    graph.fontSize = g_graphFont.size;
    graph.fontFace = g_graphFont.face;
    graph.graphTitle = ReadTitle(dialog, IDC_GRAPH_TITLE);
    graph.horizontalTitle = ReadTitle(dialog, IDC_GRAPH_HORIZONTAL_TITLE);
    graph.verticalTitle = ReadTitle(dialog, IDC_GRAPH_VERTICAL_TITLE);
    // A box the graph had no use for was never shown with the user's choice: that choice stays for the
    // graphs that use it.
    for (const OptionBox& box : kOptionBoxes) {
        // Only the mask counts here. A Semi-Log box disabled because of the values is still
        // offered, so its missing check is stored as off.
        if (!Offered(box)) continue;
        // A reference, so the change lands in the settings and the bits that have no box in the
        // table stay as they are.
        std::int32_t& flags = box.axis ? graph.axisFlags : graph.lineFlags;
        if (vh::IsDlgButtonChecked(&dialog, box.control))
            flags |= box.bit;
        else
            flags &= ~box.bit;
    }
}

}  // namespace

// Returns 1 for what it handled and 0 for the rest. Closing by Cancel skips ApplyGraphOptions,
// which is the one place where the settings change.
vh::LRESULT GraphOptionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitGraphOptions(dialog);
        return 0;  // the focus is on the graph title
    }
    if (message == WM_HELP) {
        // A graph its tool's dialog owns has its help there.
        const int help = GraphWindowOptionsHelpId();
        if (help == 0) return 0;
        vh::ShowDialogHelpTopic(help);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    // Other notifications, such as those the title fields send while text is typed, are left
    // alone.
    if (vh::HIWORD(wParam) != BN_CLICKED) return 0;
    switch (id) {
        case IDC_GRAPH_FONT:
            ChooseGraphFont(dialog);
            return 1;
        case IDC_GRAPH_STYLED_LINES:
        case IDC_GRAPH_THICK_LINES:
            // Widths and patterns cannot both be had: one box takes the other's check away.
            if (vh::IsDlgButtonChecked(&dialog, id))
                vh::CheckDlgButton(
                    &dialog, id == IDC_GRAPH_STYLED_LINES ? IDC_GRAPH_THICK_LINES : IDC_GRAPH_STYLED_LINES,
                    0);
            return 1;
        case IDC_GRAPH_ROTATE:
            RotateGraph(dialog);
            return 1;
        case IDOK:
            ApplyGraphOptions(dialog);
            vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, IDCANCEL);
            return 1;
        default:
            return 0;
    }
}

int RunGraphOptionsDialog(vh::Window& graphWindow) {
    // The Draw Graph dialog that owns the window waits until the options are chosen.
    vh::Window* drawGraph = graphWindow.Owner();
    if (drawGraph) vh::EnableWindow(drawGraph, false);
    const int result = vh::DialogBoxParam(IDD_GRAPH_OPTIONS, &graphWindow, GraphOptionsDlgProc);
    if (drawGraph && !drawGraph->IsDestroyed()) vh::EnableWindow(drawGraph, true);
    // The settings have changed by now, and replotting hands them to the chart. Titles typed in
    // the dialog survive it, because PlotGraph builds new ones only when the quantity or the
    // versus choice has changed. The window is repainted only if the plot succeeded.
    if (result == IDOK && ReplotGraphWindow(&graphWindow)) vh::InvalidateRect(&graphWindow);
    return result;
}

}  // namespace vh::contourcore
