#pragma once
// Merging nodes that coincide within the picking tolerances.

namespace vh {
class Window;
}

namespace vh::definecore {

// Each used node, in slot order, absorbs every later used node within both tolerances of it, wherever
// the sort put that node. A kept node that carries no unit-flux kind (or any node in plan view) takes the
// record of a merged node that carries a boundary kind, keeping its own number; the merged slot is freed
// and every element and edge reference to it moves to the kept node. The node boundary kinds are
// reconciled with the edges when such a kept node absorbed a node. 1, or 0 after "Not enough memory
// available." (owned by `owner`, the view when null), with the merges made until then standing.
int DeleteDuplicateNodes(vh::Window* owner);

}  // namespace vh::definecore
