/*
 * Lays nodes and elements over a set of selection hooks, handling these two kinds itself and
 * passing the rest to the wrapped set. The selected state is a byte in each table record, reached
 * by a zero-based slot index. Tests on view positions and the marks read page positions cached in
 * the nodes, so RefreshNodePagePositions has to run before them; selectInside calls it itself, and
 * for drawing it is installed as prepareMarks. Nodes are picked before the wrapped kinds and
 * elements after them.
 */
#include "definecore/meshedit/mesh_object_kinds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "definecore/app/define_view_flags.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/meshtools/node_page_positions.h"
#include "definecore/problem/problem_state.h"
#include "framework/modify/selection_kinds.h"
#include "framework/modify/selection_marks.h"
#include "framework/page/picking.h"

namespace vh::definecore {

namespace {

using vh::framework::HasKind;
using vh::framework::kKindElement;
using vh::framework::kKindNode;
using vh::framework::MarkSize;
using vh::framework::MarkStyle;
using vh::framework::ModifyObjectKinds;
using vh::framework::ObjectPick;
using vh::framework::OwnKindsPlace;
using vh::framework::SelectionViewRect;
using vh::framework::SelectionWorldRect;

bool IsMeshKind(int kind) {
    return kind == kKindNode || kind == kKindElement;
}

// Anything but a node is taken for an element, so callers sort out other kinds with IsMeshKind
// first.
bool MeshKindShown(int kind) {
    const DefineViewFlagNumbers flags = ViewFlagNumbers();
    return ViewFlagShown(kind == kKindNode ? flags.nodes : flags.elements);
}

// The selected byte of a record in use, or null.
template <class Record>
std::uint8_t* MeshRecordFlag(vh::framework::ProblemTable<Record>& table, int index) {
    // Records are found by number, one more than the slot index: index 4 asks for number 5. A free
    // slot gives null, which callers read as not selected and not selectable.
    Record* record = table.Find(index + 1);
    return record ? &record->selected : nullptr;
}

std::uint8_t* MeshTableFlag(int kind, int index) {
    return kind == kKindNode ? MeshRecordFlag(g_nodes, index) : MeshRecordFlag(g_elements, index);
}

int MeshSlotCount(int kind) {
    return kind == kKindNode ? g_nodes.Count() : g_elements.Count();
}

// Sets or clears the flags of one kind; true when any changed.
bool SelectMeshKind(int kind, int select) {
    // Hidden kinds refuse to be selected but can still be cleared, so nothing invisible has to
    // stay in the selection.
    if (select && !MeshKindShown(kind)) return false;
    bool changed = false;
    for (int i = 0; i < MeshSlotCount(kind); ++i) {
        std::uint8_t* flag = MeshTableFlag(kind, i);
        if (!flag || (*flag != 0) == (select != 0)) continue;
        *flag = select ? 1 : 0;
        changed = true;
    }
    return changed;
}

bool SelectAllOfMesh(int kinds, int select) {
    bool changed = false;
    for (int kind : {kKindNode, kKindElement}) {
        // SelectMeshKind comes before the ||, so elements are handled even when nodes have already
        // changed.
        if (HasKind(kinds, kind)) changed = SelectMeshKind(kind, select) || changed;
    }
    return changed;
}

// Sets the flag of an object that is not selected yet; true when it was set.
bool AddToSelection(std::uint8_t& flag) {
    if (flag) return false;
    flag = 1;
    return true;
}

// Nodes by their world position; elements when every corner's view position lies inside.
bool SelectMeshInside(const SelectionWorldRect& world, const SelectionViewRect& view) {
    bool any = false;
    // The element test below reads pageX and pageY, which would otherwise be those of an earlier
    // view.
    RefreshNodePagePositions();
    if (MeshKindShown(kKindNode)) {
        for (NodeRecord& node : g_nodes.Slots()) {
            if (node.number != 0 && world.Holds(node.x, node.y)) any = AddToSelection(node.selected) || any;
        }
    }
    if (MeshKindShown(kKindElement)) {
        for (ElementRecord& element : g_elements.Slots()) {
            if (element.number == 0) continue;
            bool inside = true;
            // A zero node number ends the corners, so nodes of 4, 7, 9, 0 are tested as a
            // triangle. A corner whose node is not in the table makes the element fail. Mid-side
            // nodes are not looked at.
            for (int c = 0; c < 4 && element.nodes[c] != 0 && inside; ++c) {
                const NodeRecord* node = g_nodes.Find(element.nodes[c]);
                inside = node && view.Holds(vh::Point{node->pageX, node->pageY});
            }
            if (inside) any = AddToSelection(element.selected) || any;
        }
    }
    return any;
}

// Sums the two axis distances instead of taking the straight line, which can change the winner:
// from (0,0), the point (0,5) at 5 beats (3,3) at 6, although (3,3) is closer in a straight line.
double ManhattanDistance(double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) + std::fabs(ay - by);
}

// The element node nearest to the point over the eight slots, the first of equally near ones.
void NearestElementNode(double x, double y, const ElementRecord& element, ObjectPick& pick) {
    double best = 0;
    for (int slot = 0; slot < kElementNodeSlots; ++slot) {
        const NodeRecord* node = g_nodes.Find(element.nodes[slot]);
        if (!node) continue;
        const double d = ManhattanDistance(x, y, node->x, node->y);
        // The pick must arrive without a reference: the first node found is then taken whatever
        // best holds. The strict comparison lets the earlier slot win a tie.
        if (!pick.hasReference || d < best) {
            best = d;
            pick.SetReference(node->x, node->y);
        }
    }
}

ObjectPick PickNode(double& x, double& y) {
    if (MeshKindShown(kKindNode)) {
        if (const int node = PickNearestNode(x, y); node >= 0) {
            // On a hit the caller's point is moved exactly onto the node, so later use of it
            // starts from the node and not from the click.
            x = g_nodes.Slots()[node].x;
            y = g_nodes.Slots()[node].y;
            return ObjectPick{node, kKindNode};
        }
    }
    return ObjectPick{};
}

// Takes the point by value, so unlike a node pick it leaves the caller's point alone and offers
// the nearest node only as the pick's reference.
ObjectPick PickElement(double x, double y) {
    ObjectPick pick;
    if (MeshKindShown(kKindElement)) {
        if (const int e = vh::framework::FindElementAt(g_elements.Slots(), g_nodes.Slots(), x, y); e >= 0) {
            pick = ObjectPick{e, kKindElement};
            NearestElementNode(x, y, g_elements.Slots()[e], pick);
        }
    }
    return pick;
}

// The box is x min, y min, x max, y max: {0,0,4,4} widened to (6,-1) becomes {0,-1,6,4}.
void WidenToPoint(float box[4], float x, float y) {
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y);
    box[2] = std::max(box[2], x);
    box[3] = std::max(box[3], y);
}

