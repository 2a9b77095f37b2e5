#pragma once
// The one problem a CONTOUR program shows: its result tables, the steps chosen for viewing and what the
// shell needs to know of them. The
// drawing's sketch objects, texts, pictures and custom strings are the framework's; the contours are
// g_contours; the view, label, vector and graph settings are g_resultSettings.
#include <cstdint>
#include <string>
#include <vector>

#include "contourcore/problem/result_records.h"
#include "framework/document/drawing_document.h"
#include "framework/document/layer_part.h"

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

// One step chosen in the Time Increments dialog, in the order chosen.
struct StepFileRecord {
    std::string resultPath;
    float elapsedTime = 0;
    std::int32_t stepNumber = kStepSteadyState;
};

// The file-name pieces of the product's string table.
struct ResultFileNames {
    std::string contourDrawingExtension;  // ".wn3"
    std::string resultStems[4];           // nodal, vectors, fluxes, material properties: ".h" ".v" ".f" ".m"
};

struct ResultProblem {
    vh::framework::DrawingDocument document;  // its modified flag is the drawing-modified flag
    std::vector<ResultNode> nodes;
    std::vector<ResultElement> elements;
    std::vector<ResultMaterial> materials;
    std::vector<StepFileRecord> steps;

    std::int32_t analysisCode = kAnalysisSteadyState;
    std::int32_t analysisView = kViewTwoDimensional;
    float unitWeightOfWater = 0;  // the ANALYSIS line's third value: in a thermal problem its latent heat
    std::int32_t vectorsAvailable = 0;  // the single selected step's vector file was read
    std::int32_t fluxesAvailable = 0;   // the single selected step's flux file was read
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
    // The field layer's tables (contourcore/fieldtables/result_field_tables.h): the node values, time
    // steps, flux sections, flow paths and what the loaded step left; none in a program without node fields.
    vh::framework::LayerPart field;
};

extern ResultProblem g_resultProblem;

// Makes the project labels show the fields below.
void InstallResultProjectFields();

// Project-label fields 1 to 7: the five of every program, then the analysis type and view. 0 past them.
int GetResultProjectField(int n, std::string& caption, std::string& value, int& captionId);

// Whether a data file is open (a problem is named).
bool HasResultDataFile();

}  // namespace vh::contourcore
