#pragma once
// Deleting the selected nodes and elements. Deleted records become free slots in place, so the records
// left keep their numbers; only free slots at a table's end are given back.

namespace vh::definecore {

// Selected nodes go, and the elements that lost a corner with them. Then selected elements go with their
// sides, and every node that only they used; a node that belonged to no element stays. Both tables are
// cut back past their trailing free slots. 1, or 0 when a side could not be taken off the edge list
// (after "Not enough memory available."; what was deleted before stays deleted, nothing is trimmed).
int DeleteSelectedMesh();

}  // namespace vh::definecore
