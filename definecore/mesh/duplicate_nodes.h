#pragma once
// Merging nodes that coincide within the picking tolerances. The nodes are expected in sorted order
// (SortNodes), so that coincident nodes lie next to each other.

namespace vh {
class Window;
}

namespace vh::definecore {

// Each used node absorbs the used nodes that follow it within both tolerances, up to the first following
// used node that is not within them. A kept node that carries no unit-flux kind (or any node in plan view)
// takes the record of a merged node that carries a boundary kind, keeping its own number; the merged
// slot is freed and every element and edge reference to it moves to the kept node. The node boundary
// kinds are reconciled with the edges when such a kept node absorbed a node. 1, or 0 after "Not enough
// memory available." (owned by `owner`, the view when null) with the tables unchanged.
int DeleteDuplicateNodes(vh::Window* owner);

}  // namespace vh::definecore
