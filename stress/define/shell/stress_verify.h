#pragma once
// Tools / Verify/Sort of the stress problem: the shared mesh checks with the stress checks of its
// materials, fill and excavation, active elements and structural elements, in the order the log shows
// them.
namespace vh::definecore {
class VerifyLog;
}  // namespace vh::definecore

namespace vh::stress {

// The whole chain with its summary line. 1 when every check ran to its end (errors are counted, not
// returned); 0 when Stop ended it.
int VerifyStressProblem(vh::definecore::VerifyLog& log);

}  // namespace vh::stress
