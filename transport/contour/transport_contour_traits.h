#pragma once
// Transport CONTOUR's answers to the shared CONTOUR shell: the display kind a problem is shown in and the
// drawing file kept for each kind, its contour and graph quantity lists, its information rows, its help
// folder, its view flags (the particle paths, particle shading and flux-label kind beside the field
// programs') and the router, states and analysis pane of the shared shell.
#include "contourcore/fieldshell/node_field_traits.h"
#include "contourcore/results/gauss_point_block.h"
#include "transport/contour/particle_shading_pick.h"
#include "transport/contour/transport_display.h"
#include "transport/contour/transport_information_modes.h"
#include "transport/contour/transport_problem_loader.h"

namespace vh::transport {

// Graph quantities of the concentration display (strings 380-402, short names from 431) and of the
// particle display (350-358, short names from 360). The contour quantities are told in
// transport_step_results.h.
constexpr int kTransportGraphQuantityCount = 23;
constexpr int kParticleGraphQuantityCount = 9;

class TransportContourTraits : public vh::contourcore::NodeFieldProductTraits {
  public:
    TransportContourTraits() : loader_(display_) {}

    std::string ContourDrawingExtension(const vh::contourcore::ResultProblem& problem) const override;
    int ContourQuantityCount() const override;
    int GraphQuantityCount() const override;
    vh::contourcore::ResultQuantityNames QuantityNames() const override;
    vh::contourcore::ResultProblemLoader* ProblemLoader() override;

    std::string HelpFolderName() const override;
    std::vector<std::string> NewRunFiles(const std::string& convergenceFile) const override;

    bool RouteViewCommand(int commandId) override;
    bool GetCommandState(int commandId, bool& enabled, bool& checked) const override;
    int GetCommandHelpContext(int commandId) const override;

    int ComputeContourNodeValues(float& min, float& max) override;
    bool IsLogContourQuantity(int index) const override;

    std::span<const vh::contourcore::GraphQuantitySource> GraphQuantities() const override;
    int LoadGraphStep(int step, int files) override;
    int ReadFilesOfLoadedStep(int files) override;

    int ReadTimeIncrementList(const std::string& dataPath,
                              vh::contourcore::AnalysisTimeTable& table) override;
    vh::contourcore::TimeIncrementKinds OfferedTimeIncrementKinds() override;
    void ChooseTimeIncrementKind(int kind, float valueToContour) override;

    std::vector<std::string> NodeInformationRows(int node) override;
    int LoadInformationPointValues(int element) override;
    std::vector<std::string> ElementInformationRows(int element, int point) override;

    std::span<const vh::contourcore::ResultViewToggle> ViewToggles() const override;
    void ResetViewFlags(const std::int32_t* before, std::int32_t* flags) const override;
    int ViewFlagCount() const override;
    vh::contourcore::ResultDrawingViewFlags DrawingFileViewFlags() const override;

    void ResetProductProblem() override;
    std::unique_ptr<vh::contourcore::ResultDrawingSections> DrawingSections() override;
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override;
    void RegisterProductModeTools() override;

    TransportDisplay& Display() { return display_; }

  private:
    TransportDisplay display_;
    TransportProblemLoader loader_;
    ParticleShadingChoice shadingChoice_;
    TransportInformationChoice informationChoice_;
    // The integration-point values View Information lists, of the elements about the last one asked for;
    // they belong to the problem while its block bounds (gaussBlockFirst, gaussBlockLast) name them.
    vh::contourcore::GaussPointBlock informationBlock_;
};

}  // namespace vh::transport
