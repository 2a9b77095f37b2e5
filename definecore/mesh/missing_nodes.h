#pragma once
// The clean-up after nodes were deleted: elements lose what refers to a node that no longer exists.

namespace vh::definecore {

// An element with a corner that names no node in use (corner 4 may be 0) is deleted and taken off its
// sides; a mid-side reference to a missing node is set to 0. Free element slots at the end are cut off.
// When an element went, the infinite-element count and pole follow. 1, or 0 after "Not enough memory
// available." with the tables unchanged.
int DeleteElementsWithMissingNodes();

}  // namespace vh::definecore
