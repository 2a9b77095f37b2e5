#pragma once
// The seepage DEFINE program's answers to the shared shell: its command router, command states, help
// topics and analysis pane.
#include "definecore/meshproduct/mesh_product.h"
#include "seepage/define/problem/seepage_define_traits.h"

namespace vh::seepage {

class SeepageDefineShellTraits : public SeepageDefineTraits {
  public:
    bool RouteViewCommand(int commandId) override;
    bool GetCommandState(int commandId, bool& enabled, bool& checked) const override;
    std::string GetAnalysisPaneText() const override;
    int GetCommandHelpContext(int commandId) const override;
    int GetDialogHelpContext(int helpId) const override;
    int GetToolBarHelpContext(int id) const override;
    std::string HelpFolderName() const override;
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override;
    int WriteDataFile(vh::framework::FileWriter& file) override;
    int ReadDataFile(vh::framework::FileReader& file, std::string& line) override;
    vh::framework::ViewFlagTable ViewFlags() override;
    vh::definecore::DefineViewFlagNumbers ViewFlagNumbers() const override;
    vh::framework::DrawingViewFlags DrawingFileViewFlags() const override;
};

// Everything the seepage DEFINE program gives the shared DEFINE code, over the shell's traits (not
// owned; a test may hand in traits of its own).
class SeepageDefineProduct : public vh::definecore::MeshDefineProduct {
  public:
    explicit SeepageDefineProduct(SeepageDefineShellTraits& traits) : traits_(traits) {}
    vh::definecore::DefineTraits& Traits() override { return traits_; }
    void RegisterModes() override;
    vh::definecore::DefineProductHooks Hooks() override;
    vh::definecore::MeshProductHooks MeshHooks() override;

  private:
    SeepageDefineShellTraits& traits_;
};

}  // namespace vh::seepage
