// The placeable-metafile reader on a file of any bytes: a file it refuses says why and draws nothing; one
// it takes plays, and leaves the context's state as it found it.
#include <string>

#include "platform/gdi/metafile_reader.h"
#include "platform/gdi/recording_dc.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    vh::PlaceableMetafileInfo info;
    std::string fault;
    const bool taken = vh::ReadPlaceableMetafile(file, info, fault);
    if (!taken && fault.empty()) FuzzPropertyFailed("a refused metafile gives no reason");
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    const vh::DcState before = dc.State();
    std::string playFault;
    const bool played = vh::PlayPlaceableMetafile(dc, file, vh::Rect{-1000, 3000, 2000, 100}, playFault);
    if (played != taken) FuzzPropertyFailed("reading and playing judge a metafile differently");
    if (!played && !dc.Calls().empty()) FuzzPropertyFailed("a refused metafile drew");
    if (dc.State().pen != before.pen || dc.State().font != before.font ||
        dc.State().mapping != before.mapping)
        FuzzPropertyFailed("playing a metafile changed the context's state");
    return 0;
}
