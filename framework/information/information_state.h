#pragma once
// What the node, element and edge information tools (and a program's own) show: the object of each kind shown
// last and the size the View Information dialog last had for each kind.
#include "platform/gdi/geometry.h"

namespace vh::framework {

constexpr int kModeNodeInformation = 8;
constexpr int kModeElementInformation = 9;
constexpr int kModeEdgeInformation = 11;

enum InformationKind {
    kNodeInformation = 0,
    kElementInformation = 1,
    kEdgeInformation = 2,
    kFurtherInformation = 3,  // a kind of a program's own (the third may be one too where it has no edges)
    kInformationKinds = 4
};

struct InformationState {
    int shown[kInformationKinds] = {-1, -1, -1, -1};  // 0-based index of the object shown last, -1 for none
    vh::Size rememberedSize[kInformationKinds];       // 0 until the dialog of that kind was sized
    int dialogMode = 0;                               // the mode the open dialog belongs to
    bool feedbackShown = false;                       // an information object is highlighted in the view
};

extern InformationState g_information;

// The kind a mode shows in the program's information dialog (its design), or -1 for a mode that is not an
// information tool.
int InformationKindOfMode(int mode);

}  // namespace vh::framework
