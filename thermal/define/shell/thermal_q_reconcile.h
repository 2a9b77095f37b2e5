#pragma once
// Outside a plan view a unit flux q lies on element sides, and the nodes of such a side carry type q only
// to show it. After sides, elements, functions or nodes change, the node types are brought back in line.

namespace vh::thermal {

// A q node loses its q when the first side in the side list that ends at it carries no boundary (a q
// node that ends no side keeps it); then every end node and mid-side node of a boundary side takes q
// with no value or functions. Changed nodes are repainted. 1 (at once in a plan view), or 0 after "Not
// enough memory available.".
int ReconcileThermalQBoundaryNodes();

}  // namespace vh::thermal
