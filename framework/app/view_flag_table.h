#pragma once
// What the drawing shows: one flag per kind of object (1 shown, 0 hidden), numbered from 1 in the order
// the program's drawing file and default settings store them. Which kinds there are, and how many, is
// the program's: a DEFINE program has its problem's objects, a CONTOUR program its results' as well. The
// program supplies its table; the shared frame, view and tools address flags by number only.
#include <cstdint>

namespace vh::framework {

// Sent to the open tool dialog (as a command with the toggle's command in lParam) when a view toggle
// changed what the drawing shows.
constexpr int kViewToggleNotification = 199;

// Which of a program's flags show the objects every program's drawing may hold, which the shared tools
// bring into view when they start and Modify Objects selects only while shown: the sketched axes, the
// imported pictures and the sketch objects (lines, circles, arcs, texts). 0 where the program has no
// such flag.
struct SharedObjectFlags {
    int axes = 0;
    int pictures = 0;
    int sketchObjects = 0;
};

// A program's flags: flag n in flags[n] (slot 0 unused), `count` of them. The table does not own them.
// A program whose flags do not all start shown gives their built-in values in `defaults` (same layout).
class ViewFlagTable {
  public:
    ViewFlagTable() = default;
    ViewFlagTable(std::int32_t* flags, int count, SharedObjectFlags shared = {},
                  const std::int32_t* defaults = nullptr)
        : flags_(flags), count_(flags ? count : 0), shared_(shared), defaults_(defaults) {}

    const SharedObjectFlags& SharedObjects() const { return shared_; }

    int Count() const { return count_; }
    bool IsFlag(int flag) const { return flag >= 1 && flag <= count_; }
    // False for a number outside the table.
    bool Shown(int flag) const { return IsFlag(flag) && flags_[flag] != 0; }
    // The stored value (a number step may be above 1); 0 for a number outside the table.
    std::int32_t Value(int flag) const { return IsFlag(flag) ? flags_[flag] : 0; }
    // Stores the value; a number outside the table is ignored.
    void Set(int flag, std::int32_t value) {
        if (IsFlag(flag)) flags_[flag] = value;
    }

    // Every flag to its built-in value: the program's default, else 1.
    void Reset();
    // A plain toggle: the flag becomes 1 - flag.
    void Toggle(int flag);
    // Objects and their numbers are coupled: hiding the objects hides their numbers; showing the
    // numbers shows the objects.
    void ToggleObjects(int objects, int numbers);
    void ToggleNumbers(int objects, int numbers);
    // Switches the flags on; true when one was off. Numbers outside the table are ignored.
    bool Show(const int* flags, int count);

  private:
    std::int32_t* flags_ = nullptr;
    int count_ = 0;
    SharedObjectFlags shared_;
    const std::int32_t* defaults_ = nullptr;
};

// The running program's table (start-up installs it); until one is installed the table is empty and
// every flag reads as hidden.
void SetViewFlagTable(const ViewFlagTable& table);
ViewFlagTable& ActiveViewFlags();

// Switches one flag of the running program's table on and repaints the view when it was off; a number
// outside the table (0 for a flag the program lacks) does nothing.
void ShowViewFlag(int flag);

// Tells the open tool dialog (command 199 with the toggle's command) and repaints the view.
void NotifyViewToggle(int commandId);

}  // namespace vh::framework
