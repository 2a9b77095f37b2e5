#pragma once
// Tools / Verify of the transport problem: the qm nodes brought in line with their sides, flux sections
// through nodes, particles outside the mesh, the pairs of Exit Review nodes and materials without
// dispersivity, in the order the log shows them, and the summary line.
namespace vh::definecore {
class VerifyLog;
}  // namespace vh::definecore

namespace vh::transport {

// Each particle in use that no element holds is one error.
int CheckParticlesInsideMesh(vh::definecore::VerifyLog& log);
// Exit Review nodes come in pairs on external edges of active elements without mid-side nodes, both of
// one review, one pair to an element; each fault is one error.
int CheckExitReviewPairs(vh::definecore::VerifyLog& log);
// Each active material in use with a longitudinal or transverse dispersivity of 0 is one error.
int CheckMaterialDispersivities(vh::definecore::VerifyLog& log);

// The whole chain with its summary line. 1 when every check ran to its end (errors are counted, not
// returned); 0 when Stop ended it.
int VerifyTransportProblem(vh::definecore::VerifyLog& log);

}  // namespace vh::transport
