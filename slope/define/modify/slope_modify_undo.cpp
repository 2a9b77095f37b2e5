/*
 * Holds a single copy of the problem and the drawing and gives the undo flow the callbacks that
 * reserve, fill, restore and clear it. Callers reach the flow through SlopeModifyUndo, and the
 * flow decides when each callback runs. A drawing copy that fails is thrown as std::bad_alloc, as
 * a vector that finds no memory does, so both reach the flow alike.
 */
#include "slope/define/modify/slope_modify_undo.h"

#include <memory>
#include <new>

#include "framework/app/app_windows.h"
#include "framework/modify/drawing_snapshot.h"
#include "framework/modify/selection_bounds.h"
#include "framework/modify/undo_flow.h"
#include "slope/define/modify/slope_modify_dialog.h"
#include "slope/define/modify/slope_modify_edits.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

// What Modify Objects can change of the problem; the function tables, settings and mesh stay out.
struct ProblemCopy {
    std::vector<SlopePointRecord> points;
    std::vector<LineRecord> lines;
    std::vector<SlopeSoilRecord> soils;
    std::vector<PiezometricLineRecord> piezometricLines;
    std::vector<SpecifiedSlipSurface> slipSurfaces;
    std::vector<PressureContourRecord> pressureContours;
    std::vector<PressureLineRecord> pressureLines;
    std::vector<AnchorRecord> anchors;
    SlipGridDefinition grid;
    SlipRadiusDefinition radius;
    SlipBlockDefinition leftBlock;
    SlipBlockDefinition rightBlock;
    SlipSurfaceLimits limits;
    std::int32_t axisPoint = 0;
    TensionCrackDefinition tensionCrack;
};

// The callbacks capture this, so the object must stay at one address for as long as the flow
// exists; SlopeModifyUndo therefore keeps it on the heap.
struct SlopeUndo {
    explicit SlopeUndo(SlopeProblem& p)
        : problem(p),
          flow(vh::framework::UndoCopies{[this] { Reserve(); }, [this] { Take(); }, [this] { Restore(); },
                                         [this] {
                                             copy = {};
                                             drawing = {};
                                         },
                                         RefreshSlopeModifyUndoButton, [this] { AfterUndo(); }}) {}

    void Reserve() {
        copy.points.reserve(problem.points.Slots().size());
        copy.lines.reserve(problem.lines.Slots().size());
        if (!vh::framework::ReserveDrawingSnapshot(drawing)) throw std::bad_alloc();
    }
    // The new ProblemCopy is built whole before it replaces the old one, so running out of memory
    // halfway through leaves copy as it was.
    void Take() {
        if (!vh::framework::CopyDrawingTablesInto(drawing)) throw std::bad_alloc();
        SlopeProblem& p = problem;
        copy = ProblemCopy{p.points.Slots(),
                           p.lines.Slots(),
                           p.soils.Slots(),
                           p.piezometricLines.Slots(),
                           p.slipSurfaces.Slots(),
                           p.pressureContours.Slots(),
                           p.pressureLines.Slots(),
                           p.anchors.Slots(),
                           p.grid,
                           p.radius,
                           p.leftBlock,
                           p.rightBlock,
                           p.limits,
                           p.axisPoint,
                           p.tensionCrack};
        vh::framework::TakeDrawingSettings(drawing);
    }
    // The drawing goes first, so a failure there throws before anything in the problem has
    // changed. The tables are copied, not moved, so the snapshot stays whole until the flow clears
    // it.
    void Restore() {
        if (!vh::framework::CopyDrawingTablesBack(drawing)) throw std::bad_alloc();
        SlopeProblem& p = problem;
        // Whole slot vectors come back, with their old length: a deleted point 5 is again in slot
        // 4, and the restored lists that name it find it. The highlights return too, and with them
        // the selection of that time.
        p.points.Slots() = copy.points;
        p.lines.Slots() = copy.lines;
        p.soils.Slots() = copy.soils;
        p.piezometricLines.Slots() = copy.piezometricLines;
        p.slipSurfaces.Slots() = copy.slipSurfaces;
        p.pressureContours.Slots() = copy.pressureContours;
        p.pressureLines.Slots() = copy.pressureLines;
        p.anchors.Slots() = copy.anchors;
        p.grid = copy.grid;
        p.radius = copy.radius;
        p.leftBlock = copy.leftBlock;
        p.rightBlock = copy.rightBlock;
        p.limits = copy.limits;
        p.axisPoint = copy.axisPoint;
        p.tensionCrack = copy.tensionCrack;
        vh::framework::RestoreDrawingSettings(drawing);
    }
    // The selection came back with the points, so its bounds are computed anew, and the repaint
    // comes last to show the final state.
    void AfterUndo() {
        RefreshSlipCorners(problem);
        vh::framework::ComputeSelectionBounds(true);
        vh::framework::RepaintView();
    }

    SlopeProblem& problem;
    ProblemCopy copy;
    vh::framework::DrawingSnapshot drawing;
    // Declared last, so that it is built after the members its callbacks use and destroyed before
    // them.
    vh::framework::UndoFlow flow;
};

}  // namespace

vh::framework::UndoFlow& SlopeModifyUndo(SlopeProblem& problem) {
    // One program, one problem: the undo lives as long as the program.
    static std::unique_ptr<SlopeUndo> undo;
    // A different problem gets a new SlopeUndo, which destroys the old copy and its flow; a
    // reference returned earlier must not be used after that.
    if (!undo || &undo->problem != &problem) undo = std::make_unique<SlopeUndo>(problem);
    return undo->flow;
}

}  // namespace vh::slope
