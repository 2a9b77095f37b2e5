#pragma once
// One slope problem as the DEFINE program holds it: the tables, the single definitions of the slip-surface
// search and the analysis settings. Every routine is given the problem it works on, so two problems can be
// held side by side (a test, an import read beside the open problem). The drawing's sketch objects, texts
// and pictures are the shared drawing's, not the problem's.
#include <array>
#include <cstdint>
#include <string>

#include "framework/document/problem_table.h"
#include "slope/files/slope_options.h"
#include "slope/files/slope_records.h"

namespace vh::slope {

using vh::framework::ProblemTable;

// The most records of each table: what the program's dialogs and drawing modes allow, and what a file may
// claim before a count becomes the size of a table.
constexpr int kMaxSlopePoints = 1000;
constexpr int kMaxSoils = 50;  // soils and the soil lines that bound them
constexpr int kMaxStrengthFunctions = vh::framework::kMaxByteCountedSlots;
constexpr int kMaxSlopeListRecords = 1000;  // slip surfaces, contours, pressure lines, anchors
constexpr int kMaxMeshRecords = 1 << 22;    // nodes and elements of an imported mesh

constexpr int kSideFunctionPointCount = 9;
constexpr int kLambdaValueCount = 6;
constexpr int kPoreDeviationCount = 6;  // by pore-pressure option 1291 to 1296
constexpr int kDescriptionMaxChars = 79;
// The date and time lines are padded to 95 characters behind their leading blank, and read back by a
// reader of 94: of a longer stamp only the first 93 characters come back, so no more are kept.
constexpr int kSavedStampMaxChars = 93;

struct SlopeProblemSettings {
    AnalysisMethod method = AnalysisMethod::Bishop;
    PorePressureOption poreOption = PorePressureOption::PiezometricLines;
    SlipSurfaceOption slipOption = SlipSurfaceOption::GridAndRadius;
    SideFunctionOption sideFunction = SideFunctionOption::Constant;
    std::array<std::array<float, 2>, kSideFunctionPointCount> sidePoints{};
    std::array<float, kLambdaValueCount> lambda{};
    std::int32_t slices = 30;
    float tolerance = 0.01f;
    std::int32_t monteCarloTrials = 1000;
    float waterUnitWeight = 0;
    std::int32_t direction = 0;  // 0 left to right, 1 right to left
    std::int32_t probabilistic = 0;
    std::array<float, kPoreDeviationCount> poreDeviations{};
    // Horizontal coefficient, its deviation, vertical coefficient, its deviation.
    std::array<float, 4> seismic{};
    std::string description;
    std::string comments;
    std::string savedDate;
    std::string savedTime;

    friend bool operator==(const SlopeProblemSettings&, const SlopeProblemSettings&) = default;
};

struct SlopeProblem {
    ProblemTable<SlopePointRecord> points{kMaxSlopePoints};
    ProblemTable<LineRecord> lines{kMaxSoils};
    ProblemTable<SlopeSoilRecord> soils{kMaxSoils};
    ProblemTable<StrengthFunctionRecord> shearNormalFunctions{kMaxStrengthFunctions};
    ProblemTable<StrengthFunctionRecord> anisotropicFunctions{kMaxStrengthFunctions};
    ProblemTable<PiezometricLineRecord> piezometricLines{kMaxSoils};
    ProblemTable<SpecifiedSlipSurface> slipSurfaces{kMaxSlopeListRecords};
    ProblemTable<PressureContourRecord> pressureContours{kMaxSlopeListRecords};
    ProblemTable<PressureLineRecord> pressureLines{kMaxSlopeListRecords};
    ProblemTable<AnchorRecord> anchors{kMaxSlopeListRecords};
    ProblemTable<SlopeMeshNode> meshNodes{kMaxMeshRecords};
    ProblemTable<SlopeMeshElement> meshElements{kMaxMeshRecords};

    SlipGridDefinition grid;
    SlipRadiusDefinition radius;
    SlipBlockDefinition leftBlock;
    SlipBlockDefinition rightBlock;
    SlipSurfaceLimits limits;
    std::int32_t axisPoint = 0;
    TensionCrackDefinition tensionCrack;

    SlopeProblemSettings settings;
    bool meshPresent = false;
    bool modified = false;
    std::string dataFilePath;
};

// The unit weight of water in the engineering units (1 m, 2 cm, 3 mm, 4 ft, 5 in): kN/m3, N/cm3, N/mm3,
// pcf, pci. Other codes keep `previous`, or take the metre value when it is 0.
float WaterUnitWeightForUnits(int engineeringUnits, float previous);

// Resets the problem to a new one for the drawing's engineering units (after the drawing's own reset):
// every table empty, the settings and definitions at their defaults, the path empty. The drawing's page,
// view, sketch objects and pictures are reset by the caller. 1, or 0 after "Not enough memory available.".
int NewSlopeProblem(SlopeProblem& problem, int engineeringUnits);

// Whether the two hold the same tables, slip-surface definitions, tension crack and settings, whatever
// their modified flags and paths.
bool SameSlopeProblem(const SlopeProblem& a, const SlopeProblem& b);

// Empties every table and frees its memory. 1.
int FreeSlopeProblemTables(SlopeProblem& problem);

}  // namespace vh::slope
