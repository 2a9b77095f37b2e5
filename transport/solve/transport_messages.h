#pragma once
// The string-table ids of the transport solver's messages.

namespace vh::transport {

constexpr int kMsgCannotOpenConvergenceFile = 423;   // "Cannot open Convergence (.cnc) file."
constexpr int kMsgCannotCloseConvergenceFile = 443;  // "Cannot close Convergence (.cnc) file."
constexpr int kMsgAppliedFluxFailed = 467;           // "Cannot compute Applied Flux for q Boundary."
constexpr int kMsgNoMemory = 550;                    // "Not enough memory available."
constexpr int kMsgCannotWriteToBuffer = 564;         // "Cannot write to buffer."
constexpr int kMsgZeroNorm = 565;      // "Norm of Concentration Vector is zero; cannot compute % difference"
constexpr int kMsgZeroDiagonal = 569;  // " Zero on diagonal of matrix"
// An element turned inside out: the element's number goes between the two parts of the message.
constexpr int kMsgFiniteElementArea = 581;      // "Area of element #"
constexpr int kMsgInfiniteElementArea = 583;    // "Area of infinite element #"
constexpr int kMsgZeroWaterContent = 607;       // "Zero Volumetric Water Content.\nVerify data with ..."
constexpr int kMsgFunctionWithoutPoints = 608;  // "Number of function data points is zero."
constexpr int kMsgEdgeInformation = 638;        // "Error in generating edge information"
constexpr int kMsgZeroContributingArea = 1018;  // "Zero contributing area.  " and the node
constexpr int kMsgFunctionInvalid = 1173;       // a function whose curve cannot be fitted

}  // namespace vh::transport
