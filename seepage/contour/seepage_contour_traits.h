#pragma once
// The seepage CONTOUR program's answers to the shared CONTOUR shell: its contour and graph quantity
// lists, its View Preferences numbering, its help-topic differences, and the router, states and analysis
// pane of the shared shell.
#include "contourcore/fieldshell/node_field_traits.h"
#include "contourcore/results/gauss_point_block.h"

namespace vh::seepage {

// Contour quantities (strings 320-331) and graph quantities (380-393).
constexpr int kSeepageContourQuantityCount = 12;
constexpr int kSeepageGraphQuantityCount = 14;

class SeepageContourTraits : public vh::contourcore::NodeFieldProductTraits {
  public:
    int ContourQuantityCount() const override;
    int GraphQuantityCount() const override;
    std::span<const vh::contourcore::ResultViewToggle> ViewToggles() const override;
    vh::contourcore::ResultProblemLoader* ProblemLoader() override;

    int GetToolBarHelpContext(int id) const override;
    std::string HelpFolderName() const override;

    int ComputeContourNodeValues(float& min, float& max) override;
    bool IsLogContourQuantity(int index) const override;
    void DrawElementVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) override;
    vh::contourcore::FlowPathSlots FlowPathValueSlots() const override;

    std::span<const vh::contourcore::GraphQuantitySource> GraphQuantities() const override;
    int LoadGraphStep(int step, int files) override;

    int ReadTimeIncrementList(const std::string& dataPath,
                              vh::contourcore::AnalysisTimeTable& table) override;

    std::vector<std::string> NodeInformationRows(int node) override;
    int LoadInformationPointValues(int element) override;
    std::vector<std::string> ElementInformationRows(int element, int point) override;

  private:
    // The integration-point values View Information lists, of the elements about the last one asked for;
    // they belong to the problem while its block bounds (gaussBlockFirst, gaussBlockLast) name them.
    vh::contourcore::GaussPointBlock informationBlock_;
};

// The View Preferences bar of the seepage CONTOUR program, slot by slot (0 a separator).
extern const int kSeepageViewPreferencesBar[19];

}  // namespace vh::seepage
