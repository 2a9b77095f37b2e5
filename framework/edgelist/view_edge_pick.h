#pragma once
// What a side pick needs of the drawing view: its world-to-page mapping, the pick distance and the cursor.
#include "framework/edgelist/nearest_edge.h"

namespace vh::framework {

class ViewEdgePick : public EdgePickView {
  public:
    void WorldToPage(float x, float y, int& pageX, int& pageY) const override;
    void PageToWorld(int pageX, int pageY, double& x, double& y) const override;
    int PickDistance() const override;
    void MoveCursorToPage(int pageX, int pageY) override;
};

}  // namespace vh::framework
