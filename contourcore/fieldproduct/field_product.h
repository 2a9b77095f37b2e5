#pragma once
// A CONTOUR product with node fields: over what every CONTOUR product answers, the readers of its data
// and step files, the table of its time steps, the node values it contours, graphs and lists in View
// Information, the slots its flow paths follow and its element vectors.
// Its field layer (the open's hooks over chosen steps, Time Increments, Draw / Vectors, Draw / Flow
// Paths) is installed with it; only a product with node fields links this layer.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "contourcore/fieldproduct/flow_path_slots.h"
#include "contourcore/fieldproduct/result_problem_loader.h"
#include "contourcore/fieldproduct/time_increment_kinds.h"
#include "contourcore/product/result_product.h"
#include "platform/ui/messages.h"

namespace vh {
class Dialog;
class Window;
}  // namespace vh

namespace vh::contourcore {

struct AnalysisTimeTable;
struct ResultProblem;

// Where a graph quantity's value at a node is kept (-1 the node's primary value, else a slot of its
// result values) and the step files that carry it (the product's file bits).
struct GraphQuantitySource {
    int slot = -1;
    int files = 0;
    // A quantity derived from a node's values rather than kept in one (null: the slot's value).
    double (*value)(const ResultProblem& problem, std::size_t nodeSlot) = nullptr;
    // A quantity that acts on a line through the node (a stress normal or tangential to it): its value for
    // the line's direction (dx, dy; both 0 where the line has no length). Graphed along the chosen nodes,
    // the line runs from the node before to the node after.
    double (*alongLine)(const ResultProblem& problem, std::size_t nodeSlot, double dx, double dy) = nullptr;
};

class FieldResultProductTraits : public ResultProductTraits {
  public:
    // The stored flow paths traced again over the elements now shown (RefreshFlowPathsAfterRegionChange
    // over the product's field). Nothing in the neutral product, which opens no problem.
    virtual void RetraceFlowPathsAfterRegionChange();

    // The node-value slots of the velocity the flow paths follow and of the no-flow test.
    virtual FlowPathSlots FlowPathValueSlots() const;

    // Reads the analysis and the time-step table of the data file when the steps to view are chosen: 1,
    // or 0 after a message. The neutral product reads nothing.
    virtual int ReadTimeIncrementList(const std::string& dataPath, AnalysisTimeTable& table);

    // The kinds of step files Time Increments offers, read after ReadTimeIncrementList; none in the neutral
    // product. The kind chosen and the value to contour across its steps are given once the user accepts,
    // before the problem is reset for the chosen steps.
    virtual TimeIncrementKinds OfferedTimeIncrementKinds();
    virtual void ChooseTimeIncrementKind(int kind, float valueToContour);

    // The product's readers of an opened problem; none in the neutral product (nothing opens).
    virtual ResultProblemLoader* ProblemLoader();

    // Computes the node values of the current contour quantity and generates its contours, when a toggle
    // shows contour lines or shading that were never generated. Nothing while no step is loaded.
    virtual void GenerateCurrentContours();

    // The current contour quantity of the loaded step into the nodes' display values (over the contoured
    // elements). 1 with the range of the values; 0 while no step is loaded or no node takes a value.
    virtual int ComputeContourNodeValues(float& min, float& max);

    // After Element Regions changed which elements are shown: the lines of the selected steps built again
    // and the loaded step read again with all its files. 1 (also when no step is loaded), or 0 after the
    // loader's message.
    virtual int ReloadStepsAfterRegionChange();

    // View Information of the loaded step: the rows (caption, TAB, value) of node index `node`; the
    // integration-point values of the elements about element index `element` read (1, or 0 after the
    // message), then the rows of its integration point `point` (from 1). The neutral product reads and
    // lists nothing.
    virtual std::vector<std::string> NodeInformationRows(int node);
    virtual int LoadInformationPointValues(int element);
    virtual std::vector<std::string> ElementInformationRows(int element, int point);

    // The graph quantities, index by index (GraphQuantityCount entries); none in the neutral product.
    virtual std::span<const GraphQuantitySource> GraphQuantities() const;

    // Reads the files `files` of chosen step `step` into the node values for a graph; the caller keeps
    // the loaded step. 1, or 0 after the loader's message.
    virtual int LoadGraphStep(int step, int files);
    // A product that reads a step's files only as they are first needed reads those of `files` the loaded
    // step has not read yet. 1, or 0 after the loader's message; the neutral product reads them all with
    // the step and has none left.
    virtual int ReadFilesOfLoadedStep(int files);

    // The graph against time and the all-data table of the Draw Graph dialog, into g_graphData from its
    // chosen nodes and steps. 1 when the table is ready, 0 after a message (or none, as the product
    // decides). Nothing in the neutral product.
    virtual int BuildGraphVsTime(vh::Window* owner);
    // Whether the graph settings' quantity can be graphed against their versus choice; false after the
    // product's message over owner. Every quantity can by default.
    virtual bool AcceptGraphQuantity(vh::Window*) { return true; }
    virtual int BuildGraphAllData(vh::Window* owner);
    // The graph against distance, x or y along the chosen nodes, into g_graphData. 1 when the table is
    // ready, 0 after a message; nothing in the neutral product.
    virtual int BuildGraphAlongNodes(vh::Window*) { return 0; }

    // The Draw Graph dialog's controls a product adds to the shared ones: set up once the shared ones are
    // filled, their commands (true when taken, before the shared ones see them), and their choices kept
    // when the dialog closes.
    virtual void GraphDialogOpened(vh::Dialog&) {}
    virtual bool GraphDialogCommand(vh::Dialog&, int /*id*/, unsigned /*code*/) { return false; }
    virtual void GraphDialogClosing(vh::Dialog&) {}

    // View / Preferences: the product's own controls of the dialog. Every message goes to the product first
    // (WM_INITDIALOG after the shared start); -1 leaves it to the shared dialog. ApplyPreferences takes the
    // product's choices on OK, once the shared ones are checked and taken and before the drawing is brought
    // up to date. Nothing of the product's in the neutral product.
    virtual vh::LRESULT PreferencesDialogMessage(vh::Dialog&, unsigned, vh::WPARAM, vh::LPARAM) { return -1; }
    virtual void ApplyPreferences(vh::Dialog&) {}

    // The field programs' drawing-file sections (contourcore/fieldproduct/field_drawing_sections.h).
    std::unique_ptr<ResultDrawingSections> DrawingSections() override;

    // The element vectors of the loaded step on the drawing (clip in page units, pageFlag as for
    // WorldToPage): the field programs' thermal vectors unless the product draws its own.
    virtual void DrawElementVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag);

    ResultFieldLayer* FieldLayer() final;
};

// The installed product's field traits; a neutral field product while the installed product has none.
FieldResultProductTraits& ActiveFieldProductTraits();

// A ReadTimeIncrementList that could not read the data file says so, naming the file, as the dialog may be
// about another problem than the one shown: "Cannot open file." with the path, or the line that could not
// be read. 0.
int ShowTimeIncrementListFailure(const std::string& dataPath, bool cannotOpen, const std::string& failedLine);

}  // namespace vh::contourcore
