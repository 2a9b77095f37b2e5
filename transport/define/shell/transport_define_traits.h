/*
 * Declares the two objects through which shared define code reaches the transport program. The
 * traits answer questions about the current problem and act on it, while the product hands out
 * those traits together with the mode registration and the hooks. Neither owns the problem itself.
 */
#pragma once
// The transport DEFINE program's answers to the shared code: its problem settings, data file, boundary
// field rules, command router, drawing and help, and the product object that hands them over.
#include "definecore/meshproduct/mesh_product.h"
#include "definecore/meshrules/mesh_field_rules.h"
#include "definecore/problem/define_traits.h"

namespace vh::transport {

// Has no data members: the answers come from the shared problem state and from constants, so an
// instance carries nothing that needs saving or resetting.
class TransportDefineTraits : public vh::definecore::MeshDefineTraits {
  public:
    void ResetProblemSettings(int engineeringUnits) override;
    int MakeProductTables(vh::definecore::ClonedPart<vh::definecore::ProductTables>& tables) override;
    const vh::definecore::MeshFieldRules& FieldRules() const override;
    int EdgeBoundariesRemoved() override;
    double ScaleUnitWeight() const override;
    void SetScaleUnitWeight(double weight) override;
    int WriteDataFile(vh::framework::FileWriter& file) override;
    // Returns 1 when the file was read and 0 otherwise.
    int ReadDataFile(vh::framework::FileReader& file, std::string& line) override;
    vh::framework::ViewFlagTable ViewFlags() override;
    vh::definecore::DefineViewFlagNumbers ViewFlagNumbers() const override;
    vh::framework::DrawingViewFlags DrawingFileViewFlags() const override;
    vh::definecore::PreferenceControlIds PreferenceControls() const override;

    bool RouteViewCommand(int commandId) override;
    bool GetCommandState(int commandId, bool& enabled, bool& checked) const override;
    std::string GetAnalysisPaneText() const override;
    int GetCommandHelpContext(int commandId) const override;
    int GetDialogHelpContext(int helpId) const override;
    int GetToolBarHelpContext(int id) const override;
    std::string HelpFolderName() const override;
    void DrawProblem(vh::DeviceContext& dc, const vh::Rect& clip, int viewFlag) override;
};

class TransportDefineProduct : public vh::definecore::MeshDefineProduct {
  public:
    // Keeps a reference and no copy, so the traits object must outlive the product.
    explicit TransportDefineProduct(TransportDefineTraits& traits) : traits_(traits) {}
    // Returns the object given to the constructor, the same one at each call.
    vh::definecore::DefineTraits& Traits() override { return traits_; }
    void RegisterModes() override;
    vh::definecore::DefineProductHooks Hooks() override;
    vh::definecore::MeshProductHooks MeshHooks() override;

  private:
    TransportDefineTraits& traits_;
};

}  // namespace vh::transport