void WidenByMeshSelected(float box[4]) {
    for (const NodeRecord& node : g_nodes.Slots()) {
        if (node.number != 0 && node.selected) WidenToPoint(box, node.x, node.y);
    }
    for (const ElementRecord& element : g_elements.Slots()) {
        if (element.number == 0 || !element.selected) continue;
        // Only corners widen the box, up to the first zero number; a mid-side node counts only
        // when it is selected itself.
        for (int c = 0; c < 4 && element.nodes[c] != 0; ++c) {
            if (const NodeRecord* node = g_nodes.Find(element.nodes[c])) WidenToPoint(box, node->x, node->y);
        }
    }
}

// The outline through corner 1, mid-side 5, corner 2, mid-side 6, ... at the nodes' cached positions,
// hatched; absent nodes are left out.
void ElementMark(vh::DeviceContext& dc, const ElementRecord& element) {
    std::vector<vh::Point> outline;
    for (int corner = 0; corner < 4; ++corner) {
        // Corner c is followed by its mid-side in slot c + 4, so the slots run 0, 4, 1, 5, 2, 6,
        // 3, 7 around the outline.
        for (int slot : {corner, corner + 4}) {
            if (const NodeRecord* node = g_nodes.Find(element.nodes[slot]))
                outline.push_back(vh::Point{node->pageX, node->pageY});
        }
    }
    // Fewer than three points enclose no area.
    if (outline.size() < 3) return;
    // With R2_NOTXORPEN a second drawing of the same polygon restores the pixels, so one routine
    // both shows and removes the mark.
    MarkStyle style(dc, R2_NOTXORPEN, vh::NullPen(),
                    vh::Brush{BS_HATCHED, vh::Rgb(0, 0, 0), HS_BDIAGONAL, {}});
    // Fixing the brush origin makes the hatch lines fall on the same pixels each time, without
    // which a second drawing would not cancel the first. The old origin is put back afterwards.
    const vh::Point oldOrigin = dc.SetBrushOrg(0, 0);
    dc.Polygon(outline.data(), static_cast<int>(outline.size()));
    dc.SetBrushOrg(oldOrigin.x, oldOrigin.y);
}

