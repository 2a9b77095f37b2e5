#pragma once
// Kaldor CONTOUR's answers to the shared CONTOUR shell: its contour and graph quantity lists, its
// information rows, its help-topic differences, and the router, states and analysis pane of the shared
// shell. Its view toggles, vectors and flow-path slots are the field programs' own.
#include "contourcore/fieldshell/node_field_traits.h"
#include "contourcore/results/gauss_point_block.h"
#include "thermal/contour/thermal_problem_loader.h"

namespace vh::thermal {

// Contour quantities (strings 320-329) and graph quantities (380-391).
constexpr int kThermalContourQuantityCount = 10;
constexpr int kThermalGraphQuantityCount = 12;

class ThermalContourTraits : public vh::contourcore::NodeFieldProductTraits {
  public:
    int EngineeringUnitsOfProblem(const vh::contourcore::ResultProblem& problem) const override;
    int ContourQuantityCount() const override;
    int GraphQuantityCount() const override;
    vh::contourcore::ResultProblemLoader* ProblemLoader() override;

    std::string HelpFolderName() const override;

    int ComputeContourNodeValues(float& min, float& max) override;
    bool IsLogContourQuantity(int index) const override;

    std::span<const vh::contourcore::GraphQuantitySource> GraphQuantities() const override;
    int LoadGraphStep(int step, int files) override;

    int ReadTimeIncrementList(const std::string& dataPath,
                              vh::contourcore::AnalysisTimeTable& table) override;

    std::vector<std::string> NodeInformationRows(int node) override;
    int LoadInformationPointValues(int element) override;
    std::vector<std::string> ElementInformationRows(int element, int point) override;

  private:
    ThermalProblemLoader loader_;
    // The integration-point values View Information lists, of the elements about the last one asked for;
    // they belong to the problem while its block bounds (gaussBlockFirst, gaussBlockLast) name them.
    vh::contourcore::GaussPointBlock informationBlock_;
};

// The View Preferences bar of Kaldor CONTOUR, slot by slot (0 a separator).
extern const int kThermalViewPreferencesBar[19];

}  // namespace vh::thermal
