// The bitmap reader on a file of any bytes: a bitmap it takes has every pixel its size promises, and
// draws; one it refuses says why.
#include <string>

#include "platform/gdi/bitmap_reader.h"
#include "platform/gdi/recording_dc.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vh::BitmapPicture picture;
    std::string fault;
    if (!vh::DecodeBitmapFile({data, size}, picture, fault)) {
        if (fault.empty()) FuzzPropertyFailed("a refused bitmap gives no reason");
        return 0;
    }
    const vh::PixelImage& image = picture.image;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        FuzzPropertyFailed("a bitmap taken has not the pixels of its size");
    vh::RecordingDc dc;
    vh::DrawBitmap(dc, picture, 0, 0, 100, -100);
    if (dc.Calls().size() != 1) FuzzPropertyFailed("a bitmap taken is not drawn");
    return 0;
}
