#pragma once
// KeyIn / Material Properties (dialog 3070) of the scalar-field products: an owner-drawn list of the
// materials with their colour swatches, keyed in row by row in two function lists and a few real fields,
// and stored whole by OK. A product describes its form once, as a class of static members:
//
//   using Material;                      // a record with number, colour and the fields below
//   static constexpr MaterialFunctionField<Material> kFunctions[2];  // conductivity first
//   static constexpr MaterialRealField<Material> kReals[N];           // in the form's order
//   static constexpr std::span<const int> kColumnQuarters;            // the list's column stops
//   static vh::framework::ProblemTable<Material>& Table();
//   static std::string RowText(const Material&);
//   static vh::ColorRef SwatchColour(const Material&);
//   static void DrawRow(const vh::DrawItemInfo&, const Material&, int dialogBaseUnit);
//   static bool Accept(vh::Window* dialog, const Material&);  // the product's check before a row is put
//   static void NumberBeyondTable(vh::Window* dialog);         // the number is above the table's 255
//   static constexpr bool kFirstFunctionMarksNull;  // optional, true when absent: a material without
//                                                   // the first function is null and has no colour
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "definecore/functions/function_choice_combo.h"
#include "definecore/meshtools/material_dialog_procedure.h"
#include "definecore/meshtools/material_dialog_rows.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/document/problem_table.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::definecore {

constexpr int kFieldMaterialDialog = 3070;

// A combo in which the material chooses its function of a kind.
template <class Material>
struct MaterialFunctionField {
    int comboId;
    int kind;
    std::uint8_t Material::*member;
};

// A real field, with the value a new form shows.
template <class Material>
struct MaterialRealField {
    int id;
    float initial;
    float Material::*member;
};

template <class Form>
class FieldMaterialDialog {
  public:
    using Material = typename Form::Material;

    static vh::LRESULT Procedure(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
        static const MaterialDialogActions actions = Actions();
        return MaterialDialogProcedure(actions, dialog, message, wParam, lParam);
    }

    // IDOK when the materials were stored, 0 when cancelled.
    static int Run(vh::Window* owner) {
        const int result = vh::DialogBoxParam(kFieldMaterialDialog, owner, Procedure);
        State() = MaterialDialogRows<Material>{};
        return result;
    }

  private:
    static constexpr int IDC_MATERIAL_LIST = 240;
    static constexpr int IDC_COPY = 241;
    static constexpr int IDC_HEADING = 244;
    static constexpr int IDC_NUMBER = 273;
    static constexpr int IDC_SWATCH = 1061;
    static constexpr int IDC_SET_COLOUR = 1067;
    static constexpr int kMsgNotReal = 1051;
    static constexpr int kMsgNotIntegerAboveZero = 1055;

    // The rows of the dialog that is open.
    static MaterialDialogRows<Material>& State() {
        static MaterialDialogRows<Material> rows;
        return rows;
    }

    static int ConductivityCombo() { return Form::kFunctions[0].comboId; }

    // Where the null flag lies outside the form (a transport material's is the seepage problem's), every
    // material listed carries flow and its colour may always be set.
    static constexpr bool FirstFunctionMarksNull() {
        if constexpr (requires { Form::kFirstFunctionMarksNull; }) return Form::kFirstFunctionMarksNull;
        return true;
    }
    static bool ColourCanBeSet(vh::Window* dialog) {
        return !FirstFunctionMarksNull() || ChosenFunctionNumber(dialog, ConductivityCombo()) != 0;
    }

    static vh::Control* List(vh::Window* dialog) { return vh::GetDlgItem(dialog, IDC_MATERIAL_LIST); }

    static void FillRows(vh::Window* dialog, int selectedNumber) {
        State().Fill(List(dialog), selectedNumber, Form::RowText);
    }

    static void ShowSwatch(vh::Window* dialog) {
        vh::EnableDlgItem(dialog, IDC_SET_COLOUR, ColourCanBeSet(dialog));
        if (vh::Control* swatch = vh::GetDlgItem(dialog, IDC_SWATCH)) vh::InvalidateRect(swatch);
    }

    static void Init(vh::Dialog& dialog) {
        vh::framework::PlaceDialogAtViewLeft(&dialog);
        State() = MaterialDialogRows<Material>{};
        for (const Material& m : Form::Table().Slots())
            if (m.number != 0) State().rows.push_back(m);
        State().colour = DefaultMaterialColour(1);
        const std::vector<int> stops(Form::kColumnQuarters.begin() + 1, Form::kColumnQuarters.end());
        if (vh::Control* list = List(&dialog)) list->SetTabStops(stops);
        if (vh::Control* heading = vh::GetDlgItem(&dialog, IDC_HEADING)) heading->SetTabStops(stops);
        if (vh::Control* swatch = vh::GetDlgItem(&dialog, IDC_SWATCH)) swatch->AddString("");
        FillRows(&dialog, 0);
        for (const MaterialFunctionField<Material>& f : Form::kFunctions)
            FillFunctionChoiceComboAtNone(&dialog, f.comboId, f.kind);
        for (const MaterialRealField<Material>& r : Form::kReals)
            vh::framework::SetDlgItemFloat(&dialog, r.id, "%11.4e", r.initial);
        ShowSwatch(&dialog);
        if (vh::Control* number = vh::GetDlgItem(&dialog, IDC_NUMBER)) vh::SetFocus(number);
    }

