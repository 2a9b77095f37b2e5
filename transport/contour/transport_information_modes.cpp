/*
 * Provides two information modes of the display: the masses of elements selected by click or
 * rectangle, and the details of one point picked on a particle path. Each mode is a record of
 * callbacks that share the caller's display and choice by reference, so both must outlive the
 * registration. Mouse presses change the choice, the dialog's page callbacks turn it into rows,
 * and DrawTransportInformationMarks shows it on the view. Registration comes first, as it also
 * empties the choice.
 */
#include "transport/contour/transport_information_modes.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "contourcore/information/result_information.h"
#include "contourcore/location/element_location.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/information/information_dialog.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "platform/base/string_table.h"
#include "transport/contour/transport_particle_drawing.h"

using namespace vh::framework;
using vh::contourcore::g_resultProblem;
using vh::contourcore::ResultProblem;

namespace vh::transport {

namespace {

constexpr int kStrMassAccumulation = 1414;  // caption and title
constexpr int kStrParticleInformation = 1415;
constexpr int kStrParticleTitle = 530;  // "Particle "
constexpr int kPromptMassAccumulation = 1416;
constexpr int kPromptParticleInformation = 1417;
constexpr int kHelpMassAccumulation = 31408;
constexpr int kHelpParticleInformation = 31405;
// A press and release closer than this (page units, 2 mm) pick one element; farther apart they drag a
// rectangle.
constexpr int kClickReach = 20;
constexpr int kBandPen = 5;

// Node numbers count from 1 and index the table at number - 1; a slot whose own number is 0 counts
// as unused. Number 0 fails the first test, so the index never goes below zero.
bool UsedNode(const ResultProblem& problem, int number) {
    return number >= 1 && static_cast<std::size_t>(number) <= problem.nodes.size() &&
           problem.nodes[static_cast<std::size_t>(number - 1)].number != 0;
}

// True when each corner the element has lies in the rectangle, its border included. A corner
// number of 0 is a missing corner and is skipped, so a triangle 4, 5, 6, 0 passes with three; a
// corner naming an unused node rules the element out.
bool CornersInside(const ResultProblem& problem, const vh::contourcore::ResultElement& element, double left,
                   double low, double right, double high) {
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const int number = element.nodes[i];
        if (number == 0) continue;
        if (!UsedNode(problem, number)) return false;
        const vh::contourcore::ResultNode& node = problem.nodes[static_cast<std::size_t>(number - 1)];
        if (node.x < left || node.x > right || node.y < low || node.y > high) return false;
        ++corners;
    }
    return corners >= 3;
}

// The view's pick radius in world units at the point, in x and y.
bool PickReach(double x, double y, double& reachX, double& reachY) {
    // The scale is measured by mapping the point and another one world unit away. With 50 page
    // units between them and a pick radius of 10, the reach is 10 / 50 = 0.2 world units.
    const vh::Point at = WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
    const vh::Point beside = WorldToPage(static_cast<float>(x + 1), static_cast<float>(y + 1), 1);
    const double perWorldX = std::abs(beside.x - at.x), perWorldY = std::abs(beside.y - at.y);
    // Zoomed out so far that both points meet on the page in x or y, there is no scale to divide
    // by, and the caller picks nothing.
    if (perWorldX <= 0 || perWorldY <= 0) return false;
    reachX = g_pickRadius / perWorldX;
    reachY = g_pickRadius / perWorldY;
    return true;
}

// Looks for a marked element before wiping the flags, so that the view is repainted only if a mark
// has to disappear. The flags also take the size of the current element table here.
void ClearSelection(TransportInformationChoice& choice) {
    const bool any =
        std::any_of(choice.selected.begin(), choice.selected.end(), [](auto f) { return f != 0; });
    choice.selected.assign(g_resultProblem.elements.size(), 0);
    if (any) RepaintView();
}

void MassPage(const TransportDisplay& display, const TransportInformationChoice& choice, std::string& title,
              std::vector<std::string>& rows) {
    title = vh::LoadResString(kStrMassAccumulation);
    vh::contourcore::AppendStepToTitle(title);
    rows = MassAccumulationRows(display, SelectedElements(choice));
}

vh::contourcore::ResultInformationKind MassAccumulationKind(TransportDisplay& display,
                                                            TransportInformationChoice& choice) {
    vh::contourcore::ResultInformationKind kind;
    kind.mode = kModeMassAccumulation;
    kind.caption = kind.title = kStrMassAccumulation;
    kind.help = kHelpMassAccumulation;
    kind.listedAtOnce = true;
    // The whole selection shares a single page, so the count is 1 as soon as there is a data file,
    // even with nothing selected.
    kind.objectCount = [] { return vh::contourcore::HasResultDataFile() ? 1 : 0; };
    kind.page = [&display, &choice](int, std::string& title, std::vector<std::string>& rows) {
        MassPage(display, choice, title, rows);
    };
    kind.clearMarks = [&choice] { ClearSelection(choice); };
    kind.endShowing = [&choice] { ClearSelection(choice); };
    ModeTool& tool = kind.tool;
    tool.promptId = kPromptMassAccumulation;
    tool.buttonDown = [&choice](unsigned keys) {
        // Without Ctrl a new press starts a new selection.
        if ((keys & MK_CONTROL) == 0) ClearSelection(choice);
        // The press is kept twice: in world units for finding the elements, and as the band's page
        // anchor for telling a click from a drag.
        g_dragStartWorld[0] = static_cast<float>(g_pointerWorldRaw[0]);
        g_dragStartWorld[1] = static_cast<float>(g_pointerWorldRaw[1]);
        StartBandAt(RawPointerPage());
    };
    // The rectangle is shown only once the pointer is farther from the press than a click's reach.
    tool.mouseMove = [](unsigned) {
        if (!g_dragActive) return;
        const vh::Point at = RawPointerPage();
        const bool far = std::abs(at.x - g_rubberBand.anchor.x) > kClickReach ||
                         std::abs(at.y - g_rubberBand.anchor.y) > kClickReach;
        // Within the reach the band is moved to its own anchor, which shrinks it to nothing when
        // the pointer comes back.
        MoveBandTo(far ? at : g_rubberBand.anchor, kBandPen, kBandRectangle);
    };
    tool.buttonUp = [&choice] {
        const vh::Point at = RawPointerPage();
        // Both directions must stay within the reach: an offset of 20 by 5 is still a click, 21 by
        // 0 is a drag. This has to remain the exact opposite of the test in mouseMove, or a
        // rectangle could be shown and then treated as a click.
        const bool click = std::abs(at.x - g_rubberBand.anchor.x) <= kClickReach &&
                           std::abs(at.y - g_rubberBand.anchor.y) <= kClickReach;
        EraseBand(kBandPen, kBandRectangle);
        if (SelectElementsBetween(g_resultProblem, choice, g_dragStartWorld[0], g_dragStartWorld[1],
                                  g_pointerWorldRaw[0], g_pointerWorldRaw[1], click))
            RepaintView();
        // Shown even when nothing was added, because the press may have cleared an earlier
        // selection and the rows must follow.
        ShowInInformationDialog(kFurtherInformation, 0);
    };
    tool.end = [] {
        // Leaving the mode in the middle of a drag would otherwise leave the rectangle on the
        // view.
        if (g_dragActive) EraseBand(kBandPen, kBandRectangle);
        return false;
    };
    return kind;
}

vh::contourcore::ResultInformationKind ParticleInformationKind(TransportDisplay& display,
                                                               TransportInformationChoice& choice) {
    vh::contourcore::ResultInformationKind kind;
    kind.mode = kModeParticleInformation;
    kind.caption = kStrParticleInformation;
    kind.title = kStrParticleTitle;
    kind.help = kHelpParticleInformation;
    // A particle index below 0 stands for no pick; path indexes count from 0.
    kind.objectCount = [&choice] { return choice.point.particle >= 0 ? 1 : 0; };
    kind.page = [&display, &choice](int, std::string& title, std::vector<std::string>& rows) {
        title = ParticleInformationTitle(choice.point);
        rows = ParticleInformationRows(display, choice.point);
    };
    const auto forget = [&choice] {
        // Has to be read before the pick is reset, as it decides whether a mark is on the view and
        // needs a repaint.
        const bool shown = choice.point.particle >= 0;
        choice.point = PathPointPick{};
        if (shown) RepaintView();
    };
    kind.clearMarks = forget;
    kind.endShowing = forget;
    ModeTool& tool = kind.tool;
    tool.promptId = kPromptParticleInformation;
    tool.buttonDown = [&display, &choice](unsigned) {
        const double x = g_pointerWorldRaw[0], y = g_pointerWorldRaw[1];
        double reachX = 0, reachY = 0;
        if (!PickReach(x, y, reachX, reachY)) return;
        const PathPointPick picked = NearestPathPoint(display, x, y, reachX, reachY);
        // A press that misses the paths keeps the earlier pick and its page.
        if (picked.particle < 0) return;
        // Stored before the dialog is asked to show it, since the kind's objectCount and page read
        // the pick from the choice.
        choice.point = picked;
        ShowInInformationDialog(kEdgeInformation, 0);
        RepaintView();
    };
    return kind;
}

}  // namespace

