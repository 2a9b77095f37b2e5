#pragma once
// A modal dialog that completes a drawn slip definition (the grid's or a block's increments, the radius):
// Apply checks and stores its fields, OK does so with the view's marks gone and marks the problem
// modified, Cancel puts back what the drawing changed, and a spin steps an angle within its range.
#include "platform/ui/dialog.h"

namespace vh {
class Control;
}

namespace vh::slope {

struct SlopeProblem;
struct ProjectionRange;

class SlipDefinitionDialog {
  public:
    virtual ~SlipDefinitionDialog() = default;
    // Runs the dialog of the template: 1 after OK, 0 after Cancel.
    int Run(int templateId, vh::Window* owner);

  protected:
    explicit SlipDefinitionDialog(SlopeProblem& problem) : problem_(problem) {}

    virtual void Open(vh::Dialog& dialog) = 0;
    // False after a field was refused (its message shown, the focus on it).
    virtual bool Apply(vh::Dialog& dialog) = 0;
    virtual void ClearHighlights() = 0;
    virtual void Cancel() = 0;
    // The dialog's other commands; 0 when not handled.
    virtual vh::LRESULT Command(vh::Dialog& dialog, int id, int code) = 0;
    virtual void Spin(vh::Dialog& dialog, vh::Control* spin) = 0;
    // F1; 0 lets the template's own topic show.
    virtual vh::LRESULT Help() { return 0; }

    // The angle the spin stands at, when it lies within the range in whole degrees: the field shows it
    // and it is returned in `angle`.
    static bool SteppedAngle(vh::Dialog& dialog, const vh::Control& spin, const ProjectionRange& range,
                             int field, float& angle);

    SlopeProblem& problem_;

  private:
    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM l);
};

}  // namespace vh::slope
