#pragma once
// What the shared CONTOUR code asks of the product whose CONTOUR program runs, beyond what every DEFINE
// and CONTOUR program answers (framework ProductTraits). Each CONTOUR program's main installs its
// product's traits; until then a neutral product answers: no quantities, nothing of its own. A product
// with node fields also hands over its field layer (contourcore/fieldproduct: its steps, vectors, flow
// paths and the open sequence that loads them); a product without node fields neither installs nor
// links it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "contourcore/problem/result_view_toggle.h"
#include "framework/labels/project_label.h"
#include "framework/product/product_traits.h"
#include "platform/ui/messages.h"

namespace vh {
class Dialog;
class Window;
}  // namespace vh

namespace vh::contourcore {
class ResultDrawingSections;
}

namespace vh::contourcore {

struct ResultProblem;

// The prompts of placing an imported picture, of the Scale Picture tool before and after its reference
// points, and of Modify Pictures.
struct PicturePromptIds {
    int place = 1489;
    int scale = 1479;
    int scaleReady = 1484;
    int modify = 1478;
};

// The VIEW line of the program's drawing file: the flags it keeps, place by place (each the number of a
// flag of the program, 1 to kMaxResultViewFlags), and the flags that files of older versions lack, which
// reading one shows or hides.
struct ResultDrawingViewFlags {
    std::vector<int> order;
    std::vector<int> shownByOlderFiles;
    // The width each flag is written in, one blank between two.
    int width = 3;
    std::vector<int> hiddenByOlderFiles;
};

// How a product opens a problem: the open commands and the reload ask it. The field layer opens the
// chosen steps of a product with node fields; a product without them opens its problem its own way.
class ResultProblemOpening {
  public:
    virtual ~ResultProblemOpening() = default;
    // Whether the product reads problems at all; the open commands do nothing when it does not.
    virtual bool OpensProblems() = 0;
    // The steps to view for the data file of the data-file path; 1 chosen, 0 not (cancelled, nothing to
    // show), -1 when a reset failed. keepChosen (the reload) keeps the steps already chosen when the
    // program offers no choice.
    virtual int ChooseSteps(ResultProblem& problem, bool keepChosen) = 0;
    // The open sequence over the chosen steps: 1 shown, 0 after the message of a failure, -1 when a reset
    // failed.
    virtual int OpenProblem(ResultProblem& problem, bool readOwnDrawingFile) = 0;
};

// The part of the shared CONTOUR code only a product with node fields installs; contourcore/fieldproduct
// makes it.
class ResultFieldLayer : public ResultProblemOpening {
  public:
    // At start-up, once the product's traits are installed: the steps of an opened problem chosen in the
    // Time Increments dialog, and the layer's mouse modes.
    virtual void Install() = 0;
    // The layer's mouse modes (node and element information, graph nodes, flux labels, flow paths),
    // registered again whenever the shared ones are.
    virtual void RegisterModeTools() = 0;
    // The layer's commands (View / Time Increments, Node and Element Information, Element Regions and
    // Preferences, Draw / Contours, Vectors, Flow Paths, Graph and Flux Labels); false for another.
    virtual bool RouteCommand(int id) = 0;

    // Whether the layer's objects (nodes, boundary conditions, elements, infinite elements, flux sections,
    // flow paths, element vectors) have something to draw as the view flags stand, and the rectangle they
    // take, for the drawing's extents.
    virtual bool AnyVisibleFieldObjects() = 0;
    virtual void WidenByFieldObjects(float box[4]) = 0;

    // After Element Regions changed which elements are shown and the steps were loaded again: what the
    // layer keeps over the shown elements (the stored flow paths) made again.
    virtual void RefreshAfterRegionChange() = 0;

    // The contours of the current contour quantity, when a toggle shows contour lines or shading that were
    // never generated.
    virtual void GenerateCurrentContours() = 0;
};

// The first strings of the quantity lists' names (see ResultProductTraits::QuantityNames).
struct ResultQuantityNames {
    int contour = 320;
    int graph = 380;
    int shortGraph = 431;
    // The entries of the Draw Graph dialog's versus list (their names from 410, their axis titles from
    // 460): distance, x, y and time, unless the product graphs against more.
    int versusCount = 4;
};

class ResultProductTraits : public vh::framework::ProductTraits {
  public:
    // The extension of the CONTOUR drawing file of the problem shown: the program's one, unless the
    // product keeps a drawing file for each kind of display it shows a problem in.
    virtual std::string ContourDrawingExtension(const ResultProblem& problem) const;

