#pragma once
// A CONTOUR product with node fields: over what every CONTOUR product answers, the readers of its data
// and step files, the table of its time steps, the slots its flow paths follow and its element vectors.
// Its field layer (the open sequence over chosen steps, Time Increments, Draw / Vectors, Draw / Flow
// Paths) is installed with it; only a product with node fields links this layer.
#include <memory>
#include <string>

#include "contourcore/fieldproduct/flow_path_slots.h"
#include "contourcore/fieldproduct/result_problem_loader.h"
#include "contourcore/fieldproduct/time_increment_kinds.h"
#include "contourcore/product/result_product.h"

namespace vh::contourcore {

struct AnalysisTimeTable;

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

    // The field programs' drawing-file sections (contourcore/fieldproduct/field_drawing_sections.h).
    std::unique_ptr<ResultDrawingSections> DrawingSections() override;

    // The field programs' thermal vectors unless the product draws its own.
    void DrawElementVectors(vh::DeviceContext& dc, const vh::Rect& clip, int pageFlag) override;

    ResultFieldLayer* FieldLayer() final;
};

// The installed product's field traits; a neutral field product while the installed product has none.
FieldResultProductTraits& ActiveFieldProductTraits();

// A ReadTimeIncrementList that could not read the data file says so, naming the file, as the dialog may be
// about another problem than the one shown: "Cannot open file." with the path, or the line that could not
// be read. 0.
int ShowTimeIncrementListFailure(const std::string& dataPath, bool cannotOpen, const std::string& failedLine);

}  // namespace vh::contourcore
