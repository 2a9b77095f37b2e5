#pragma once
// The seepage problem's verification: the shared checks of Verify/Sort in the seepage program's order,
// with the seepage checks of materials and unit-flux nodes among them.

namespace vh::definecore {
class VerifyLog;
}

namespace vh::seepage {

// Runs the steps, each announced by its caption; one that is stopped ends the chain, and the summary
// of the errors found closes the log in any case. 1 when every step ran, 0 when one was stopped.
int VerifyProblem(vh::definecore::VerifyLog& log);

// 1 when some element in use has a material with a conductivity function; otherwise an error naming
// all the element slots, and the result of the pump.
int VerifyNotAllNullElements(vh::definecore::VerifyLog& log);

// The first element in use whose material names no water-content function is an error; the later
// ones are not examined. 1 to go on, 0 when stopped.
int VerifyWaterContentFunctions(vh::definecore::VerifyLog& log);

// A segment of an initial water-table line running back against the line's first segment is an error.
int VerifyWaterTable(vh::definecore::VerifyLog& log);

}  // namespace vh::seepage