    // The files whose change tells that the solver has run the problem again, given its convergence file
    // (the new-results watch takes the newest of them): the convergence file, unless the product's solver
    // has runs that write none.
    virtual std::vector<std::string> NewRunFiles(const std::string& convergenceFile) const;

    // The entries of the product's contour-quantity and graph-quantity lists: a stored quantity index
    // outside them is never taken.
    virtual int ContourQuantityCount() const;
    virtual int GraphQuantityCount() const;
    // The first string of each list's names: the contour quantities', the graph quantities' (the graph's
    // title too) and their short names (the columns of saved graph data). The CONTOUR programs' 320, 380
    // and 431, unless a product's kinds of display list other quantities.
    virtual ResultQuantityNames QuantityNames() const;

    // The engineering units of a problem opened without a drawing of its own, from what its data file
    // says: the units whose unit weight of water is nearest the problem's, unless the product's data file
    // tells its units another way.
    virtual int EngineeringUnitsOfProblem(const ResultProblem& problem) const;

    // The View Preferences toggles of the program, by command. The field programs' numbering unless the
    // product numbers its own.
    virtual std::span<const ResultViewToggle> ViewToggles() const;

    // Whether contour quantity `index` is contoured as a base-10 logarithm (its labels show 10 to the
    // level). None in the neutral product.
    virtual bool IsLogContourQuantity(int index) const;

    // The name of the quantity graphed (the graph's title, or the short one heading the columns of saved
    // graph data): the graph settings' quantity in the product's lists, unless the product graphs
    // something else as well.
    virtual std::string GraphQuantityTitle(bool shortName) const;

    // The status-bar prompts of the picture modes. The field programs' numbering unless the product
    // numbers its own.
    virtual PicturePromptIds PicturePrompts() const;

    // How many view flags the program numbers (at most kMaxResultViewFlags): its table, its default
    // settings and, unless it keeps its own, its drawing file hold that many. The field programs' seventeen
    // unless the product numbers its own.
    virtual int ViewFlagCount() const;

    // The view flags of the drawing file in the order they are stored, and those its older files lack.
    // Flags 1 to ViewFlagCount() in their numbering, with the field programs' flags that older files
    // lack, unless the product keeps its own.
    virtual ResultDrawingViewFlags DrawingFileViewFlags() const;

    // The view flags of a reset problem, over the field programs' built-in ones (`before` the flags the
    // reset found). The field programs' unless the product numbers its own.
    virtual void ResetViewFlags(const std::int32_t* before, std::int32_t* flags) const;

    // The user's default settings of a product that keeps its own set of them (its own values, order and
    // formats): read over the current settings, or written; 1 or 0 as the shared reader and writer. -1,
    // the neutral answer, for the shared ones.
    virtual int ReadOwnDefaultSettings() { return -1; }
    virtual int WriteOwnDefaultSettings() { return -1; }

    // Empties what the product holds of the problem when the shared problem is reset (File / New, the
    // start of an open). Nothing in a product that holds nothing of its own.
    virtual void ResetProductProblem() {}

    // The sections of the drawing file that are the product's (contourcore/drawingfile): by default the
    // shared label sizes alone; a product keeps what its kind adds (the field products theirs).
    virtual std::unique_ptr<ResultDrawingSections> DrawingSections();

    // What a product draws beyond the shared objects (a product without node fields draws its own model
    // and results): whether any of it is shown, and its world extents, labels included, widening box.
    // Nothing in the neutral product.
    virtual bool AnyVisibleProductObjects();
    virtual void CollectProductObjectsExtents(float box[4]);

    // The product's own tools of the shared mouse modes, registered after the shared ones whenever they
    // are (a tool registered again replaces the shared one). None in the neutral product.
    virtual void RegisterProductModeTools();

    // The product's field layer (not owned); none for a product without node fields.
    virtual ResultFieldLayer* FieldLayer() { return nullptr; }

    // What opens the product's problems (not owned): its field layer, unless the product opens them its
    // own way; none opens nothing.
    virtual ResultProblemOpening* ProblemOpening() { return FieldLayer(); }

    // The project label's fields of a product without node fields: those every program has, unless the
    // product names its own.
    virtual vh::framework::ProjectLabelFieldSource ProjectLabelFields() const { return {}; }

    // The template of Help / About: the framework's number unless the program numbers its own.
    virtual int AboutDialogId() const;
};

// Installs the running CONTOUR program's traits, also as the framework's product traits (not owned;
// nullptr restores the neutral product).
void SetResultProductTraits(ResultProductTraits* traits);
ResultProductTraits& ActiveResultProductTraits();

}  // namespace vh::contourcore
