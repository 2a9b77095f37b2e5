#pragma once

namespace vh::definecore {

// Picking an element side with the mouse. The drawing view supplies its page mapping, pick distance and
// cursor through EdgePickView.

// What the side pick needs of the drawing view; page coordinates are in view form (scroll included).
class EdgePickView {
  public:
    virtual ~EdgePickView() = default;
    virtual void WorldToPage(float x, float y, int& pageX, int& pageY) const = 0;
    virtual void PageToWorld(int pageX, int pageY, double& x, double& y) const = 0;
    virtual int PickDistance() const = 0;  // page units
    virtual void MoveCursorToPage(int pageX, int pageY) = 0;
};

// The side nearest to the world point whose perpendicular foot lies on the side. 1 found: x and y are
// moved onto the side, the cursor follows and position names the side; 0 when none lies within the pick
// distance; -1 for an empty list. Among equally near sides the lower position wins.
int FindNearestEdge(double& x, double& y, int& position, EdgePickView& view);

}  // namespace vh::definecore
