/*
 * Finds the flux section segment nearest a click and shows, moves or hides the flux label on it.
 * The mode's button handler passes the raw pointer to ToggleFluxLabelAtPoint, which picks the
 * segment through FindNearestFluxSectionSegment, changes its label and invalidates the area
 * touched. The label's geometry comes from the same box functions that the extents use.
 */
#include "contourcore/fieldshell/flux_label_mode.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "contourcore/fieldshell/flux_label_toggle.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/shell/result_commands.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/sketch/nearest_segment.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::contourcore {

namespace {

constexpr int kPromptFluxLabels = 1182;

}  // namespace

int FindNearestFluxSectionSegment(double* x, double* y, int* section, int* segment) {
    const std::vector<FluxSectionRecord>& sections = FieldOf(g_resultProblem).fluxSections;
    // none_of is also true for an empty table, so no table and a table of unused slots both give
    // -1.
    if (std::none_of(sections.begin(), sections.end(),
                     [](const FluxSectionRecord& r) { return r.number != 0; }))
        return -1;
    NearestSegmentSearch search(*x, *y);
    for (std::size_t k = 0; k < sections.size(); ++k) {
        if (sections[k].number == 0) continue;
        const std::vector<FluxSegment>& segments = sections[k].segments;
        for (std::size_t s = 0; s < segments.size(); ++s) {
            const float* e = segments[s].ends;
            // The slots are offered, not the section numbers, so the answer can index the tables
            // directly even with unused slots between.
            search.Offer(static_cast<int>(k), static_cast<int>(s), e[0], e[1], e[2], e[3]);
        }
    }
    return search.Finish(x, y, section, segment);
}

int ToggleFluxLabelAtPoint(double x, double y) {
    int section = -1;
    int segment = -1;
    // x and y are this function's own copies; after a hit they hold the foot on the segment, and
    // the label is placed there, not at the click.
    const int found = FindNearestFluxSectionSegment(&x, &y, &section, &segment);
    if (found < 0) return 0;
    // Nothing near still returns 1, which keeps the mode on for another try.
    if (found == 0) return 1;
    FluxSegment& s = FieldOf(g_resultProblem)
                         .fluxSections[static_cast<std::size_t>(section)]
                         .segments[static_cast<std::size_t>(segment)];
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    // Taken before the label moves, so that the place it leaves can be repainted too.
    float oldX = s.labelAt[0];
    float oldY = s.labelAt[1];
    if (s.labelShown) {
        float box[4];
        // The foot is tested, not the click, and strictly: with a box from 10 to 20 in x, a foot
        // at 10 is outside and moves the label.
        if (GetFluxLabelBox(section, segment, box) && box[0] < fx && fx < box[2] && box[1] < fy &&
            fy < box[3])
            s.labelShown = 0;
    } else {
        s.labelShown = 1;
        // A hidden label has nothing on the view at its stored position, so old and new are made
        // the same point.
        oldX = fx;
        oldY = fy;
    }
    // True for a label just switched on and for one being moved; a label just hidden keeps its
    // position.
    if (s.labelShown) {
        s.labelAt[0] = fx;
        s.labelAt[1] = fy;
    }
    vh::Rect area;
    // Comes after the change, since the rectangle joins the current position with the old one. For
    // a hidden label both are where it stood.
    if (g_viewWindow && GetFluxLabelRect(section, segment, oldX, oldY, &area))
        vh::InvalidateRect(g_viewWindow, &area);
    g_resultProblem.document.modified = 1;
    return 1;
}

void RegisterFluxLabelTool() {
    ModeTool flux;
    flux.promptId = kPromptFluxLabels;
    flux.cursor = IDC_CROSS;
    flux.buttonDown = [](unsigned) {
        if (!ToggleFluxLabelAtPoint(g_pointerWorldRaw[0], g_pointerWorldRaw[1])) EndModeAndReleaseCapture();
    };
    RegisterModeTool(kModeFluxLabels, std::move(flux));
}

void ChooseFluxLabelsMode() {
    const int shown[] = {kResultViewFluxSections};
    ChooseToolMode(kModeFluxLabels, shown, 1);
}

}  // namespace vh::contourcore
