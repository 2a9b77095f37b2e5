/*
 * Declares the traits that answer the shared DEFINE code and the product that owns what they work
 * on. The product holds the problem, drawing state, import readers and labels by value, and the
 * traits hold references to those same four, so the two always see the same data. RegisterModes
 * and Hooks then pass that data on to the modes and callbacks, which makes the product's lifetime
 * the limit for all of them.
 */
#pragma once
// The slope DEFINE program's answers to the shared DEFINE code: a product without a mesh whose problem
// is the slope tables, its own drawing file and imports, its sixteen view flags, its command
// router and drawing, and the product object that hands them over.
#include <cstdint>
#include <vector>

#include "definecore/problem/define_traits.h"
#include "definecore/product/define_product.h"
#include "slope/define/drawmodes/drawing_state.h"
#include "slope/define/problem_file_hooks.h"
#include "slope/define/shell/slope_labels.h"
#include "slope/files/slope_problem.h"
#include "slope/files/slope_view_flags.h"

namespace vh::slope {

// Keeps no data of its own: each answer is read from, or written to, the four objects referred to
// below. It must not outlive them.
class SlopeDefineTraits : public vh::definecore::DefineTraits {
  public:
    SlopeDefineTraits(SlopeProblem& problem, SlopeDrawingState& drawing, const SlopeImportReaders& imports,
                      const SlopeDefineLabels& labels)
        : problem_(problem), drawing_(drawing), imports_(imports), labels_(labels) {}

    void ResetProblemSettings(int engineeringUnits) override;
    int MakeProductTables(vh::definecore::ClonedPart<vh::definecore::ProductTables>& tables) override;
    double ScaleUnitWeight() const override;
    void SetScaleUnitWeight(double weight) override;
    int WriteDataFile(vh::framework::FileWriter& file) override;
    int ReadDataFile(vh::framework::FileReader& file, std::string& line) override;
    vh::framework::ViewFlagTable ViewFlags() override;
    std::vector<int> DefaultSettingsViewOrder() const override;
    vh::framework::DrawingViewFlags DrawingFileViewFlags() const override;
    vh::framework::DrawingFileWriter OwnDrawingFileWriter() const override;
    vh::framework::DrawingFileLoader OwnDrawingFileLoader() const override;
    int AcceptImportedFile(const std::string& path, int type) override;

    bool RouteViewCommand(int commandId) override;
    void UpdateToolBarButtons() override;
    bool GetCommandState(int commandId, bool& enabled, bool& checked) const override;
    std::string GetAnalysisPaneText() const override;
    int GetCommandHelpContext(int commandId) const override;
    int GetDialogHelpContext(int helpId) const override;
    int GetToolBarHelpContext(int id) const override;
    std::string HelpFolderName() const override;
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override;

  private:
    SlopeProblem& problem_;
    SlopeDrawingState& drawing_;
    const SlopeImportReaders& imports_;
    const SlopeDefineLabels& labels_;
};

class SlopeDefineProduct : public vh::definecore::DefineProduct {
  public:
    // The readers of File / Import; a kind without one is not offered.
    explicit SlopeDefineProduct(SlopeImportReaders imports = {});
    ~SlopeDefineProduct() override;
    vh::definecore::DefineTraits& Traits() override { return traits_; }
    void RegisterModes() override;
    vh::definecore::DefineProductHooks Hooks() override;
    // Gives the live problem, not a copy, so edits made through it reach the traits, the modes and
    // the painter without a further step.
    SlopeProblem& Problem() { return problem_; }
    SlopeDrawingState& Drawing() { return drawing_; }
    const SlopeImportReaders& Imports() const { return imports_; }

  private:
    // Members are built in the order they are declared and destroyed in reverse. The traits come
    // last so that the four objects they refer to exist before them and go after them.
    SlopeProblem problem_;
    SlopeDrawingState drawing_;
    SlopeImportReaders imports_;
    SlopeDefineLabels labels_;
    // Bound to this object's own members, so a product has to stay where it was built; the traits
    // of a copy would still refer to the first one's members.
    SlopeDefineTraits traits_{problem_, drawing_, imports_, labels_};
};

}  // namespace vh::slope
