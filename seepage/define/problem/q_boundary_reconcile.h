#pragma once
// Outside plan view a unit flux lies on element sides, and the nodes at the ends of such a side carry
// the flux kind (q or q(H=el)) only to show it. After sides, elements or functions change, the node
// kinds are brought back in line with the sides.

namespace vh::seepage {

// A q-kind node at the end of sides keeps its kind when one of its boundary sides matches it, takes the
// other flux kind when none does, and loses its boundary when none of its sides carries one. Then every
// end node and mid-side node of a boundary side that carries no flux kind takes the side's kind. Changed
// nodes are repainted. 1 (at once in plan view), or 0 after "Not enough memory available.".
int ReconcileQBoundaryNodes();

}  // namespace vh::seepage
