/*
 * Lets the drawing's Modify Objects tools work on the particles of the transport problem.
 * TransportFurtherTables hands out a set of callbacks for picking, selecting, marking, moving,
 * deleting and undoing, and they all work straight on the particle slots of g_problem. The
 * selection is a flag in the particle record itself, so marks, extents and moves all read the same
 * flag. Undo is a copy of the whole slot vector, reserved, taken, restored and freed through its
 * own callbacks.
 */
#include "transport/define/shell/transport_further_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/modify/drawing_object_delete.h"
#include "framework/modify/object_kinds.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_marks.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "transport/define/problem/transport_particles.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/define/shell/transport_view_flags.h"

using namespace vh::definecore;
using vh::framework::kKindParticle;

namespace vh::transport {

namespace {

constexpr int kCmdViewParticles = 279;
constexpr int kPreferenceParticles = 3110;

// Held by value for Undo.
std::vector<TransportParticleRecord> g_undoParticles;

// This is the live slot vector, not a copy. Slots with number 0 are empty, so loops over it have
// to skip them.
std::vector<TransportParticleRecord>& Particles() {
    return TransportPart(g_problem).particles.Slots();
}

// The index is a slot position from 0 while Find takes a number from 1, so index 0 asks for
// particle 1. Null means another kind or no such particle.
std::uint8_t* SelectedFlag(int kind, int index) {
    if (kind != kKindParticle) return nullptr;
    TransportParticleRecord* p = TransportPart(g_problem).particles.Find(index + 1);
    return p ? &p->selected : nullptr;
}

bool SelectInside(const vh::framework::SelectionViewRect& view) {
    if (!TransportShown(kViewParticles)) return false;
    bool any = false;
    for (TransportParticleRecord& p : Particles()) {
        // Particles already selected are passed over, so true means that the rectangle added
        // something to the selection.
        if (p.number == 0 || p.selected || !view.Holds(vh::framework::WorldToPage(p.x, p.y, 1))) continue;
        p.selected = 1;
        any = true;
    }
    return any;
}

// The nearest particle within the pick tolerance.
bool Pick(double x, double y, vh::framework::ObjectPick& pick) {
    if (!TransportShown(kViewParticles)) return false;
    int best = -1;
    double bestDistance = 0;
    const std::vector<TransportParticleRecord>& slots = Particles();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const TransportParticleRecord& p = slots[i];
        // The tolerance is a box, tested in x and y apart; squared distance then ranks what lies
        // inside. With tolerance 2 both ways, offsets (1, 1) give 2 and beat (0, 1.9) with 3.61.
        // Equal distances keep the lower slot.
        const double dx = p.x - x, dy = p.y - y;
        if (p.number == 0 || std::fabs(dx) > vh::framework::g_pickTolerance[0] ||
            std::fabs(dy) > vh::framework::g_pickTolerance[1])
            continue;
        const double distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    if (best < 0) return false;
    pick = vh::framework::ObjectPick{best, kKindParticle};
    const TransportParticleRecord& p = slots[static_cast<std::size_t>(best)];
    // The reference is the particle's own position, not the point clicked.
    pick.SetReference(p.x, p.y);
    return true;
}

// Only ever widens, so the caller has to bring a box with starting values.
void WidenBySelected(float box[4]) {
    for (const TransportParticleRecord& p : Particles()) {
        if (p.number == 0 || !p.selected) continue;
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    }
}

void DrawMark(vh::DeviceContext& dc, const vh::framework::MarkSize& h, int kind, int index) {
    if (kind != kKindParticle) return;
    if (const TransportParticleRecord* p = TransportPart(g_problem).particles.Find(index + 1))
        vh::framework::DrawHollowMark(dc, vh::framework::WorldToPage(p->x, p->y, 1), h);
}

void DrawSelectedMarks(vh::DeviceContext& dc, const vh::framework::MarkSize& h) {
    const std::vector<TransportParticleRecord>& slots = Particles();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].number != 0 && slots[i].selected) DrawMark(dc, h, kKindParticle, static_cast<int>(i));
    }
}

// A particle moved or scaled lies in another element, or in none: the data file hands the solver the
// element a particle starts in, so it is located again; one outside the mesh keeps its place without an
// element, which Verify reports.
void MapSelectedPoints(const std::function<void(float& x, float& y)>& map) {
    for (TransportParticleRecord& p : Particles()) {
        if (p.number == 0 || !p.selected) continue;
        // The map changes the stored coordinates in place, so the element must be looked up after
        // it.
        map(p.x, p.y);
        p.element = ElementHolding(g_problem, p.x, p.y);
    }
}

}  // namespace

// The callbacks capture nothing and look up g_problem when called, so they act on its contents at
// that moment.
FurtherObjectTables TransportFurtherTables() {
    FurtherObjectTables tables;
    tables.kinds = {{kKindParticle, kViewParticles, kCmdViewParticles, kPreferenceParticles}};
    tables.reset = [] {};
    // Making room beforehand lets takeUndo copy without a new allocation, as long as no particles
    // were added in between.
    tables.reserveUndo = [] {
        g_undoParticles.clear();
        g_undoParticles.reserve(Particles().size());
    };
    tables.takeUndo = [] { g_undoParticles = Particles(); };
    // Puts back whole records, so selection flags and elements return along with the positions.
    // The copy is kept until freeUndo.
    tables.restoreUndo = [] { Particles() = g_undoParticles; };
    // Swapping with an empty vector gives the memory back; clear alone would keep the capacity.
    tables.freeUndo = [] { std::vector<TransportParticleRecord>().swap(g_undoParticles); };
    tables.anyVisible = [] {
        return TransportShown(kViewParticles) &&
               std::any_of(Particles().begin(), Particles().end(),
                           [](const TransportParticleRecord& p) { return p.number != 0; });
    };
    tables.slotCount = [](int kind) {
        return kind == kKindParticle ? TransportPart(g_problem).particles.Count() : 0;
    };
    tables.selectedFlag = SelectedFlag;
    tables.selectInside = SelectInside;
    tables.pick = Pick;
    tables.widenBySelected = WidenBySelected;
    tables.drawMark = DrawMark;
    tables.drawSelectedMarks = DrawSelectedMarks;
    tables.mapSelectedPoints = MapSelectedPoints;
    tables.deleteSelected = [] {
        return vh::framework::DeleteSelectedRecords(TransportPart(g_problem).particles);
    };
    return tables;
}

}  // namespace vh::transport
