#pragma once
// What shared code asks of the product whose program is running. Each program's main installs its
// product's traits; until then a neutral product answers (no product settings, no
// commands of its own, help topic 40000 for everything). What only the DEFINE programs ask (their data
// file among it) comes from their own traits over these.
#include <string>

namespace vh {
class DeviceContext;
struct Rect;
}  // namespace vh

namespace vh::framework {

constexpr int kDefaultHelpContext = 40000;

class ProductTraits {
  public:
    virtual ~ProductTraits() = default;

    // ---- the program's shell: frame, view and commands ---------------------------------------------

    // The drawing view's command router: true when the product handled the command.
    virtual bool RouteViewCommand(int commandId);

    // Hides the bar buttons the problem has no use for and shows the others again: after every command
    // the frame routes, when the mode changes and at the end of start-up.
    virtual void UpdateToolBarButtons();

    // The state of a menu item or bar button that the product rules on: true with enabled and checked
    // set, false when the product has no rule for the command.
    virtual bool GetCommandState(int commandId, bool& enabled, bool& checked) const;

    // The status bar's analysis pane.
    virtual std::string GetAnalysisPaneText() const;

    // Help topics: of a menu command, of a dialog's help id, and of a tool-bar button, bar or mode prompt.
    virtual int GetCommandHelpContext(int commandId) const;
    virtual int GetDialogHelpContext(int helpId) const;
    virtual int GetToolBarHelpContext(int id) const;
    // The folder name of the product's help pages ("wendal"); empty when it has none.
    virtual std::string HelpFolderName() const;

    // Draws the problem onto a context set to 0.1 mm units with the origin of the area to draw. The
    // view's paint passes viewFlag 1; printing and export pass 0.
    virtual void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag);
};

// Installs the running program's traits (not owned; nullptr restores the neutral product).
void SetProductTraits(ProductTraits* traits);
ProductTraits& ActiveProductTraits();

}  // namespace vh::framework
