#pragma once
// A context for feedback drawn on the view outside a paint (rubber bands, marks). It records the calls
// and, when it goes away, draws them on the view's own surface, so that a second inversion finds the
// pixels of the first. Without a surface (headless) the calls are only recorded.
#include "platform/gdi/recording_dc.h"

class ViewFeedbackDc : public vh::RecordingDc {
  public:
    explicit ViewFeedbackDc(const vh::DeviceInfo& device) : vh::RecordingDc(device) {}
    ~ViewFeedbackDc() override;
};

// Draws recorded calls again on another context, each in the state it was recorded in.
void ReplayDrawCalls(const std::vector<vh::DrawCall>& calls, vh::DeviceContext& dc);
