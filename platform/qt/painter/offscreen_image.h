#pragma once
// A picture drawn without a window through the screen's device context, for benchmarks and for pictures
// made to be looked at. When no application of the toolkit runs, the image starts one on the toolkit's
// offscreen platform and ends it when the image goes, so the toolkit never outlives the program's
// static objects.
#include <memory>
#include <string>

#include "platform/gdi/device_context.h"

namespace vh {

class OffscreenImage {
  public:
    // A white image of the size in pixels at 96 dots per inch.
    OffscreenImage(int width, int height);
    ~OffscreenImage();
    OffscreenImage(const OffscreenImage&) = delete;
    OffscreenImage& operator=(const OffscreenImage&) = delete;

    DeviceContext& Dc();
    // Every pixel white again, with a fresh device context.
    void Clear();
    ColorRef Pixel(int x, int y) const;  // plain 0x00BBGGRR
    bool SavePng(const std::string& path) const;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace vh
