#pragma once
// The string-table ids of the thermal solver's messages.

namespace vh::thermal {

constexpr int kMsgCannotOpenDataFile = 1020;      // "Cannot open Data file."
constexpr int kMsgEdgeFluxFailed = 1028;          // "Cannot compute Applied Heat Flux for q Boundary."
constexpr int kMsgSteadyBoundaryFunction = 1029;  // "Steady-state analysis cannot have boundary function."
constexpr int kMsgElementsNotInSequence = 1051;   // "Element numbers not in sequence. ..."
constexpr int kMsgAllElementsNull = 1052;         // "All elements are NULL elements. ..."
constexpr int kMsgMissingLine = 1053;             // "Missing line in data file. ..."
constexpr int kMsgIncompatibleVersion = 1054;     // "Data file not compatible with present version. ..."
// The result files: each kind cannot be created, cannot be closed; a line of any of them cannot be written.
constexpr int kMsgCannotOpenTemperatureFile = 1021;  // "Cannot open Temp file."
constexpr int kMsgCannotOpenGradientFile = 1022;     // "Cannot open Velocity file."
constexpr int kMsgCannotOpenMaterialFile = 1023;     // "Cannot open Material Property file."
constexpr int kMsgCannotOpenHeatFluxFile = 1026;     // "Cannot open Heat Flux file."
constexpr int kMsgCannotCloseTemperatureFile = 1035;
constexpr int kMsgCannotCloseGradientFile = 1036;
constexpr int kMsgCannotCloseMaterialFile = 1037;
constexpr int kMsgCannotCloseHeatFluxFile = 1039;
constexpr int kMsgCannotWriteToBuffer = 1193;     // "Cannot write to buffer."
constexpr int kMsgCannotOpenInitialFile = 1024;   // "Cannot open Initial Condition file."
constexpr int kMsgCannotReadMaterialFile = 1151;  // "Cannot read Material Property file, check line:\n"
constexpr int kMsgCannotReadInitialFile = 1152;   // "Cannot read Initial Condition file, check line:\n"
constexpr int kMsgInvalidDataFileName = 1074;     // "Invalid Data File Name."
constexpr int kMsgFileDoesNotExist = 1075;        // "File does not exist."
constexpr int kMsgErrorCreatingInitialFiles = 1082;
constexpr int kMsgInitialMeshMismatch = 1137;  // "Initial Conditions mesh is not the same as ..."
constexpr int kStrDeletingOldOutputs = 1084;   // "Deleting old output files..."
// "An old output file cannot be deleted; the run would leave it beside the new results:\n" and its name.
constexpr int kMsgCannotDeleteOldOutput = 4045;
constexpr int kMsgDefaultInitialFilesMissing = 4005;
constexpr int kMsgCannotAccessMemory = 1130;  // "Cannot access memory."
constexpr int kMsgNodesNotInSequence = 1133;  // "Node numbers not in sequence. ..."
constexpr int kMsgInsufficientMemory = 1138;  // "Insufficient available memory."
constexpr int kMsgCannotReadLine = 1150;      // "Cannot read Data file, check line:\n" and the line
constexpr int kMsgNoUnfrozenFunction = 1156;  // "Active element with no Vol. Water Content Function. ..."
constexpr int kMsgFunctionInvalid = 1173;     // a function whose curve cannot be fitted
// An element turned inside out: the element's number goes between the message's text and its second part
// (1195 or 1197, the next id).
constexpr int kMsgFiniteElementArea = 1194;    // "Area of finite element #"
constexpr int kMsgInfiniteElementArea = 1196;  // "Area of infinite element #"

}  // namespace vh::thermal