// Gives positions in the element table, counted from 0 and ascending, not element numbers: flags
// 0, 1, 0, 1 give 1 and 3.
std::vector<int> SelectedElements(const TransportInformationChoice& choice) {
    std::vector<int> selected;
    for (std::size_t i = 0; i < choice.selected.size(); ++i)
        if (choice.selected[i] != 0) selected.push_back(static_cast<int>(i));
    return selected;
}

// Adds to the selection and never removes from it; the caller clears it first where a new one is
// wanted. Returns true only if an element was newly marked, which tells the caller whether to
// repaint. The points are in world units.
bool SelectElementsBetween(const ResultProblem& problem, TransportInformationChoice& choice, double x1,
                           double y1, double x2, double y2, bool click) {
    // Flags are matched to elements by position, so a selection made for a table of another size
    // is dropped.
    if (choice.selected.size() != problem.elements.size()) choice.selected.assign(problem.elements.size(), 0);
    bool added = false;
    if (click) {
        const int at = vh::contourcore::FindElementAtPoint(x1, y1, problem.elements, problem.nodes);
        // Press and release must fall in the same element: a small slip across a shared side, or a
        // click outside the mesh, selects nothing.
        if (at < 0 || at != vh::contourcore::FindElementAtPoint(x2, y2, problem.elements, problem.nodes))
            return false;
        added = choice.selected[static_cast<std::size_t>(at)] == 0;
        choice.selected[static_cast<std::size_t>(at)] = 1;
        return added;
    }
    // Sorted so that a drag may run in any direction: from (8, 2) to (3, 6) gives x 3 to 8 and y 2
    // to 6.
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double low = std::min(y1, y2), high = std::max(y1, y2);
    for (std::size_t i = 0; i < problem.elements.size(); ++i) {
        const vh::contourcore::ResultElement& element = problem.elements[i];
        // Elements numbered 0 are unused slots. Those already selected are passed over so that
        // they don't count as added.
        if (element.number == 0 || choice.selected[i] != 0) continue;
        if (!CornersInside(problem, element, left, low, right, high)) continue;
        choice.selected[i] = 1;
        added = true;
    }
    return added;
}

