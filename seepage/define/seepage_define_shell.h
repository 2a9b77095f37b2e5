#pragma once
// The seepage DEFINE program's answers to the shared shell: its command router, command states, help
// topics and analysis pane.
#include "seepage/problem/seepage_define_traits.h"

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
};

// The product's part of start-up: the seepage modes and the extents of what the drawing shows.
void InstallSeepageDefine();

// The New Problem button: a new problem with the user's defaults after the save question.
void NewProblemFromButton();

}  // namespace vh::seepage
