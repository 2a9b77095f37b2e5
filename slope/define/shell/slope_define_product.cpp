/*
 * Answers the shared DEFINE code by passing each call on to the slope routines, together with the
 * problem, drawing state, import readers or labels that the routine needs. The traits serve the
 * calls made while the program runs: reset, data file, view flags, commands, help and painting.
 * The product registers the modes and builds the hooks, whose lambdas work on the same problem.
 * Everything shares that one live problem by reference or pointer, so a change made through one
 * route is seen by the others at once, and the product has to outlive whatever it has handed out.
 */
#include "slope/define/shell/slope_define_product.h"

#include <memory>
#include <vector>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/bar_hiding.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/picturetools/picture_modes.h"
#include "platform/base/string_table.h"
#include "slope/define/drawing/model_extents.h"
#include "slope/define/drawing/slope_model_painter.h"
#include "slope/define/drawing/slope_view_state.h"
#include "slope/define/drawmodes/polyline_lists.h"
#include "slope/define/information/slope_information_tools.h"
#include "slope/define/modify/slope_modify_dialog.h"
#include "slope/define/shell/slope_bar_rules.h"
#include "slope/define/shell/slope_commands.h"
#include "slope/define/shell/slope_draw_commands.h"
#include "slope/define/shell/slope_help_contexts.h"
#include "slope/define/shell/slope_labels.h"
#include "slope/define/shell/slope_modes.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/data_file_writer.h"
#include "slope/files/drawing_file.h"

namespace vh::slope {

namespace {

// The slope tables stay with the product's problem, which every routine is handed; the shared problem
// holds this marker so that the shared tables' copies and resets know the product.
class SlopeProductTables final : public vh::definecore::ProductTables {
  public:
    // Keeps only the address, so the problem must outlive this marker and every clone made from
    // it.
    explicit SlopeProductTables(const SlopeProblem& problem) : problem_(&problem) {}
    // A clone is a second pointer to the same live problem, not a snapshot of the slope tables. A
    // copy of the shared problem therefore sees later soil edits too, and cannot be used to bring
    // old soils back.
    std::unique_ptr<vh::definecore::ProductTables> Clone() const override {
        return std::make_unique<SlopeProductTables>(*problem_);
    }
    std::vector<int> MaterialNumbers() const override {
        std::vector<int> numbers;
        // Slots with number 0 are passed over as empty. The rest keep their slot order, so slots
        // numbered 3, 0, 1 give 3, 1, and a caller that needs them sorted must sort them.
        for (const SlopeSoilRecord& soil : problem_->soils.Slots())
            if (soil.number != 0) numbers.push_back(soil.number);
        return numbers;
    }
    bool MaterialIsActive(int number) const override { return problem_->soils.InUse(number); }

