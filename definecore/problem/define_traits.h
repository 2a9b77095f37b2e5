#pragma once
// What the shared DEFINE code asks of the mesh product whose program is running, beyond what every
// program's shell asks: its data file, its settings of a new problem, its sort direction, what follows
// the removal of side conditions, and the unit weight its Scale dialog keeps. The product's traits
// derive from this class, a product with a mesh's from MeshDefineTraits (definecore/meshrules), which adds
// the rules of its boundary fields; traits of another kind (or none) give the neutral answers: no data
// file, no tables of its own, no settings of its own, a vertical sort, nothing to bring into agreement,
// the unit weight of water in metric units, and no view flags.
#include <string>
#include <vector>

#include "definecore/problem/product_tables.h"
#include "framework/app/view_flag_table.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/product/product_traits.h"
#include "platform/ui/messages.h"

namespace vh {
class Dialog;
}

namespace vh::framework {
class FileReader;
class FileWriter;
}  // namespace vh::framework

namespace vh::definecore {

// Which of the product's view flags show the objects the shared DEFINE tools pick, select, draw into
// their dialogs and bring into view when they start. The product numbers its flags in the order its
// drawing file and default settings keep them; 0 where it has no such flag (its objects then count as
// hidden).
struct DefineViewFlagNumbers {
    int nodes = 0;
    int elements = 0;
    int nodeNumbers = 0;
    int elementNumbers = 0;
    // A node or element number is drawn only when it is a multiple of its step; the Preferences dialog
    // sets both back to 1.
    int nodeNumberStep = 0;
    int elementNumberStep = 0;
    int materialColours = 0;
    int infiniteElements = 0;
    int boundaryConditions = 0;
    int fluxSections = 0;
    // A product drawing initial conditions shows them in place of the boundary conditions, never both;
    // 0 when it draws none.
    int initialConditions = 0;
};

// A check box of View / Preferences and the product's view flag it shows and sets.
struct PreferenceCheck {
    int control;
    int flag;
};

// The numbers of the shared check boxes of View / Preferences that differ between the products' layouts
// of the dialog (scripts address the boxes by them).
struct PreferenceControlIds {
    int elementNumbers = 220;
    int boundaryConditions = 221;
    int initialConditions = 287;
    int pictures = 286;
};

class DefineTraits : public vh::framework::ProductTraits {
  public:
    // A new problem: the product's analysis settings to their defaults. `engineeringUnits` is the code in
    // force after the view settings were reset (1 m, 2 cm, 3 mm, 4 ft, 5 in).
    virtual void ResetProblemSettings(int engineeringUnits);

    // The product's own tables of a new problem (definecore/problem/product_tables.h), with the records a
    // new problem starts with. 1, or 0 after a message when memory ran out; traits of no product make
    // none.
    virtual int MakeProductTables(ClonedPart<ProductTables>& tables);

    // The direction the mesh is renumbered in, as last chosen for Sort: 0 vertically (up each column of
    // nodes), 1 horizontally (along each row).
    virtual int SortDirection() const;
    // The direction chosen in the Verify/Sort dialog, which the problem keeps; a product without one
    // keeps nothing.
    virtual void SetSortDirection(int) {}

    // Writes the problem as the product's data file. 1, or 0 after the first line that failed (reported).
    virtual int WriteDataFile(vh::framework::FileWriter& file);
    // Reads the product's data file into the problem just reset. 1, or 0 with the offending line in
    // `line` and the problem as it was before. A product without a data file reads nothing.
    virtual int ReadDataFile(vh::framework::FileReader& file, std::string& line);

    // Sides carrying an edge boundary condition were removed: the product brings the node boundary
    // kinds into agreement with what is left. 1, or 0 after a message.
    virtual int EdgeBoundariesRemoved();

    // The unit weight the Scale dialog shows and sets, from which a drawing is fitted to a mesh read
    // without its drawing file (it tells the engineering units); a product without one keeps nothing.
    virtual double ScaleUnitWeight() const;
    virtual void SetScaleUnitWeight(double) {}

    // The product's view flags (it owns them), with the shared objects' flags among them, and which of
    // them show the objects of the shared DEFINE tools.
    virtual vh::framework::ViewFlagTable ViewFlags();
    virtual DefineViewFlagNumbers ViewFlagNumbers() const;
    // The flag each position of the default settings' View value holds, when the product keeps them in an
    // order other than their own; empty (the neutral answer) for their own order.
    virtual std::vector<int> DefaultSettingsViewOrder() const;
    // The flags the drawing file's VIEW line keeps (as many as the product has), and those that older files
    // lack; installing the product hands them to the drawing file. The neutral traits have none, which is
    // refused at start-up as a product's.
    virtual vh::framework::DrawingViewFlags DrawingFileViewFlags() const;

    // View / Preferences: the product's own check boxes (shown and set as the shared ones that its dialog
    // holds), and its other controls. Every message goes to the product first (WM_INITDIALOG after the
    // shared start); -1 leaves it to the shared dialog. ApplyPreferences takes the product's choices on OK,
    // once the shared ones are checked and taken and before the drawing is redrawn. None in the neutral
    // traits.
    virtual std::vector<PreferenceCheck> OwnPreferenceChecks() const { return {}; }
    virtual PreferenceControlIds PreferenceControls() const { return {}; }
    virtual vh::LRESULT PreferencesDialogMessage(vh::Dialog&, unsigned, vh::WPARAM, vh::LPARAM) { return -1; }
    virtual void ApplyPreferences(vh::Dialog&) {}

    // A product whose drawing file has sections of its own writes and reads it with its own writer and
    // loader; none (the neutral answer) writes and reads the shared layout.
    virtual vh::framework::DrawingFileWriter OwnDrawingFileWriter() const;
    virtual vh::framework::DrawingFileLoader OwnDrawingFileLoader() const;

    // A file about to be imported as `type` (an OpenProblemFile type other than the own data file),
    // looked at before the open problem is given up for it: 0 after a message when the product refuses
    // it (the problem then stays as it was), else 1. The neutral answer takes every file.
    virtual int AcceptImportedFile(const std::string& path, int type);
};

// The running product's DEFINE traits: the installed product traits when they are DEFINE traits, else
// the neutral ones.
DefineTraits& ActiveDefineTraits();

}  // namespace vh::definecore