void RegisterTransportInformationKinds(TransportDisplay& display, TransportInformationChoice& choice) {
    choice = TransportInformationChoice{};
    // The slot named here must be the one the mode's mouse callbacks pass to
    // ShowInInformationDialog, likewise for the particle kind below.
    vh::contourcore::RegisterFurtherInformationKind(kFurtherInformation,
                                                    MassAccumulationKind(display, choice));
    vh::contourcore::RegisterFurtherInformationKind(kEdgeInformation,
                                                    ParticleInformationKind(display, choice));
}

void MassAccumulationCommand() {
    vh::contourcore::ChooseInformationView(kModeMassAccumulation);
}

// The path flag is set only on the way into the mode; if the mode is already active, the flag
// stays as it is.
void ParticleInformationCommand() {
    // The points are picked on the paths: they are shown.
    if (!IsModeActive(kModeParticleInformation))
        vh::contourcore::g_resultSettings.viewFlags[kTransportViewParticlePaths] = 1;
    vh::contourcore::ChooseInformationView(kModeParticleInformation);
}

// Draws the marks of whichever mode is active. Both are drawn by inverting what lies beneath, so
// they show on any colour, but drawing the same mark twice over would remove it; they belong after
// the picture they mark.
void DrawTransportInformationMarks(vh::DeviceContext& dc, int pageFlag, const TransportDisplay& display,
                                   const TransportInformationChoice& choice) {
    const WorldToPageMapping toPage(pageFlag);
    // The loop below indexes the element table by the flags' positions, so flags of another size
    // draw nothing.
    if (IsModeActive(kModeMassAccumulation) && choice.selected.size() == g_resultProblem.elements.size()) {
        const int saved = dc.SaveDC();
        dc.SetROP2(R2_NOT);
        dc.SetBkMode(TRANSPARENT);
        // No outline: neighbouring selected elements would invert their common side twice and make
        // it vanish again.
        dc.SelectPen(vh::Pen{PS_NULL, 1, 0});
        dc.SelectBrush(vh::Brush{BS_HATCHED, 0, HS_BDIAGONAL});
        for (std::size_t i = 0; i < choice.selected.size(); ++i) {
            if (choice.selected[i] == 0) continue;
            const vh::contourcore::ResultElement& element = g_resultProblem.elements[i];
            vh::Point corners[4];
            int count = 0;
            for (int c = 0; c < 4; ++c) {
                if (!UsedNode(g_resultProblem, element.nodes[c])) continue;
                const vh::contourcore::ResultNode& node =
                    g_resultProblem.nodes[static_cast<std::size_t>(element.nodes[c] - 1)];
                corners[count++] = toPage(node.x, node.y);
            }
            // Missing corners were left out above, so a triangle is drawn with three points; fewer
            // make no area.
            if (count >= 3) dc.Polygon(corners, count);
        }
        dc.RestoreDC(saved);
    }
    if (IsModeActive(kModeParticleInformation) && choice.point.particle >= 0 &&
        static_cast<std::size_t>(choice.point.particle) < display.paths.size()) {
        const std::vector<TransportPathPoint>& path =
            display.paths[static_cast<std::size_t>(choice.point.particle)];
        // The pick holds only indexes, and the paths may have changed since it was made; one that
        // no longer fits draws no mark.
        if (choice.point.point < 0 || static_cast<std::size_t>(choice.point.point) >= path.size()) return;
        const TransportPathPoint& p = path[static_cast<std::size_t>(choice.point.point)];
        const vh::Point at = toPage(p.x, p.y);
        // The 2 extra units keep the box clear of the point's own symbol.
        const int half = TransportSymbolSize(g_zoom) + 2;
        const int saved = dc.SaveDC();
        dc.SetROP2(R2_NOT);
        dc.SelectPen(vh::Pen{PS_SOLID, 1, 0});
        // With an empty brush only the frame is inverted, and the symbol inside stays as drawn.
        dc.SelectBrush(vh::Brush{BS_NULL, 0, 0});
        // Rectangle leaves out its right and bottom edges, so 1 is added to centre the box: at x
        // 100 with half 5 it covers 95 to 105.
        dc.Rectangle(at.x - half, at.y - half, at.x + half + 1, at.y + half + 1);
        dc.RestoreDC(saved);
    }
}

}  // namespace vh::transport
