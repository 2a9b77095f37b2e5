/*
 * Works out which entries of one tool bar to show for a set of hidden commands, then applies that
 * place by place; an entry of 0 is a separator.
 */
#include "framework/app/bar_hiding.h"

#include <vector>

#include "platform/ui/commands.h"

namespace vh::framework {

// One pass with a flag for "a button was shown since the last kept separator". For buttons {0, 5,
// 0, 6, 0, 7} with 6 hidden, places 0 and 4 are redundant: nothing is shown before the first, and
// only the hidden 6 precedes the other.
std::set<std::size_t> RedundantSeparators(std::span<const int> buttons, const std::set<int>& hidden) {
    std::set<std::size_t> redundant;
    bool shownSince = false;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] != 0) {
            if (!hidden.count(buttons[i])) shownSince = true;
            continue;
        }
        if (i + 1 == buttons.size()) break;
        if (!shownSince)
            redundant.insert(i);
        else
            shownSince = false;
    }
    return redundant;
}

void ShowBarButtonsBut(vh::Window* frame, int toolBarId, const std::set<int>& hidden) {
    const vh::FrameBars* bars = vh::WindowBars(frame);
    if (!bars) return;
    for (const vh::ToolBarResource* bar : bars->toolBars) {
        if (bar->id != toolBarId) continue;
        const std::vector<int> buttons = bar->buttons;
        const std::set<std::size_t> redundant = RedundantSeparators(buttons, hidden);
        for (std::size_t place = 0; place < buttons.size(); ++place) {
            const bool shown = buttons[place] ? !hidden.count(buttons[place]) : !redundant.count(place);
            vh::ShowToolBarEntry(frame, toolBarId, place, shown);
        }
        return;
    }
}

}  // namespace vh::framework
