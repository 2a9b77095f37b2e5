/*
 * Turns a built slice force diagram, together with the force record of the same slice, into the
 * text of the Slice Forces list. Title and rows are made by separate calls, both following the
 * viewed slot, with captions taken from the string table.
 */
#include "slope/contour/draw/slice_force_rows.h"

#include <cmath>

#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::slope {

namespace {

constexpr int kListTitleId = 681;
constexpr int kListMethodSuffix = 740;
constexpr int kFirstPropertyCaption = 875;

std::string ListRow(int caption, double value) {
    return vh::LoadResString(caption) + "\t" + vh::Format("%1.5g", value);
}

}  // namespace

std::string SliceForceListTitle(const SlopeResultProblem& p, int slice) {
    std::string title = vh::LoadResString(kListTitleId);
    if (slice > 0)
        title += vh::Format("%d - ", slice) + SlotMethodName(p.data.settings.method, p.viewedSlot) +
                 vh::LoadResString(kListMethodSuffix);
    return title;
}

std::vector<std::string> SliceForceListRows(const SlopeResultProblem& p, const SliceForceDiagram& d) {
    std::vector<std::string> rows;
    const std::size_t index = static_cast<std::size_t>(d.slice - 1);
    // For slice 0 the index wraps round to a huge value, so the slice is tested first. The slot is
    // tested because it is added to the record's column numbers below.
    if (d.slice < 1 || index >= p.forces.slices.size() || p.viewedSlot < 0 || p.viewedSlot >= kMethodSlots)
        return rows;
    const SliceForceRecord& r = p.forces.slices[index];
    const int m = p.viewedSlot;
    const double length = d.baseLength;
    // The captions are numbered on from 875 to 888 in this order, so a value inserted or moved
    // here shifts the captions of those after it. A base angle of 350 is listed as 10.
    const double properties[] = {
        p.shown[static_cast<std::size_t>(m)].factor,
        r[kPhiAngle + m],
        r[kCohesion + m],
        r[kCohesion + m] * length,
        r[kPoreWater] / length,
        r[kPoreWater],
        r[kPoreAir] / length,
        r[kPoreAir],
        d.width,
        d.midHeight,
        length,
        d.baseAngle > 180 ? 360 - d.baseAngle : d.baseAngle,
        d.closureError,
        r[kAnchorModifier],
    };
    int caption = kFirstPropertyCaption;
    for (const double value : properties) rows.push_back(ListRow(caption++, value));
    for (int kind = 0; kind < kSliceForceKinds; ++kind) {
        const float value = d.arrows[static_cast<std::size_t>(kind)].value;
        if (value != 0)
            rows.push_back(ListRow(SliceForceCaptionId(kind), std::fabs(static_cast<double>(value))));
    }
    return rows;
}

}  // namespace vh::slope
