#pragma once
// KeyIn Points: the geometry points as numbers, x and y; OK rebuilds the point table from the list, drops
// every reference to a point no longer listed and places the anchors again.
#include <vector>

namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int IDD_KEYIN_POINTS = 3151;

// A row of the list: the values as typed or as the table held them, so a row nobody touched keeps every
// digit its point had.
struct KeyedPoint {
    int number = 0;
    float x = 0;
    float y = 0;
};

// The point table rebuilt from the rows: every slot freed, then slot n of each row's number n given its
// x and y (the slot's loads and pore-pressure values stay), the table cut after the highest number, the
// references to missing points purged and the anchors placed again. 1, or 0 after "Not enough memory
// available." with the problem as it was.
int StoreKeyedPoints(SlopeProblem& problem, const std::vector<KeyedPoint>& rows);

// 1 after OK, and after Cancel too (the caller then shows the points without marking anything changed).
int RunKeyInPointsDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
