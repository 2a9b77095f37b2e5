#pragma once
// The string-table ids of the stress solver's messages.

namespace vh::stress {

constexpr int kMsgCannotOpenDataFile = 2028;     // "Cannot open data (.stv) file specified."
constexpr int kMsgElementsNotInSequence = 2055;  // "Element numbers are not in sequence. ..."
constexpr int kMsgPressureEdgeUndefined = 2064;  // "A pressure boundary has not been defined properly. ..."
constexpr int kMsgInvalidModel = 2065;           // "You have assigned an invalid model number to a material."
constexpr int kMsgModulusNotPositive = 2068;     // "E-modulus is <= 0 in Material #" and the number
constexpr int kMsgSlopeNotPositive = 2069;  // "Slope of consolidation or swelling line is <= 0 in Material #"
constexpr int kMsgKappaNotBelowLambda = 2180;  // "Kappa must be smaller than Lambda ..., Material #"
constexpr int kMsgInvalidAFunctionFit = 2009;  // "Unable to fit spline curve to A-Parameter function."
constexpr int kMsgInvalidBFunction = 2013;     // "Invalid B function number."
constexpr int kMsgInvalidBoundaryFunctionFit =
    2016;                                      // "Unable to fit spline curve to boundary condition function."
constexpr int kMsgInvalidBFunctionFit = 2017;  // "Unable to fit spline curve to B-Parameter function."
constexpr int kMsgNoDataPoints = 2072;  // " does not have any data points", after the kind and the number
constexpr int kMsgInvalidWaterContentFit = 2609;     // "Unable to fit spline curve to Soil-Water ..."
constexpr int kMsgInvalidHFunctionFit = 2612;        // "Unable to fit spline curve to H-Modulus function."
constexpr int kMsgFunctionNumberNotPositive = 2616;  // "Function number is 0 or negative."
constexpr int kMsgUnknownUnitSystem = 2070;          // "... cannot recognize the unit system ..." (value)
constexpr int kMsgBeamNodesInvalid = 2073;           // "Beam element is defined with invalid nodes."
constexpr int kMsgBeamElementsUndefined = 2074;      // "The solid elements adjacent to a beam element ..."
constexpr int kMsgInvalidProblemType = 2168;         // "Invalid problem type specified. ..."
constexpr int kMsgNotStressDataFile =
    2208;  // "This input data file does not begin with a correct keyword ..."
constexpr int kMsgNodesNotInSequence = 2206;  // "Node numbers are not in sequence. ..."
// The progress list's line of where the initial pore pressures come from.
constexpr int kMsgInitialPwpFromFile = 2158;  // "Getting initial PWP from initial PWP file specified in ..."
constexpr int kMsgInitialPwpFromHeads =
    2159;  // "Getting initial PWP from initial head file specified in ..."
constexpr int kMsgInitialPwpFromWaterTable = 2302;  // "Getting initial PWP from water table specified in ..."
constexpr int kMsgOneTimeStepOnly = 2214;           // "Only 1 time step is allowed for this analysis type."
constexpr int kMsgNoTimeStep = 2216;  // "No time step is defined: this analysis type needs at least 1. ..."
constexpr int kMsgSeepageLinkLost = 2062;  // "Strova SOLVE cannot find Wendal SOLVE - cannot establish ..."
constexpr int kMsgSeepageFailed = 2067;    // "The Consolidation analysis has been stopped by an error ..."
constexpr int kMsgInsufficientMemory = 2215;  // "Insufficient memory available."
constexpr int kMsgReadError = 2246;  // "Error in reading input file at or after the line:\r" and the line
constexpr int kMsgIncompatibleVersion = 2320;      // "Data file not compatible with current version. ..."
constexpr int kMsgInvalidNodeBoundaryType = 2519;  // "You have specified an invalid boundary type at a node."
constexpr int kMsgInvalidPressureType =
    2520;  // "You have specified an invalid boundary type at a pressure edge."
constexpr int kMsgBeamNodesNotFound = 2523;  // "Cannot find nodes used to define a structural element."

// The run's files: the convergence file, the result files of a step and the initial-state set.
constexpr int kMsgCannotOpenConvergenceFile = 2023;     // "Cannot open convergence (.cns) file specified."
constexpr int kMsgCloseFileError = 2043;                // "Close file error."
constexpr int kMsgCannotWriteToBuffer = 2314;           // "Cannot write to buffer."
constexpr int kMsgCannotReadConvergenceFile = 2251;     // "Error in reading convergence (.cns) file.\r"
constexpr int kMsgCannotOpenDisplacementFile = 2024;    // "Cannot open displacement file specified."
constexpr int kMsgCannotOpenStressFile = 2031;          // "Cannot open stress file specified."
constexpr int kMsgCannotOpenStrainFile = 2030;          // "Cannot open strain file specified."
constexpr int kMsgCannotOpenPorePressureFile = 2025;    // "Cannot open PWP file specified."
constexpr int kMsgCannotOpenStateFile = 2029;           // "Cannot open state file specified."
constexpr int kMsgCloseDisplacementFileError = 2044;    // "Close file error."
constexpr int kMsgCloseResultFileError = 2042;          // "Close file error."
constexpr int kMsgErrorWritingDisplacementFile = 2231;  // "Error when writing displacement file."
constexpr int kMsgErrorWritingStressFile = 2232;        // "Error when writing stress file."
constexpr int kMsgErrorWritingStrainFile = 2233;        // "Error when writing strain file."
constexpr int kMsgErrorWritingPorePressureFile = 2234;  // "Error when writing pore-water pressure file."
constexpr int kMsgErrorWritingStateFile = 2235;         // "Errow when writing state file."
constexpr int kStrDeletingOldOutputs = 2611;            // "Deleting old output files..."
constexpr int kMsgNoLoadApplied =
    2209;  // "Neither force nor displacement has been applied in this analysis!"
constexpr int kMsgNoActiveSolidElements = 2075;  // "There is no active solid elements in your analysis."
constexpr int kMsgInvalidDataFileName = 2802;    // "Invalid Data File Name."
// "Solution is divergent!\nStep Number: ", then the step, "     Iteration: " and the iteration (caption
// "ERROR").
constexpr int kMsgSolutionDivergent = 2801;
// "An old output file cannot be deleted; the run would leave it beside the new results:\n", then the
// file's name.
constexpr int kMsgCannotDeleteOldOutput = 2803;

}  // namespace vh::stress
