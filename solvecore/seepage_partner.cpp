#include "solvecore/seepage_partner.h"

#include <utility>

#include "platform/base/string_table.h"
#include "solvecore/partner_questions.h"
#include "solvecore/solver_shell.h"

namespace vh::solvecore {

vh::CoupledStart StartSeepagePartner(vh::CoupledMaster& master, const std::string& dataFile,
                                     std::vector<vh::SharedRegionSpec> regions, std::string* detail,
                                     const std::string& masterLock) {
    vh::CoupledRunRequest request = SeepagePartnerRequest(dataFile, std::move(regions));
    request.masterLock = masterLock;
    return master.Start("wendal2", request, detail);
}

void EndSeepagePartner(vh::CoupledMaster& master, bool runCompleted) {
    if (!master.Block()) return;
    if (!EndCoupledPartner(master, runCompleted) && runCompleted)
        AddPanelLine(vh::LoadResString(kStrSeepagePartnerEndedBadly));
}

}  // namespace vh::solvecore
