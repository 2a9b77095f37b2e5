#pragma once
// The object tables a DEFINE product keeps beside the shared ones (a seepage problem's initial water
// table, for one): the shared tools know nothing of their records and reach them only through these
// hooks, which the product installs with its other hooks. A product without such tables installs
// NoFurtherObjectTables(); until a product is installed, that is what the shared tools see.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vh {
class DeviceContext;
}  // namespace vh

namespace vh::framework {
struct MarkSize;
struct ObjectPick;
struct SelectionViewRect;
}  // namespace vh::framework

namespace vh::definecore {

// A kind of object of the further tables as Modify Objects selects it: its selection-kind bit, the
// product's view flag that shows it, the View command that switches that flag and the Preferences check
// box that sets it.
struct FurtherObjectKind {
    int kind = 0;
    int viewFlag = 0;
    int toggleCommand = 0;
    int preferenceControl = 0;
};

struct FurtherObjectTables {
    std::vector<FurtherObjectKind> kinds;
    // A new or freed problem: the tables empty and their tools' state back to the start.
    std::function<void()> reset;
    // The undo copy: room made for it when Modify Objects opens, the tables copied into it and back (each
    // may throw std::bad_alloc, which the undo reports), and freed.
    std::function<void()> reserveUndo;
    std::function<void()> takeUndo;
    std::function<void()> restoreUndo;
    std::function<void()> freeUndo;
    // Whether the view shows any of their objects.
    std::function<bool()> anyVisible;
    // Modify Objects, for a kind of the list: the number of slots and the selected byte of an object in
    // use (index 0-based), or null.
    std::function<int(int kind)> slotCount;
    std::function<std::uint8_t*(int kind, int index)> selectedFlag;
    // Selects the shown objects lying whole inside the dragged rectangle; true when any was added.
    std::function<bool(const vh::framework::SelectionViewRect& view)> selectInside;
    // The object under the point after the sketch objects and the flux sections; false when none.
    std::function<bool(double x, double y, vh::framework::ObjectPick& pick)> pick;
    // Widens the world box by the selected objects.
    std::function<void(float box[4])> widenBySelected;
    // The mark of one object, and the marks of the selected ones after the pictures.
    std::function<void(vh::DeviceContext& dc, const vh::framework::MarkSize& size, int kind, int index)>
        drawMark;
    std::function<void(vh::DeviceContext& dc, const vh::framework::MarkSize& size)> drawSelectedMarks;
    // Passes every point of the selected objects through the map (moving and scaling them).
    std::function<void(const std::function<void(float& x, float& y)>& map)> mapSelectedPoints;
    // Deletes the selected objects; true when any was deleted.
    std::function<bool()> deleteSelected;
};

// The hooks of a product without further tables: nothing to reset, copy, show or select.
FurtherObjectTables NoFurtherObjectTables();

// The names of the hooks left out; empty when every one is there.
std::vector<std::string> MissingFurtherTableHooks(const FurtherObjectTables& tables);

void SetFurtherObjectTables(FurtherObjectTables tables);
const FurtherObjectTables& ActiveFurtherTables();

// The view flag of a further kind, 0 when the kind is not one of them.
int FurtherKindFlag(int kind);

}  // namespace vh::definecore