    static void OnSelectionChanged(vh::Window* dialog) {
        vh::Control* list = List(dialog);
        if (!list) return;
        const std::vector<int> rows = list->SelectedRows();
        vh::EnableDlgItem(dialog, IDC_COPY, rows.size() <= 1);
        if (rows.size() != 1 || rows[0] >= static_cast<int>(State().rows.size())) return;
        const Material& m = State().rows[static_cast<std::size_t>(rows[0])];
        vh::SetDlgItemText(dialog, IDC_NUMBER, vh::Format("%d", m.number));
        for (const MaterialFunctionField<Material>& f : Form::kFunctions)
            SelectFunctionChoice(dialog, f.comboId, m.*f.member);
        for (const MaterialRealField<Material>& r : Form::kReals)
            vh::framework::SetDlgItemFloat(dialog, r.id, "%11.4e", m.*r.member);
        State().colour = m.colour;
        State().lastNumber = m.number;
        ShowSwatch(dialog);
    }

    // A number typed for another material brings that material's colour, or a new one's default colour
    // unless the user chose a colour for it.
    static void OnNumberLeft(vh::Window* dialog) {
        bool ok = false;
        const int number = vh::GetDlgItemInt(dialog, IDC_NUMBER, &ok);
        if (ok && State().TakeNumber(number)) ShowSwatch(dialog);
    }

    static void ChooseColour(vh::Window* dialog) {
        if (State().ChooseColour(dialog)) ShowSwatch(dialog);
    }

    static void CopyRow(vh::Window* dialog) {
        using vh::framework::ValidateDialogField;
        if (!ValidateDialogField(dialog, IDC_NUMBER, vh::framework::IsValidInteger, vh::framework::kAboveZero,
                                 kMsgNotIntegerAboveZero))
            return;
        for (const MaterialRealField<Material>& r : Form::kReals) {
            if (!ValidateDialogField(dialog, r.id, vh::framework::IsValidReal, vh::framework::kAnyValue,
                                     kMsgNotReal))
                return;
        }
        const int number = vh::GetDlgItemInt(dialog, IDC_NUMBER);
        // The number is the material's slot in a table of at most 255.
        if (number > Form::Table().MaxSlots()) {
            Form::NumberBeyondTable(dialog);
            return;
        }
        Material m;
        m.number = static_cast<std::uint8_t>(number);
        for (const MaterialFunctionField<Material>& f : Form::kFunctions)
            m.*f.member = static_cast<std::uint8_t>(ChosenFunctionNumber(dialog, f.comboId));
        for (const MaterialRealField<Material>& r : Form::kReals)
            m.*r.member = static_cast<float>(vh::framework::GetDlgItemFloat(dialog, r.id));
        m.colour = State().colour;
        if (!Form::Accept(dialog, m)) return;
        State().Put(m);
        State().lastNumber = number;
        FillRows(dialog, number);
        OnSelectionChanged(dialog);
    }

    // The selected rows go from the last up; the first material that elements still use stops the deletion
    // there, so the rows above it stay as they were.
    static void DeleteRows(vh::Window* dialog) { State().DeleteSelected(dialog, List(dialog), IDC_COPY); }

    // A table that cannot be made has said so ("Not enough memory available.") and keeps the dialog open.
    static bool Store(vh::Window*) {
        int count = 0;
        for (const Material& m : State().rows) count = std::max(count, static_cast<int>(m.number));
        vh::framework::ProblemTable<Material> table(vh::framework::kMaxByteCountedSlots);
        if (!table.Reset(count)) return false;
        for (const Material& m : State().rows) table.Store(m);
        Form::Table().Swap(table);
        g_modified = 1;
        vh::framework::RepaintView();
        return true;
    }

    static void PaintSwatch(vh::Dialog& dialog, const vh::DrawItemInfo& item) {
        if (!FirstFunctionMarksNull()) {
            if (item.dc)
                item.dc->FillRect(item.rect,
                                  vh::Brush{BS_SOLID, vh::PlainColor(State().colour), HS_HORIZONTAL, {}});
            return;
        }
        Material current;
        current.*Form::kFunctions[0].member =
            static_cast<std::uint8_t>(ChosenFunctionNumber(&dialog, ConductivityCombo()));
        current.colour = State().colour;
        if (item.dc)
            item.dc->FillRect(item.rect, vh::Brush{BS_SOLID, Form::SwatchColour(current), HS_HORIZONTAL, {}});
    }

    static void PaintRow(const vh::DrawItemInfo& item, int unit) {
        if (item.row >= 0 && item.row < static_cast<int>(State().rows.size()))
            Form::DrawRow(item, State().rows[static_cast<std::size_t>(item.row)], unit);
    }

    static MaterialDialogActions Actions() {
        MaterialDialogActions a;
        a.conductivityComboId = ConductivityCombo();
        a.drawSwatch = PaintSwatch;
        a.drawRow = PaintRow;
        a.init = Init;
        a.selectionChanged = OnSelectionChanged;
        a.numberLeft = OnNumberLeft;
        a.functionChanged = ShowSwatch;
        a.chooseColour = ChooseColour;
        a.copyRow = CopyRow;
        a.deleteRows = DeleteRows;
        a.store = Store;
        return a;
    }
};

}  // namespace vh::definecore
