/*
 * Maps command, control and dialog ids to help contexts through two separate tables; an id in
 * neither case list gets 40000, the same default as in SolverTraits.
 */
#include "solvecore/solver_help_contexts.h"

namespace vh::solvecore {

int SolverHelpContextOfItem(int id) {
    switch (id) {
        case 100:
        case 121:
        case 22000:
            return 22101;
        case 102:
        case 110:
            return 21100;
        case 105:
            return 21102;
        case 106:
            return 21103;
        case 109:
        case 112:
        case 113:
        case 40001:
            return 21300;
        case 124:
            return 21201;
        case 125:
            return 22102;
        default:
            return 40000;
    }
}

// Dialog ids are numbered apart from item ids: 102 gives 22102 here but 21100 in
// SolverHelpContextOfItem.
int GetSolverDialogHelpContext(int dialogId) {
    switch (dialogId) {
        case 102:
            return 22102;
        case 104:
            return 21201;
        case 21101:
            return 21102;
        case 21102:
            return 21103;
        default:
            return 40000;
    }
}

}  // namespace vh::solvecore
