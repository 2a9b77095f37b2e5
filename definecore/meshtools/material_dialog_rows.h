#pragma once
// What the Material Properties dialogs of the mesh products share over their own material records: the
// rows as listed (by number, with every digit they were stored or typed with), the colour of the material
// being keyed in, and the deletion of rows that elements do not use. `Material` has a `number` and a
// palette-relative `colour`.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/material_colours.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "platform/gdi/gdi_types.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

// Whether an element in use is of the material.
inline bool ElementsUseMaterial(int material) {
    return std::any_of(g_elements.Slots().begin(), g_elements.Slots().end(),
                       [&](const ElementRecord& e) { return e.number != 0 && e.material == material; });
}

template <class Material>
struct MaterialDialogRows {
    static constexpr std::uint32_t kPaletteRelative = 0x02000000u;
    static constexpr int kMsgMaterialInUse = 1256;

    std::vector<Material> rows;  // by number
    std::uint32_t colour = 0;    // the current colour, palette-relative
    bool colourChosen = false;
    int lastNumber = 0;  // the number the current colour belongs to

    const Material* Find(int number) const {
        for (const Material& m : rows)
            if (m.number == number) return &m;
        return nullptr;
    }

    // The list holds a row of `text` for every material, the one numbered `selectedNumber` selected.
    void Fill(vh::Control* list, int selectedNumber, std::string (*text)(const Material&)) const {
        if (!list) return;
        list->SetRedraw(false);
        list->ResetContent();
        for (const Material& m : rows) {
            const int row = list->InsertString(-1, text(m));
            if (m.number == selectedNumber) list->SetSel(row, true);
        }
        list->SetRedraw(true);
    }

    // A number typed for another material brings that material's colour, or a new one's default colour
    // unless the user chose a colour for it. False when the number stays the one before.
    bool TakeNumber(int number) {
        if (number == lastNumber) return false;
        lastNumber = number;
        if (const Material* m = Find(number))
            colour = m->colour;
        else if (!colourChosen)
            colour = DefaultMaterialColour(number);
        return true;
    }

    // The colour chooser over the current colour; false when the user cancelled.
    bool ChooseColour(vh::Window* dialog) {
        vh::ColourDialogRequest request;
        request.owner = dialog;
        request.colour = vh::PlainColor(colour);
        if (!vh::RunColourDialog(request)) return false;
        colour = kPaletteRelative | vh::PlainColor(request.colour);
        colourChosen = true;
        return true;
    }

    // The material keyed in takes the row of its number, else a new row in number order.
    void Put(const Material& m) {
        auto at =
            std::find_if(rows.begin(), rows.end(), [&](const Material& r) { return r.number >= m.number; });
        if (at != rows.end() && at->number == m.number)
            *at = m;
        else
            rows.insert(at, m);
    }

    // The selected rows go from the last up; the first material that elements still use stops the deletion
    // there, so the rows above it stay as they were. Copy is enabled for one selected row or none.
    void DeleteSelected(vh::Window* dialog, vh::Control* list, int copyId) {
        if (!list) return;
        std::vector<int> selected = list->SelectedRows();
        std::erase_if(selected, [&](int r) { return r < 0 || r >= static_cast<int>(rows.size()); });
        std::sort(selected.begin(), selected.end());
        for (auto r = selected.rbegin(); r != selected.rend(); ++r) {
            if (ElementsUseMaterial(rows[static_cast<std::size_t>(*r)].number)) {
                vh::framework::ShowResourceMessage(dialog, kMsgMaterialInUse);
                break;
            }
            rows.erase(rows.begin() + *r);
            list->DeleteString(*r);
        }
        vh::EnableDlgItem(dialog, copyId, list->SelectedRows().size() <= 1);
    }
};

}  // namespace vh::definecore
