#pragma once
// Which anchor or line load lies under the pointer, tested in page units on the symbols as the painter
// draws them. On a hit on a shaft or an arrow the pointer and the caller's world point move onto it.
namespace vh::slope {

struct SlopeProblem;

// The anchor whose point or drawn shaft lies under the world point (which moves onto the shaft), 0 for
// none.
int FindAnchorAtPoint(const SlopeProblem& problem, double& x, double& y);

// The point whose load arrow lies under the world point (which moves onto the arrow), or -1.
int FindLineLoadAt(const SlopeProblem& problem, double& x, double& y);

}  // namespace vh::slope
