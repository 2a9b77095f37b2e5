/*
 * Fits the transport materials to the shared FieldMaterialDialog through a form type whose static
 * members name the edited fields, write and draw a row, and accept or refuse it. An edited row
 * reaches Accept, which adds the seepage link from the table and has CheckTransportMaterialRow
 * judge the result. A refused row brings a message and moves the focus to the field at fault. The
 * dialog opens only when at least one material carries flow.
 */
#include "transport/define/shell/transport_material_dialog.h"

#include <span>
#include <string>

#include "definecore/meshtools/material_list_row.h"
#include "definecore/scalarfield/field_material_dialog.h"
#include "framework/core/messages.h"
#include "platform/base/format.h"
#include "platform/ui/window.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/files/transport_data_layout.h"

using namespace vh::definecore;

namespace vh::transport {

namespace {

constexpr int kMsgNotRealAtLeastZero = 1053;
constexpr int kMsgLongitudinalBelowTransverse = 1279;
constexpr int kMsgNotInList = 1872;
constexpr int kMsgAllNull = 1873;
constexpr vh::ColorRef kNullGrey = vh::Rgb(242, 242, 242);
constexpr int kLongitudinalField = 3120;
constexpr int kTransverseField = 1079;
constexpr int kHalfLifeField = 3121;
constexpr int kDryDensityField = 1078;
constexpr int kNumberField = 273;

// A material with seepage function 0 carries no flow and is drawn in grey whatever colour it
// stores.
vh::ColorRef SwatchColourOf(const TransportMaterialRecord& m) {
    return m.seepageFunction != 0 ? vh::PlainColor(m.colour) : kNullGrey;
}

void DrawRowOf(const vh::DrawItemInfo& item, const TransportMaterialRecord& m, int dialogBaseUnit) {
    // The seven texts follow the column stops in order, and the swatch takes the eighth column,
    // from 286 to 327. A new text needs a new stop in the same place.
    const std::string texts[] = {vh::Format("%5d", m.number),
                                 vh::Format("%d", m.diffusionFunction),
                                 vh::Format("%d", m.adsorptionFunction),
                                 vh::Format("%11.4e", m.longitudinalDispersivity),
                                 vh::Format("%11.4e", m.transverseDispersivity),
                                 vh::Format("%11.4e", m.halfLife),
                                 vh::Format("%11.4e", m.dryDensity)};
    PaintMaterialListRow(item, texts, kMaterialColumnQuarters, SwatchColourOf(m), dialogBaseUnit);
}

struct TransportMaterialForm {
    using Material = TransportMaterialRecord;
    static constexpr MaterialFunctionField<TransportMaterialRecord> kFunctions[2] = {
        {412, kTransportDiffusionFunction, &TransportMaterialRecord::diffusionFunction},
        {413, kTransportAdsorptionFunction, &TransportMaterialRecord::adsorptionFunction}};
    // CheckTransportMaterialRow reports faults with these same field ids, which is how Accept
    // finds the control to focus. Keep the two lists in step.
    static constexpr MaterialRealField<TransportMaterialRecord> kReals[] = {
        {kLongitudinalField, 0.0f, &TransportMaterialRecord::longitudinalDispersivity},
        {kTransverseField, 0.0f, &TransportMaterialRecord::transverseDispersivity},
        {kHalfLifeField, 0.0f, &TransportMaterialRecord::halfLife},
        {kDryDensityField, 0.0f, &TransportMaterialRecord::dryDensity}};
    static constexpr std::span<const int> kColumnQuarters{kMaterialColumnQuarters};
    // Null materials are the seepage problem's, and this dialog lists none of them.
    static constexpr bool kFirstFunctionMarksNull = false;

