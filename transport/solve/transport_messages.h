#pragma once
// The string-table ids of the transport solver's messages.

namespace vh::transport {

constexpr int kMsgCannotOpenDataFile = 421;     // "Cannot open MIRREN data (.mrn) file."
constexpr int kMsgCannotOpenSeepageFile = 422;  // "Cannot open WENDAL data (.wnd) file."
constexpr int kMsgDensityOnBothSides = 460;     // "Density-dependent analysis must be specified in both ..."
constexpr int kMsgNodeCountsDiffer = 461;       // "Incompatible mesh - total number of nodes ..."
constexpr int kMsgElementCountsDiffer = 462;    // "Incompatible mesh - total number of elements ..."
constexpr int kMsgViewsDiffer = 463;            // "Problem view must be the same in .MRN and .WND files."
constexpr int kMsgCannotReadLine = 547;         // "Cannot read file.  Line:\n" and the line
constexpr int kMsgEndOfFile = 563;              // "End of the reading file."
constexpr int kMsgNodesNotInSequence = 578;     // "Node numbers not in sequence. ..."
constexpr int kMsgElementsNotInSequence = 579;  // "Element numbers not in sequence. ..."
constexpr int kMsgAllElementsNull = 611;        // "Mesh consists of NULL elements only."
constexpr int kMsgIncompatibleVersion = 612;    // ".MRN data file not compatible with present version. ..."
constexpr int kMsgZeroDispersivity = 632;       // "Zero Dispersivity not allowed. ..."
constexpr int kMsgIncompatibleSeepageVersion =
    634;                               // ".WND data file not compatible with present version. ..."
constexpr int kMsgParticleData = 636;  // "Error in reading particle data. ..."
constexpr int kMsgBackwardTrackingTransient = 637;    // "Backward Tracking not allowed for a transient ..."
constexpr int kMsgCannotOpenVelocityFile = 420;       // "Cannot open Velocity (.v) file."
constexpr int kMsgCannotOpenHeadFile = 431;           // "Cannot open Head (.h) file."
constexpr int kMsgCannotOpenMaterialFile = 432;       // "Cannot open Material Property (.m) file."
constexpr int kMsgCannotReadVelocityFile = 490;       // "Cannot read Velocity (.v) file.  Line:\n"
constexpr int kMsgCannotReadHeadFile = 491;           // "Cannot read Head (.h) file.  Line:\n"
constexpr int kMsgCannotReadMaterialFile = 492;       // "Cannot read Material Property (.m) file.  Line:\n"
constexpr int kMsgCannotOpenConcentrationFile = 424;  // "Cannot open Concentration (.c) file."
constexpr int kMsgCannotReadConcentrationFile = 484;  // "Cannot read Concentration (.c) file.  Line:\n"
constexpr int kMsgConcentrationFileMismatch =
    580;                                   // "Initial Concentration (c) file not compatible with ..."
constexpr int kMsgFileDoesNotExist = 507;  // "File does not exist."
constexpr int kMsgCannotOpenConvergenceFile = 423;   // "Cannot open Convergence (.cnc) file."
constexpr int kMsgCannotCloseConvergenceFile = 443;  // "Cannot close Convergence (.cnc) file."
constexpr int kMsgAppliedFluxFailed = 467;           // "Cannot compute Applied Flux for q Boundary."
constexpr int kMsgNoMemory = 550;                    // "Not enough memory available."
constexpr int kMsgCannotWriteToBuffer = 564;         // "Cannot write to buffer."
constexpr int kMsgZeroNorm = 565;      // "Norm of Concentration Vector is zero; cannot compute % difference"
constexpr int kMsgZeroDiagonal = 569;  // " Zero on diagonal of matrix"
// An element turned inside out: the element's number goes between the two parts of the message, the
// second part's id the next one.
constexpr int kMsgFiniteElementArea = 581;      // "Area of element #"
constexpr int kMsgInfiniteElementArea = 583;    // "Area of infinite element #"
constexpr int kMsgZeroWaterContent = 607;       // "Zero Volumetric Water Content.\nVerify data with ..."
constexpr int kMsgFunctionWithoutPoints = 608;  // "Number of function data points is zero."
constexpr int kMsgEdgeInformation = 638;        // "Error in generating edge information"
constexpr int kMsgZeroContributingArea = 1018;  // "Zero contributing area.  " and the node
constexpr int kMsgFunctionInvalid = 1173;       // a function whose curve cannot be fitted

// The step files' own failures, by kind (the concentration file's open is 424 above).
constexpr int kMsgCannotOpenPecletCourantFile = 2201;   // "Cannot open Peclet and Courant (.n) file."
constexpr int kMsgCannotOpenDispersionFile = 2202;      // "Cannot open Dispersion (.k) file."
constexpr int kMsgCannotOpenMassFile = 2203;            // "Cannot open Mass (.b) file.  Line:\n"
constexpr int kMsgCannotOpenMassFluxFile = 2204;        // "Cannot open Mass Flux (.q) file."
constexpr int kMsgCannotCloseConcentrationFile = 2211;  // "Cannot close Concentration (.c) file."
constexpr int kMsgCannotClosePecletCourantFile = 2212;  // "Cannot close Peclet and Courant (.n) file."
constexpr int kMsgCannotCloseDispersionFile = 2213;     // "Cannot close Dispersion (.k) file."
constexpr int kMsgCannotCloseMassFile = 2214;           // "Cannot close Mass (.b) file."
constexpr int kMsgCannotCloseMassFluxFile = 2215;       // "Cannot close Mass Flux (.q) file."
constexpr int kMsgCannotOpenParticleFile = 429;         // "Cannot open Particle (.p) file."
constexpr int kMsgCannotReadParticleFile = 489;         // "Cannot read Particle (.p) file.  Line:\n"
constexpr int kMsgParticleCountDiffers =
    496;  // "Number of initial particles must be the same as number of ..."
constexpr int kMsgCannotOpenParticlePropertyFile = 2205;   // "Cannot open Particle Property (.a) file."
constexpr int kMsgCannotCloseParticleFile = 2216;          // "Cannot close Particle (.p) file."
constexpr int kMsgCannotCloseParticlePropertyFile = 2217;  // "Cannot close Particle Property (.a) file."

// Particle tracking.
constexpr int kMsgNoParticles = 641;  // "No particles are defined for the particle tracking problem. ..."
constexpr int kStrAllParticlesLeft = 642;  // "All particles have exited the flow system."
// A move that changes neither the particle's place nor its time: "Particle #", its number, then 4048.
constexpr int kMsgParticleStuck = 4047;
constexpr int kStrParticleStuck = 4048;
// A panel line, once a run: a particle where the water stands still stays for the rest of the step.
constexpr int kStrParticleAtRest = 4049;

// Start with saved steps that no longer hold the time table's times: 610, the step to start from, and
// when a later one is possible 616 and that step; 617 ends the sentence.
constexpr int kMsgTimeSequenceChanged = 610;  // "The time sequence has been changed in DEFINE. ..."
constexpr int kStrOrRestartAtStep = 616;      // " or re-start at time step "
constexpr int kStrSentenceEnd = 617;          // " . "

// The density-dependent coupling with the seepage solver.
constexpr int kMsgIncompatibleExchange = 1009;  // "Incompatible memory mapped file size."
constexpr int kStrSkippedIteration = 1019;      // "Skipped iteration."
constexpr int kStrRestartedIterations = 1020;   // "Restarted iterations."
constexpr int kStrAdjustedExitBoundary = 1022;  // "Adjusted exit boundary, continued iterations."
// The partner ended, died or gave up the exchange while the run needed it.
constexpr int kMsgSeepagePartnerEnded = 4051;

constexpr int kMsgInvalidDataFileName = 1074;  // "Invalid Data File Name."
constexpr int kStrDeletingOldOutputs = 1084;   // "Deleting old output files..."
// "An old output file cannot be deleted; the run would leave it beside the new results:\n" and its name.
constexpr int kMsgCannotDeleteOldOutput = 4045;
// A panel line: "This file of the initial step could not be copied: " and the file's name.
constexpr int kStrCompanionNotCopied = 4046;

}  // namespace vh::transport
