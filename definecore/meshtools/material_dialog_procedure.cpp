/*
 * Routes the messages of a material dialog to the function pointers and control ids its caller
 * supplies, keeping no state itself. The pointers are called without a null test, so each must be
 * set before its message can arrive. A handled message returns 1, except initialisation, which
 * returns 0.
 */
#include "definecore/meshtools/material_dialog_procedure.h"

#include "framework/app/help.h"
#include "platform/ui/backend.h"
#include "platform/ui/messages.h"

namespace vh::definecore {

vh::LRESULT MaterialDialogProcedure(const MaterialDialogActions& a, vh::Dialog& dialog, unsigned message,
                                    vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            a.init(dialog);
            return 0;
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const vh::DrawItemInfo*>(lParam);
            if (item.controlId == a.swatchId) {
                a.drawSwatch(dialog, item);
                return 1;
            }
            // An owner-drawn item other than the swatch is taken to be a row of the list.
            a.drawRow(item, vh::ActiveBackend().DialogCell().cx);
            return 1;
        }
        case WM_HELP:
            vh::framework::ShowHelpForCommand(a.helpId);
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    const unsigned code = vh::HIWORD(wParam);
    const int id = static_cast<int>(vh::LOWORD(wParam));
    // The ids are run-time values, which cannot be case labels, hence the chain; the first match
    // wins.
    if (id == a.listId) {
        if (code == LBN_SELCHANGE) a.selectionChanged(&dialog);
    } else if (id == a.numberId) {
        if (code == EN_KILLFOCUS) a.numberLeft(&dialog);
    } else if (id == a.conductivityComboId) {
        if (code == CBN_SELCHANGE) a.functionChanged(&dialog);
    } else if (id == a.setColourId) {
        a.chooseColour(&dialog);
    } else if (id == a.copyId) {
        a.copyRow(&dialog);
    } else if (id == a.deleteId) {
        a.deleteRows(&dialog);
    } else if (id == IDOK) {
        // A false result skips EndDialog, so the user can correct the entries and try again.
        if (a.store(&dialog)) vh::EndDialog(&dialog, IDOK);
    } else if (id == IDCANCEL) {
        vh::EndDialog(&dialog, 0);
    } else {
        return 0;
    }
    return 1;
}

}  // namespace vh::definecore
