#pragma once
// Picking an element side with the mouse. The drawing view supplies its page mapping, pick distance and
// cursor through EdgePickView; the DEFINE problem and the CONTOUR results each search their own edge
// list over their own node records (any with float x and y).
#include <cstdint>
#include <vector>

namespace vh::framework {

// What the side pick needs of the drawing view; page coordinates are in view form (scroll included).
class EdgePickView {
  public:
    virtual ~EdgePickView() = default;
    virtual void WorldToPage(float x, float y, int& pageX, int& pageY) const = 0;
    virtual void PageToWorld(int pageX, int pageY, double& x, double& y) const = 0;
    virtual int PickDistance() const = 0;  // page units
    virtual void MoveCursorToPage(int pageX, int pageY) = 0;
};

// The sides offered one by one, by position, against the pointer's world point.
class NearestEdgeSearch {
  public:
    NearestEdgeSearch(double x, double y, EdgePickView& view);
    // A side from world point (ax, ay) to (bx, by).
    void Offer(int position, float ax, float ay, float bx, float by);
    // 1 when the nearest side whose perpendicular foot lies on it is within the pick distance: x and y
    // move onto the side, the cursor follows and position names the side; 0 otherwise. Among equally
    // near sides the first offered wins.
    int Finish(double& x, double& y, int& position) const;

  private:
    EdgePickView& view_;
    std::int64_t px_ = 0, py_ = 0;
    int best_ = -1;
    std::int64_t bestDistance_ = 0;
    std::int64_t footX_ = 0, footY_ = 0;
};

// The side of `edges` nearest to the world point (see NearestEdgeSearch); a side whose end node
// `findNode` (number -> record or nullptr) does not find is passed over. -1 for an empty list.
template <class Edge, class FindNode>
int FindNearestEdgeIn(const std::vector<Edge>& edges, FindNode findNode, double& x, double& y, int& position,
                      EdgePickView& view) {
    if (edges.empty()) return -1;
    NearestEdgeSearch search(x, y, view);
    for (int i = 0; i < static_cast<int>(edges.size()); ++i) {
        const auto* nodeA = findNode(edges[static_cast<std::size_t>(i)].node1);
        const auto* nodeB = findNode(edges[static_cast<std::size_t>(i)].node2);
        if (nodeA == nullptr || nodeB == nullptr) continue;
        search.Offer(i, nodeA->x, nodeA->y, nodeB->x, nodeB->y);
    }
    return search.Finish(x, y, position);
}

}  // namespace vh::framework
