#pragma once
// The slope CONTOUR program's answers to the shared CONTOUR shell: a product without node fields whose
// problem is the slope result problem, opened by its own sequence; its twenty-one view flags and their
// View Preferences buttons, its Method bar and View Method, its command router and command states (the
// commands of tools still to come stay disabled), its help topics.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "contourcore/product/result_product.h"
#include "slope/contour/draw/slope_draw_items.h"
#include "slope/contour/shell/slope_drawing_sections.h"
#include "slope/contour/slope_result_problem.h"
#include "slope/files/soil_property_label.h"

namespace vh::slope {

// The program's view flags: the drawing file's twenty places and the pictures. The sketch objects, axes
// and pictures have the numbers the shared shell gives them.
enum SlopeResultViewFlag : int {
    kResultLines = 1,
    kResultCentres = 2,
    kResultContours = 3,
    kResultAllFactors = 4,
    kResultMethodPlace = 5,  // the viewed method's place in the method list, not a switch
    kResultSketch = 6,
    kResultAxes = 7,
    kResultPorePressure = 8,
    kResultSurfaceShading = 9,
    kResultSoilColours = 10,
    kResultLineLoads = 11,
    kResultSlices = 12,
    kResultPoints = 13,
    kResultNumbers = 14,
    kResultPressureLines = 15,
    kResultPressureShading = 16,
    kResultPictures = 17,
    kResultCrackLine = 18,
    kResultCrackShading = 19,
    kResultAnchorLoads = 20,
    kResultMesh = 21,
    kSlopeResultViewFlagCount = 21,
};

// Commands of the program's own.
constexpr int kCmdViewMethod = 136;
constexpr int kCmdSlopeImportPicture = 105;
constexpr int kCmdMethodCombo = 2076;
constexpr int kCmdDefaultMethod = 2077;

class SlopeContourTraits final : public vh::contourcore::ResultProductTraits,
                                 public vh::contourcore::ResultProblemOpening {
  public:
    int ViewFlagCount() const override;
    vh::contourcore::ResultDrawingViewFlags DrawingFileViewFlags() const override;
    std::span<const vh::contourcore::ResultViewToggle> ViewToggles() const override;
    void ResetViewFlags(const std::int32_t* before, std::int32_t* flags) const override;
    int ReadOwnDefaultSettings() override;
    int WriteOwnDefaultSettings() override;
    void ResetProductProblem() override;
    std::unique_ptr<vh::contourcore::ResultDrawingSections> DrawingSections() override;

    bool RouteViewCommand(int commandId) override;
    void UpdateToolBarButtons() override;
    bool GetCommandState(int commandId, bool& enabled, bool& checked) const override;
    std::string GetAnalysisPaneText() const override;
    int GetCommandHelpContext(int commandId) const override;
    int GetDialogHelpContext(int helpId) const override;
    int GetToolBarHelpContext(int id) const override;
    std::string HelpFolderName() const override;
    vh::contourcore::PicturePromptIds PicturePrompts() const override;
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override;
    void RegisterProductModeTools() override;
    bool AnyVisibleProductObjects() override;
    void CollectProductObjectsExtents(float box[4]) override;
    vh::framework::ProjectLabelFieldSource ProjectLabelFields() const override;

    vh::contourcore::ResultProblemOpening* ProblemOpening() override { return this; }
    bool OpensProblems() override { return true; }
    int ChooseSteps(vh::contourcore::ResultProblem& problem, bool keepChosen) override;
    int OpenProblem(vh::contourcore::ResultProblem& problem, bool readOwnDrawingFile) override;

    // The problem shown; empty until one is opened.
    SlopeResultProblem& Problem() { return problem_; }
    const SlopeResultProblem& Problem() const { return problem_; }

    // Default Method and a choice of the Method bar's list (an entry, from 0): the slot viewed, with the
    // minima and contours rebuilt and the view redrawn when it changed.
    void ApplyDefaultMethod();
    void ApplyMethodEntry(int entry);

    // The program the soil labels its drawing file holds are made for.
    void SetSoilLabelProgram(std::shared_ptr<const SoilLabelProgram> program) {
        soilLabels_ = std::move(program);
    }

  private:
    bool RouteCommand(int commandId);

    SlopeResultProblem problem_;
    StoredFactorContours stored_;
    std::shared_ptr<const SoilLabelProgram> soilLabels_;
};

// The drawing's items as the view flags hold them.
SlopeDrawItems SlopeDrawItemsOfViewFlags();

// The program's start-up step of its product: `traits` installed as the CONTOUR product, and the Method
// bar among the frame's bars.
void InstallSlopeContourProduct(SlopeContourTraits& traits);

}  // namespace vh::slope