  private:
    const SlopeProblem* problem_;
};

}  // namespace

// The problem is renewed first because the drawing state is reset against it; the other way round,
// the reset would be handed the old problem.
void SlopeDefineTraits::ResetProblemSettings(int engineeringUnits) {
    NewSlopeProblem(problem_, engineeringUnits);
    ResetDrawingState(drawing_, problem_);
}

int SlopeDefineTraits::MakeProductTables(vh::definecore::ClonedPart<vh::definecore::ProductTables>& tables) {
    tables.reset(std::make_unique<SlopeProductTables>(problem_));
    return 1;
}

double SlopeDefineTraits::ScaleUnitWeight() const {
    return problem_.settings.waterUnitWeight;
}

void SlopeDefineTraits::SetScaleUnitWeight(double weight) {
    // The weight is narrowed to float, so ScaleUnitWeight may not give back exactly what was set:
    // 62.4 returns as about 62.4000015. Compare such values with a tolerance.
    problem_.settings.waterUnitWeight = static_cast<float>(weight);
}

// The save has just stamped the problem's project with the time of the save; the data file carries it.
int SlopeDefineTraits::WriteDataFile(vh::framework::FileWriter& file) {
    const auto& project = vh::definecore::g_problem.project;
    // The cut counts from the front, and a stamp shorter than the limit, even an empty one, is
    // copied whole. Both stamps are set before the writing starts, so the problem holds the new
    // ones even if the write then fails.
    problem_.settings.savedDate = project.lastSavedDate.substr(0, kSavedStampMaxChars);
    problem_.settings.savedTime = project.lastSavedTime.substr(0, kSavedStampMaxChars);
    return WriteSlopeDataFile(file, problem_);
}

int SlopeDefineTraits::ReadDataFile(vh::framework::FileReader& file, std::string& line) {
    return ReadSlopeDataFile(file, problem_, line);
}

vh::framework::ViewFlagTable SlopeDefineTraits::ViewFlags() {
    // The three indexes tell the shared table which slope flags are the axes, the pictures and the
    // sketch objects. They are told apart by position alone, so their order must stay.
    return vh::framework::ViewFlagTable(SlopeViewFlags(), kSlopeViewFlagCount,
                                        {kViewAxes, kViewPictures, kViewSketchObjects});
}

std::vector<int> SlopeDefineTraits::DefaultSettingsViewOrder() const {
    // The caller gets its own vector and can reorder it without touching the constant order.
    return {kViewFlagsInSettingsOrder.begin(), kViewFlagsInSettingsOrder.end()};
}

vh::framework::DrawingViewFlags SlopeDefineTraits::DrawingFileViewFlags() const {
    return SlopeDrawingFileViewFlags(SlopeViewFlags());
}

vh::framework::DrawingFileWriter SlopeDefineTraits::OwnDrawingFileWriter() const {
    return WriteSlopeDrawingFile;
}

vh::framework::DrawingFileLoader SlopeDefineTraits::OwnDrawingFileLoader() const {
    // Captures the labels by reference and not the traits object. The program label is looked up
    // when a drawing is loaded, not when the loader is made, so the labels must outlive the
    // loader.
    return [&labels = labels_](const std::string& dataPath) {
        return LoadSlopeDrawingFile(dataPath, labels.soilProgram);
    };
}

int SlopeDefineTraits::AcceptImportedFile(const std::string& path, int type) {
    return AcceptSlopeImport(path, type, imports_);
}

bool SlopeDefineTraits::RouteViewCommand(int commandId) {
    return RouteSlopeCommand(problem_, drawing_, commandId);
}

void SlopeDefineTraits::UpdateToolBarButtons() {
    // Each bar is given the buttons to hide, and these are worked out from the problem on every
    // call. A change in the problem that affects them shows on the bars only after this has run
    // again.
    vh::framework::ShowBarButtonsBut(vh::framework::g_frameWindow, vh::framework::kBarMode,
                                     HiddenModeBarButtons(problem_));
    vh::framework::ShowBarButtonsBut(vh::framework::g_frameWindow, vh::framework::kBarViewPreferences,
                                     HiddenViewBarButtons(problem_));
}

bool SlopeDefineTraits::GetCommandState(int commandId, bool& enabled, bool& checked) const {
    return GetSlopeCommandState(problem_, commandId, enabled, checked);
}

// The slope program has no analysis pane: start-up switches it off.
std::string SlopeDefineTraits::GetAnalysisPaneText() const {
    return std::string();
}

int SlopeDefineTraits::GetCommandHelpContext(int commandId) const {
    // Asks the same lookup as GetToolBarHelpContext, so a command and a tool bar button with the
    // same number share one help context.
    return SlopeToolBarHelpContext(commandId);
}

int SlopeDefineTraits::GetDialogHelpContext(int helpId) const {
    return SlopeDialogHelpContext(helpId);
}

int SlopeDefineTraits::GetToolBarHelpContext(int id) const {
    return SlopeToolBarHelpContext(id);
}

std::string SlopeDefineTraits::HelpFolderName() const {
    return "bravik";
}

void SlopeDefineTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) {
    // The list a polyline mode is drawing shows over the rest (soil lines and the crack line carry their
    // own mark), the radius dialog's field with the focus marks its part of the radius, and the anchor
    // the Draw Anchor Loads dialog shows is marked while the dialog is open.
    SlopeEditMarks marks;
    // Given a value at once, but read only after PolylineOfMode has returned true, since the tests
    // behind it are skipped otherwise. With list 3 of the slip surfaces being drawn, the marks get
    // that mode and number 3; in the soil line mode both keep their defaults.
    Polyline kind{};
    if (PolylineOfMode(vh::framework::g_currentMode, kind) && kind != Polyline::SoilLines &&
        kind != Polyline::TensionCrack) {
        marks.mode = vh::framework::g_currentMode;
        marks.number = drawing_.Of(kind).list;
    }
    // Copied whatever the mode is, so these marks stay on the view for as long as the drawing
    // state holds them.
    marks.radiusLines = drawing_.slip.radiusLinesShown;
    marks.leftAngle = drawing_.slip.leftAngleShown;
    marks.rightAngle = drawing_.slip.rightAngleShown;
    // Taken only in the anchor mode; in any other mode the mark keeps its default, even if the
    // drawing state still has a current anchor.
    if (vh::framework::g_currentMode == kModeDrawAnchors) marks.anchor = drawing_.anchor.current;
    PaintSlopeModel(dc, clip, problem_, viewFlag, marks);
}