    static vh::framework::ProblemTable<TransportMaterialRecord>& Table() {
        return TransportPart(g_problem).materials;
    }
    static std::string RowText(const TransportMaterialRecord& m) { return TransportMaterialRowText(m); }
    static vh::ColorRef SwatchColour(const TransportMaterialRecord& m) { return SwatchColourOf(m); }
    static void DrawRow(const vh::DrawItemInfo& item, const TransportMaterialRecord& m, int unit) {
        DrawRowOf(item, m, unit);
    }

    // The row keeps its material's link to the seepage problem; the checks hold it to what a run takes.
    static bool Accept(vh::Window* dialog, const TransportMaterialRecord& m) {
        // The form has no field for the seepage link, so the link is taken from the table's
        // material of the same number. A number the table lacks gets link 0, which the check
        // refuses with message 1872 at the number field.
        const TransportMaterialRecord* existing = Table().Find(m.number);
        TransportMaterialRecord row = m;
        row.seepageFunction = existing != nullptr ? existing->seepageFunction : 0;
        // The check runs on the copy, so a refused row leaves the dialog's record as it was.
        const MaterialRowFault fault = CheckTransportMaterialRow(row);
        if (fault.message == 0) {
            // The row the dialog puts is its own copy, which takes the link the form does not show.
            const_cast<TransportMaterialRecord&>(m).seepageFunction = row.seepageFunction;
            return true;
        }
        vh::framework::ShowResourceMessage(dialog, fault.message);
        if (vh::Control* field = vh::GetDlgItem(dialog, fault.field)) vh::SetFocus(field);
        return false;
    }

    static void NumberBeyondTable(vh::Window* dialog) {
        vh::framework::ShowResourceMessage(dialog, kMsgNotInList);
    }
};

using TransportMaterialDialog = FieldMaterialDialog<TransportMaterialForm>;

}  // namespace

// The fields stand in the order of the list columns, parted by tabs. Number 7 is padded to four
// blanks and a 7.
std::string TransportMaterialRowText(const TransportMaterialRecord& m) {
    return vh::Format("%5d%c%d%c%d%c%11.4e%c%11.4e%c%11.4e%c%11.4e", m.number, '\t', m.diffusionFunction,
                      '\t', m.adsorptionFunction, '\t', m.longitudinalDispersivity, '\t',
                      m.transverseDispersivity, '\t', m.halfLife, '\t', m.dryDensity);
}

// The first fault found is the one reported: the link to a flow material, then the four values in
// field order, then the two dispersivities against each other. A row with several faults therefore
// shows them one at a time.
MaterialRowFault CheckTransportMaterialRow(const TransportMaterialRecord& m) {
    if (m.seepageFunction == 0) return {kMsgNotInList, kNumberField};
    const std::pair<float, int> values[] = {{m.longitudinalDispersivity, kLongitudinalField},
                                            {m.transverseDispersivity, kTransverseField},
                                            {m.halfLife, kHalfLifeField},
                                            {m.dryDensity, kDryDensityField}};
    for (const auto& [value, field] : values) {
        // Written as a negated comparison so that NaN fails too; "value < 0" would let it through.
        if (!(value >= 0.0f)) return {kMsgNotRealAtLeastZero, field};
    }
    // Equal dispersivities pass: 5 and 5 are accepted, 5 and 6 are refused. The focus goes to the
    // longitudinal value.
    if (m.longitudinalDispersivity < m.transverseDispersivity)
        return {kMsgLongitudinalBelowTransverse, kLongitudinalField};
    // A default fault has message 0, which Accept reads as a pass.
    return {};
}

int RunTransportMaterialDialog(vh::Window* owner) {
    bool anyActive = false;
    for (const TransportMaterialRecord& m : TransportPart(g_problem).materials.Slots())
        anyActive |= m.number != 0 && m.seepageFunction != 0;
    if (!anyActive) {
        vh::framework::ShowResourceMessage(owner, kMsgAllNull);
        return 0;
    }
    return TransportMaterialDialog::Run(owner);
}

}  // namespace vh::transport
