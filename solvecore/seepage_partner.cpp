/*
 * Brackets a coupled run on the master's side: the seepage solver is started, the master's window
 * is moved where it asked, and it is ended after the run. The two sides trade window positions
 * through the PartnerWindow record in the shared block.
 */
#include "solvecore/seepage_partner.h"

#include <utility>

#include "platform/base/string_table.h"
#include "platform/ui/window.h"
#include "solvecore/partner_questions.h"
#include "solvecore/solver_shell.h"

namespace vh::solvecore {

vh::CoupledStart StartSeepagePartner(vh::CoupledMaster& master, const std::string& dataFile,
                                     std::vector<vh::SharedRegionSpec> regions, std::string* detail,
                                     const std::string& masterLock) {
    vh::CoupledRunRequest request = SeepagePartnerRequest(dataFile, std::move(regions));
    request.masterLock = masterLock;
    const vh::CoupledStart start = master.Start("wendal2", request, detail);
    if (start != vh::CoupledStart::Started || !g_solverWindows.main) return start;
    // A block without the window record still counts as started; only the placing of the windows
    // is lost.
    if (PartnerWindow* window = PartnerWindowOf(*master.Block())) {
        const vh::Rect own = vh::ScreenRect(g_solverWindows.main);
        *window = PartnerWindow{1, own.left, own.top, own.right, own.bottom, 0, 0, 0};
    }
    return start;
}

void MoveMasterBesidePartner(const vh::CoupledMaster& master) {
    const PartnerWindow* window = master.Block() ? PartnerWindowOf(*master.Block()) : nullptr;
    if (!window || window->moveMaster != 1 || !g_solverWindows.main) return;
    const vh::Rect own = vh::ScreenRect(g_solverWindows.main);
    // Only the corner comes from the partner; the size stays the master's own: masterLeft 700 with
    // a width of 480 gives a right edge of 1180, before the fit to the desktop.
    g_solverWindows.main->Move(
        vh::FitOnDesktop(vh::Rect{window->masterLeft, window->masterTop, window->masterLeft + own.Width(),
                                  window->masterTop + own.Height()}));
}

void EndSeepagePartner(vh::CoupledMaster& master, bool runCompleted) {
    if (!master.Block()) return;
    // The call stands first in the condition so that the partner is ended after a stopped run too;
    // its result matters only after a completed one.
    if (!EndCoupledPartner(master, runCompleted) && runCompleted)
        AddPanelLine(vh::LoadResString(kStrSeepagePartnerEndedBadly));
}

}  // namespace vh::solvecore
