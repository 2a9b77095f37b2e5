#pragma once
// A seepage run channel for tests and benchmarks: each report handed to the function the test sets (none:
// dropped). Its flags start cleared, as a program's channel does.
#include <functional>
#include <string_view>

#include "seepage/solve/engine/seepage_run_channel.h"

class SeepageRunRecorder : public vh::seepage::SeepageRunChannel {
  public:
    std::function<void(int stringId, std::string_view extra)> onMessage;
    std::function<void(std::string_view line)> onPanelLine;
    std::function<void(int step, int iteration, float norm, float change)> onGraphPoint;
    std::function<void()> onHaltEnabled;
    std::function<void(int result)> onEnded;

    void ShowMessage(int stringId, std::string_view extra) override {
        if (onMessage) onMessage(stringId, extra);
    }
    void PanelLine(std::string_view line) override {
        if (onPanelLine) onPanelLine(line);
    }
    void GraphPoint(int step, int iteration, float norm, float change) override {
        if (onGraphPoint) onGraphPoint(step, iteration, norm, change);
    }
    void EnableHaltButton() override {
        if (onHaltEnabled) onHaltEnabled();
    }
    void RunEnded(int result) override {
        if (onEnded) onEnded(result);
    }
};
