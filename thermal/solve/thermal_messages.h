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
constexpr int kMsgCannotAccessMemory = 1130;      // "Cannot access memory."
constexpr int kMsgNodesNotInSequence = 1133;      // "Node numbers not in sequence. ..."
constexpr int kMsgInsufficientMemory = 1138;      // "Insufficient available memory."
constexpr int kMsgCannotReadLine = 1150;          // "Cannot read Data file, check line:\n" and the line
constexpr int kMsgNoUnfrozenFunction = 1156;      // "Active element with no Vol. Water Content Function. ..."
constexpr int kMsgFunctionInvalid = 1173;         // a function whose curve cannot be fitted
// An element turned inside out: the message carries the element's number, which the program shows between
// the message's text and its second part (1195 or 1197).
constexpr int kMsgFiniteElementArea = 1194;    // "Area of finite element #"
constexpr int kMsgInfiniteElementArea = 1196;  // "Area of infinite element #"

}  // namespace vh::thermal
