#pragma once
// The page of a mesh product's problem opened without its drawing: fitted to the mesh.

namespace vh::definecore {

// Page and scale fitted to the used nodes, with the engineering units the unit weight of the product's
// Scale dialog suggests. 1, or 0 when the problem holds no node (nothing fitted).
int FitPageToMeshNodes();

}  // namespace vh::definecore
