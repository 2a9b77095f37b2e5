#pragma once
// What the CONTOUR products with node fields answer alike: the shared shell's router, command states,
// analysis pane and help topics, the define programs' picture prompts, the field drawing and graphs, and
// the steps and flow paths taken again after the shown materials change. A product keeps its quantities,
// its readers and its own help differences.
#include <string>

#include "contourcore/fieldproduct/field_product.h"

namespace vh::contourcore {

class NodeFieldProductTraits : public FieldResultProductTraits {
  public:
    // The contours of the loaded step, when exactly one step is shown, through the product's loader.
    void GenerateCurrentContours() override;
    PicturePromptIds PicturePrompts() const override;

    bool RouteViewCommand(int commandId) override;
    bool GetCommandState(int commandId, bool& enabled, bool& checked) const override;
    std::string GetAnalysisPaneText() const override;
    int GetCommandHelpContext(int commandId) const override;
    int GetDialogHelpContext(int helpId) const override;
    int GetToolBarHelpContext(int id) const override;

    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override;
    // The single-level lines of every chosen step and the loaded step read again in full through the
    // product's loader. 1 (also with no step loaded), 0 after the loader's message.
    int ReloadStepsAfterRegionChange() override;
    void RetraceFlowPathsAfterRegionChange() override;

    int BuildGraphVsTime(vh::Window* owner) override;
    int BuildGraphAllData(vh::Window* owner) override;
    int BuildGraphAlongNodes(vh::Window* owner) override;
};

}  // namespace vh::contourcore
