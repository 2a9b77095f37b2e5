#pragma once
// Strova CONTOUR's answers to the shared CONTOUR shell: its 31 contour quantities, its readers and the
// integration-point values of View Information, over the field programs' router, states and drawing.
#include <string>
#include <vector>

#include "contourcore/fieldshell/node_field_traits.h"
#include "contourcore/results/gauss_point_block.h"
#include "stress/contour/stress_problem_loader.h"

namespace vh::stress {

// The stress display's view flags beyond the field programs' (the displacement is their vectors' flag).
enum StressViewFlag : int {
    kStressViewDisplacementShading = vh::contourcore::kResultViewFlagCount + 1,
    kStressViewYieldShading,
    kStressViewBodyLoad,
    kStressViewFillSteps,
    kStressViewStructural,
};
constexpr int kStressViewFlagCount = kStressViewStructural;

class StressContourTraits : public vh::contourcore::NodeFieldProductTraits {
  public:
    int ContourQuantityCount() const override;
    int GraphQuantityCount() const override;
    // The graph quantities' names at 700 to 738, their short names at 740 to 778; the six versus choices
    // beyond the shared four at 414 to 419.
    vh::contourcore::ResultQuantityNames QuantityNames() const override { return {320, 700, 740, 10}; }
    vh::contourcore::ResultProblemLoader* ProblemLoader() override;
    std::string HelpFolderName() const override;
    std::vector<std::string> NewRunFiles(const std::string& convergenceFile) const override;

    int ComputeContourNodeValues(float& min, float& max) override;
    std::span<const vh::contourcore::GraphQuantitySource> GraphQuantities() const override;
    int LoadGraphStep(int step, int files) override;
    bool AcceptGraphQuantity(vh::Window* owner) override;
    int BuildGraphAlongNodes(vh::Window* owner) override;
    int BuildGraphVsTime(vh::Window* owner) override;
    std::string GraphQuantityTitle(bool shortName) const override;
    void GraphDialogOpened(vh::Dialog& dialog) override;
    bool GraphDialogCommand(vh::Dialog& dialog, int id, unsigned code) override;
    void GraphDialogClosing(vh::Dialog& dialog) override;
    void ResetProductProblem() override;
    // The deformed mesh, the conditions' and pressures' arrows and the members in the drawing's extents.
    void CollectProductObjectsExtents(float box[4]) override;
    bool IsLogContourQuantity(int index) const override;

    vh::contourcore::TimeIncrementKinds OfferedTimeIncrementKinds() override;
    int ReadTimeIncrementList(const std::string& dataPath,
                              vh::contourcore::AnalysisTimeTable& table) override;

    std::vector<std::string> NodeInformationRows(int node) override;
    int LoadInformationPointValues(int element) override;
    std::vector<std::string> ElementInformationRows(int element, int point) override;

    std::span<const vh::contourcore::ResultViewToggle> ViewToggles() const override;
    int ViewFlagCount() const override;
    vh::contourcore::ResultDrawingViewFlags DrawingFileViewFlags() const override;
    void ResetViewFlags(const std::int32_t* before, std::int32_t* flags) const override;
    std::unique_ptr<vh::contourcore::ResultDrawingSections> DrawingSections() override;

    bool RouteViewCommand(int commandId) override;
    bool GetCommandState(int commandId, bool& enabled, bool& checked) const override;
    void RegisterProductModeTools() override;
    int GetCommandHelpContext(int commandId) const override;
    vh::LRESULT PreferencesDialogMessage(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam,
                                         vh::LPARAM lParam) override;
    void ApplyPreferences(vh::Dialog& dialog) override;
    // Scripts and help name the About box by this program's own number.
    int AboutDialogId() const override { return 2029; }

    // The displacement colours under the field programs' drawing.
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override;
    // The displacement in place of the field programs' element vectors.
    void DrawElementVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) override;

    StressResultTables& Tables() { return loader_.Tables(); }

  private:
    StressProblemLoader loader_;
    vh::contourcore::GaussPointBlock informationBlock_;
};

}  // namespace vh::stress
