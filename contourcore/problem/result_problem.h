#pragma once
// The one problem a CONTOUR program shows: its result tables, the steps chosen for viewing and what the
// shell needs to know of them. The
// drawing's sketch objects, texts, pictures and custom strings are the framework's; the contours are
// g_contours; the view, label, vector and graph settings are g_resultSettings.
#include <cstdint>
#include <string>
#include <vector>

#include "contourcore/problem/edge_record.h"
#include "contourcore/problem/loaded_step_record.h"
#include "contourcore/problem/result_records.h"
#include "contourcore/problem/stored_labels.h"
#include "framework/document/drawing_document.h"

namespace vh::contourcore {

// Analysis codes of the data file.
constexpr std::int32_t kAnalysisSteadyState = 710;
constexpr std::int32_t kAnalysisTransient = 711;
constexpr std::int32_t kViewTwoDimensional = 713;
constexpr std::int32_t kViewAxisymmetric = 714;
constexpr std::int32_t kViewPlan = 715;

// Step numbers of StepFileRecord: the initial state and the steady state; n for saved step n.
constexpr std::int32_t kStepInitialState = -1;
constexpr std::int32_t kStepSteadyState = 0;
// The reference step of a product that shows its steps relative to one: none chosen.
constexpr std::int32_t kNoReferenceStep = -2;

// As many as the transport display derives at a node, the most of any product.
constexpr int kNodeValueSlots = 22;

// The per-node results of the loaded step beside the node table; what each slot holds is the product's.
struct ResultNodeValues {
    float values[kNodeValueSlots] = {};
};

// A row of the data file's time-step table.
struct TimeStepRecord {
    float increment = 0;
    float elapsedTime = 0;
    std::int32_t save = 0;  // 1 when the solver saves the step's results
};

// One step chosen in the Time Increments dialog, in the order chosen.
struct StepFileRecord {
    std::string resultPath;
    float elapsedTime = 0;
    std::int32_t stepNumber = kStepSteadyState;
};

struct FluxSegment {
    float ends[4] = {};       // x1, y1, x2, y2
    float labelAt[2] = {};    // x, y of the label
    float savedEnds[4] = {};  // a second copy of the ends
    std::int32_t labelShown = 0;
    float labelBox[4] = {};  // x min, y min, x max, y max (world) of the label as last drawn
};

struct FluxSectionRecord {
    std::int32_t number = 0;
    float totalFlux = 0;  // of the loaded step
    std::vector<FluxSegment> segments;
};

struct FlowPathRecord {
    std::int32_t number = 0;  // the slot's number (from 1) while in use; 0 a free slot
    float startX = 0;         // the clicked point, traced again when the problem opens
    float startY = 0;
    std::vector<float> points;  // x, y pairs of the traced path, upstream end first; empty until traced
    // Per segment (points k to k + 1): the element it runs through (0 none) and whether it is drawn (1),
    // 0 where Element Regions hides the element.
    std::vector<std::int32_t> segmentElements;
    std::vector<std::uint8_t> segmentShown;
};

// The file-name pieces of the product's string table.
struct ResultFileNames {
    std::string contourDrawingExtension;  // ".wn3"
    std::string resultStems[4];           // nodal, vectors, fluxes, material properties: ".h" ".v" ".f" ".m"
};

struct ResultProblem {
    vh::framework::DrawingDocument document;  // its modified flag is the drawing-modified flag
    std::vector<ResultNode> nodes;
    std::vector<ResultNodeValues> nodeValues;
    std::vector<ResultElement> elements;
    std::vector<ResultMaterial> materials;
    std::vector<StepFileRecord> steps;
    std::vector<TimeStepRecord> timeSteps;  // the analysis's table, read when steps are chosen
    std::vector<FluxSectionRecord> fluxSections;
    std::vector<FlowPathRecord> flowPaths;
    std::vector<EdgeRecord> edges;  // the element sides with their edge boundaries
    // The areas of the elements' integration points, slot for slot with the elements.
    std::vector<IntegrationRegionOutline> regionOutlines;
    std::vector<ElementHighlightRecord> regionHighlights;
    StoredLabels storedLabels;
    float poleX = 0;  // of the infinite elements
    float poleY = 0;

    std::int32_t analysisCode = kAnalysisSteadyState;
    std::int32_t analysisView = kViewTwoDimensional;
    std::int32_t infiniteElementCount = 0;
    float unitWeightOfWater = 0;  // the ANALYSIS line's third value: in a thermal problem its latent heat
    std::int32_t vectorsAvailable = 0;  // the single selected step's vector file was read
    std::int32_t fluxesAvailable = 0;   // the single selected step's flux file was read
    std::int32_t loadedStep = -1;       // index into steps of the step whose results are loaded; -1 none
    std::int32_t stepFilesRead = 0;     // the kinds of the loaded step's files that were read (product bits)
    std::int32_t gaussBlockFirst = -1;  // the elements whose integration-point values are held
    std::int32_t gaussBlockLast = -1;
    // The step every chosen step is shown relative to (kStepInitialState or a step number), for a product
    // whose Time Increments dialog offers one; kNoReferenceStep otherwise.
    std::int32_t referenceStep = kNoReferenceStep;

    // The shell's flags: a load is under way (the view's focus starts no new-results check); the results
    // are watched for a new solver run; the last Time Increments dialog chose the one step it could offer
    // without being shown (choosing again has no point until the problem is opened anew).
    std::int32_t openInProgress = 0;
    std::int32_t watchResults = 0;
    std::int32_t singleStepChosenByItself = 0;

    ResultFileNames fileNames;
    LoadedStepRecord loadedStepRecord;  // what the last step load read; see loaded_step_reuse.h
};

extern ResultProblem g_resultProblem;

// Makes the project labels show the fields below.
void InstallResultProjectFields();

// Project-label fields 1 to 7: the five of every program, then the analysis type and view. 0 past them.
int GetResultProjectField(int n, std::string& caption, std::string& value, int& captionId);

// Whether a data file is open (a problem is named).
bool HasResultDataFile();

}  // namespace vh::contourcore