// Uses the cached page positions as they stand, so prepareMarks must have run since the view last
// changed.
void DrawMeshMark(vh::DeviceContext& dc, MarkSize h, int kind, int index) {
    const int number = index + 1;
    if (kind == kKindNode) {
        if (const NodeRecord* node = g_nodes.Find(number))
            vh::framework::DrawFilledMark(dc, vh::Point{node->pageX, node->pageY}, h);
    } else if (const ElementRecord* element = g_elements.Find(number)) {
        ElementMark(dc, *element);
    }
}

// Nodes and elements come before the shared objects.
void DrawSelectedMeshMarks(vh::DeviceContext& dc, MarkSize h) {
    // The slot position doubles as the index for DrawMeshMark; free slots are skipped by their
    // zero number.
    auto each = [&](int kind, const auto& slots) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i].number != 0 && slots[i].selected) DrawMeshMark(dc, h, kind, static_cast<int>(i));
        }
    };
    each(kKindNode, g_nodes.Slots());
    each(kKindElement, g_elements.Slots());
}

}  // namespace

ModifyObjectKinds WithMeshObjectKinds(ModifyObjectKinds problemKinds) {
    // The hooks capture this set by value and so do not depend on the argument's lifetime.
    const ModifyObjectKinds problem = std::move(problemKinds);
    ModifyObjectKinds kinds = problem;
    kinds.shown = [problem](int kind) {
        return IsMeshKind(kind) ? MeshKindShown(kind) : problem.shown(kind);
    };
    kinds.isSelected = [problem](int kind, int index) {
        if (!IsMeshKind(kind)) return problem.isSelected(kind, index);
        // The flag is read whether or not the kind is shown, so hiding nodes does not make them
        // report as unselected.
        const std::uint8_t* flag = MeshTableFlag(kind, index);
        return flag && *flag != 0;
    };
    kinds.selectable = [problem](int kind, int index) {
        if (!IsMeshKind(kind)) return problem.selectable(kind, index);
        const std::uint8_t* flag = MeshTableFlag(kind, index);
        return flag && !*flag;
    };
    kinds.select = [problem](int kind, int index) {
        if (!IsMeshKind(kind)) {
            problem.select(kind, index);
        } else if (std::uint8_t* flag = MeshTableFlag(kind, index)) {
            *flag = 1;
        }
    };
    kinds.selectAll = [problem](int kindSet, int select) {
        // Runs as a statement of its own, so that neither table's change can cut short the wrapped
        // hook.
        const bool changed = SelectAllOfMesh(kindSet, select);
        return problem.selectAll(kindSet, select) || changed;
    };
    kinds.selectInside = [problem](const SelectionWorldRect& world, const SelectionViewRect& view) {
        const bool any = SelectMeshInside(world, view);
        return problem.selectInside(world, view) || any;
    };
    // The nodes before every other kind; the elements after all, the pole included.
    kinds.pick = [problem](double& x, double& y, OwnKindsPlace place) {
        if (place == OwnKindsPlace::kFirst) {
            if (ObjectPick node = PickNode(x, y); node.index >= 0) return node;
        }
        const ObjectPick pick = problem.pick(x, y, place);
        // Elements are tried only when the wrapped set has missed at the last place. An element
        // covers an area, so trying it sooner would hide the smaller objects lying on it.
        if (place == OwnKindsPlace::kLast && pick.index < 0) return PickElement(x, y);
        return pick;
    };
    kinds.widenBySelected = [problem](float box[4]) {
        WidenByMeshSelected(box);
        problem.widenBySelected(box);
    };
    kinds.prepareMarks = RefreshNodePagePositions;  // the marks of nodes and elements stand on them
    kinds.drawMark = [problem](vh::DeviceContext& dc, MarkSize h, int kind, int index) {
        if (IsMeshKind(kind)) {
            DrawMeshMark(dc, h, kind, index);
        } else {
            problem.drawMark(dc, h, kind, index);
        }
    };
    kinds.drawSelectedMarks = [problem](vh::DeviceContext& dc, MarkSize h, OwnKindsPlace place) {
        // Mesh marks are drawn at the first place only; the wrapped hook is called for every
        // place.
        if (place == OwnKindsPlace::kFirst) DrawSelectedMeshMarks(dc, h);
        problem.drawSelectedMarks(dc, h, place);
    };
    return kinds;
}

}  // namespace vh::definecore
