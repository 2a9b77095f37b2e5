#pragma once
// KeyIn Lines: the points of each soil line in order, edited in a copy of the line table that OK puts in
// place of the problem's.
namespace vh {
class Window;
}

namespace vh::slope {

struct SlopeProblem;

constexpr int IDD_KEYIN_LINES = 3150;

// 1 after OK; 0 after Cancel, or when the problem has no soils and so no lines.
int RunKeyInLinesDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
