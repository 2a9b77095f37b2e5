#pragma once
// The procedure of the Material Properties dialogs of the mesh products: which control's notice does what,
// the swatch and the owner-drawn rows painted, help, OK and Cancel. What each does with its own material
// records the product gives.
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

struct MaterialDialogActions {
    // The controls of the dialog's template, which the products share but for the conductivity function's
    // list.
    int helpId = 3070;
    int listId = 240, copyId = 241, deleteId = 242, numberId = 273, swatchId = 1061, setColourId = 1067;
    int conductivityComboId = 0;
    void (*init)(vh::Dialog& dialog) = nullptr;
    // The swatch of the material being keyed in, and the list's row `item.row` (unit: the dialog's base
    // unit across); a row out of the product's range draws nothing.
    void (*drawSwatch)(vh::Dialog& dialog, const vh::DrawItemInfo& item) = nullptr;
    void (*drawRow)(const vh::DrawItemInfo& item, int unit) = nullptr;
    void (*selectionChanged)(vh::Window* dialog) = nullptr;
    void (*numberLeft)(vh::Window* dialog) = nullptr;
    void (*functionChanged)(vh::Window* dialog) = nullptr;
    void (*chooseColour)(vh::Window* dialog) = nullptr;
    void (*copyRow)(vh::Window* dialog) = nullptr;
    void (*deleteRows)(vh::Window* dialog) = nullptr;
    // Stores the rows into the problem; false keeps the dialog open.
    bool (*store)(vh::Window* dialog) = nullptr;
};

vh::LRESULT MaterialDialogProcedure(const MaterialDialogActions& actions, vh::Dialog& dialog,
                                    unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::definecore
