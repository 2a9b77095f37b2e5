/*
 * Supplies the captions and values of project labels and registers which caption strings can be
 * customised. InstallFieldLabels fills a table of string ids by position and hands it to the
 * shared g_customLabelStrings, then installs the product's callback as the source of label fields.
 * FieldProjectLabelField answers for a single field number, trying the common fields before the
 * analysis type and view.
 */
#include "definecore/scalarfield/field_labels.h"

#include <utility>
#include <vector>

#include "framework/labels/custom_label_strings.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

namespace {

constexpr int kCustomisablePositions = 82;
constexpr unsigned kAnalysisTypeCaption = 1803;
constexpr unsigned kAnalysisViewCaption = 1804;
constexpr unsigned kSeparatorString = 1900;
constexpr int kViewTwoDimensional = 363;
constexpr int kViewAxisymmetric = 364;

// Element information captions, the project label's field captions and its separator; the positions
// between are kept free as the drawing files number them.
constexpr PlacedLabel kCustomisable[] = {
    {1, 470},
    {2, 471},
    {3, 472},
    {4, 473},
    {5, 474},
    {6, 475},
    {9, 478},
    {10, 479},
    {12, 480},
    {60, 1798},
    {61, 1799},
    {62, 1800},
    {63, 1801},
    {64, 1802},
    {65, 1803},
    {66, 1804},
    {71, kSeparatorString},
};

}  // namespace

int AnalysisViewString(int view) {
    switch (view) {
        case kViewTwoDimensional:
            return 1842;
        case kViewAxisymmetric:
            return 1843;
        default:
            return 1844;
    }
}

bool FieldProjectLabelField(int n, ProjectLabelField& out, int typeString, int view) {
    // The common fields come first, so 6 and 7 are reached here only if that call does not claim
    // them. False means that the number has no field.
    if (CommonProjectLabelField(n, out)) return true;
    if (n == 6) {
        out.captionId = kAnalysisTypeCaption;
        out.value = vh::LoadResString(typeString);
        return true;
    }
    if (n == 7) {
        out.captionId = kAnalysisViewCaption;
        out.value = vh::LoadResString(AnalysisViewString(view));
        return true;
    }
    return false;
}

void InstallFieldLabels(std::initializer_list<PlacedLabel> productCaptions,
                        std::function<bool(int, ProjectLabelField&)> field) {
    std::vector<unsigned> ids(kCustomisablePositions, 0);
    // Positions count from 1 and the vector from 0: position 65 puts 1803 in ids[64]. Positions
    // not listed stay 0.
    for (const PlacedLabel& p : kCustomisable) ids[static_cast<std::size_t>(p.position - 1)] = p.id;
    // The product's captions go in second and so replace a common one at the same position. Their
    // positions must lie within 1 to 82, as the index is not checked.
    for (const PlacedLabel& p : productCaptions) ids[static_cast<std::size_t>(p.position - 1)] = p.id;
    g_customLabelStrings.SetCustomisableIds(std::move(ids));
    SetProjectLabelFieldSource({std::move(field), kSeparatorString});
}

}  // namespace vh::definecore
