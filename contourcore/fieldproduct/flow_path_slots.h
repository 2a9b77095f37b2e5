#pragma once

namespace vh::contourcore {

// The node-value slots the flow paths read: the velocity's x and y components, and the value that is
// exactly 0 at both ends of a side of a no-flow boundary. The field programs' numbering unless the
// product numbers its own.
struct FlowPathSlots {
    int vx = 4;
    int vy = 5;
    int noFlow = 1;
};

}  // namespace vh::contourcore
