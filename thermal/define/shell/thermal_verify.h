#pragma once
// Tools / Verify/Sort of the thermal problem: the shared mesh checks with the thermal material checks
// and the q-node reconciliation, in the order the log shows them.
namespace vh::definecore {
class VerifyLog;
}  // namespace vh::definecore

namespace vh::thermal {

// Passes when some used element has a material with a conductivity function; otherwise one error naming
// the element slot count. 0 only when Stop was pressed.
int CheckNotAllNullElements(vh::definecore::VerifyLog& log);
// The first used element (material 0 passed over) whose material has no unfrozen water content function
// is one error. 0 only when Stop was pressed.
int CheckUnfrozenWaterContentFunctions(vh::definecore::VerifyLog& log);

// The whole chain with its summary line. 1 when every check ran to its end (errors are counted, not
// returned); 0 when Stop ended it.
int VerifyThermalProblem(vh::definecore::VerifyLog& log);

}  // namespace vh::thermal
