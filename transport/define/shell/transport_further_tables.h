#pragma once
// The particles as objects of Modify Objects: selected by a click or a rectangle, moved, scaled and
// deleted with the drawing's other objects, copied for its undo, and located again in the mesh when a
// move or a scale puts them elsewhere.
#include "definecore/problem/further_object_tables.h"

namespace vh::transport {

vh::definecore::FurtherObjectTables TransportFurtherTables();

}  // namespace vh::transport