SlopeDefineProduct::SlopeDefineProduct(SlopeImportReaders imports) : imports_(imports) {}

SlopeDefineProduct::~SlopeDefineProduct() {
    // The destructor's body runs before the members are destroyed, so the problem is still whole
    // when the labels let go of it. RegisterModes made that tie.
    ForgetSlopeDefineLabelsProblem(problem_);
}

// The draw modes keep references to the problem and the drawing state, so both must stay at the
// same address from here on.
void SlopeDefineProduct::RegisterModes() {
    RegisterSlopeModes(problem_);
    InstallSlopeModifyObjects(problem_);
    InstallSlopeInformationTools(problem_);
    RegisterSlopeDrawModes(problem_, drawing_);
    vh::framework::InstallDrawingCopyActions();
    InstallSlopeDefineLabels(labels_, problem_);
}

// The lambdas that capture this object read its members when they are called, so the hooks must
// not be used after the product is gone.
vh::definecore::DefineProductHooks SlopeDefineProduct::Hooks() {
    vh::definecore::DefineProductHooks hooks;
    hooks.readImportedFile = [this](vh::framework::FileReader& file, std::string& line, int type) {
        return ReadSlopeImport(file, problem_, line, type, imports_);
    };
    hooks.fitPageToProblem = [this] { return FitPageToSlopeProblem(problem_); };
    // The slope data file's strength functions are imported by their own dialog, not the shared import.
    hooks.functionSections.read = [](vh::framework::FileReader&, std::string&, int,
                                     vh::framework::ProblemTable<vh::definecore::FunctionRecord>&, int,
                                     float) { return 0; };
    hooks.functionSections.keywords[0] = "SFUNCTION";
    // The box is the caller's own array and is changed in place; nothing is returned.
    hooks.objectsExtents = [this](float box[4]) { WidenBySlopeModelExtents(problem_, box); };
    hooks.informationPage = [this](int kind, int index) {
        return SlopeInformationPage(problem_, kind, index);
    };
    // The whole set is assigned first and one entry is replaced after it. In the other order the
    // assignment would wipe out anyVisible, and the slope objects would not be counted.
    hooks.furtherTables = vh::definecore::NoFurtherObjectTables();
    hooks.furtherTables.anyVisible = [this] { return HasSlopeModelObjects(problem_); };
    return hooks;
}

}  // namespace vh::slope
