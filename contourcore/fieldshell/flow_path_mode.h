#pragma once
// Draw / Flow Paths: the mouse mode in which a click traces a path or deletes the one under the pointer
// and a dragged rectangle deletes the paths inside it.
namespace vh::contourcore {

// The mode's tool, and the tracing of the stored paths when a problem opens.
void RegisterFlowPathTool();

// The Flow Paths command: the mode toggled, the flow paths shown.
void FlowPathsCommand();

}  // namespace vh::contourcore
