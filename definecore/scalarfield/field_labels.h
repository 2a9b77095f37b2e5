#pragma once
// The labels a field product's user can rename (the element information captions, the project label's
// field captions and its separator, in their drawing-file positions) and its project label's fields: 1 to 5
// of every program, 6 the analysis type and 7 the analysis view.
#include <functional>
#include <initializer_list>

#include "definecore/problem/framework_names.h"
#include "framework/labels/project_label.h"

namespace vh::definecore {

struct PlacedLabel {
    int position;  // from 1, as the drawing file numbers it
    unsigned id;
};

// The string naming the analysis view, as the Analysis Control dialog's buttons number it (363 to 365).
int AnalysisViewString(int view);

// Field n of the project label of a problem whose analysis type is named by string `typeString` and whose
// analysis view is `view`; false for a field beyond 7.
bool FieldProjectLabelField(int n, ProjectLabelField& out, int typeString, int view);

// Installs the customisable labels every field product has and `productCaptions` (the material captions
// of its element information), and `field` as the project label's fields.
void InstallFieldLabels(std::initializer_list<PlacedLabel> productCaptions,
                        std::function<bool(int, ProjectLabelField&)> field);

}  // namespace vh::definecore
