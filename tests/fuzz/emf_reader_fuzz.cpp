// The enhanced-metafile reader on a file of any bytes: a file it refuses says why and draws nothing; one it
// takes plays, leaves the context's state as it found it, and what it draws is written again as both
// metafiles, which the readers take in turn.
#include <string>

#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_reader.h"
#include "platform/gdi/metafile_recorder.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    vh::EnhancedMetafileInfo info;
    std::string fault;
    const bool taken = vh::ReadEnhancedMetafile(file, info, fault);
    if (!taken && fault.empty()) FuzzPropertyFailed("a refused metafile gives no reason");
    const vh::MetafileArea area{-1000, 100, 2000, 3000};
    vh::MetafileRecorder dc(area);
    const vh::DcState before = dc.State();
    std::string playFault;
    const bool played = vh::PlayEnhancedMetafile(dc, file, vh::Rect{-1000, 3000, 2000, 100}, playFault);
    if (played != taken) FuzzPropertyFailed("reading and playing judge a metafile differently");
    if (!played && !dc.Calls().empty()) FuzzPropertyFailed("a refused metafile drew");
    if (dc.State().pen != before.pen || dc.State().font != before.font ||
        dc.State().mapping != before.mapping || dc.State().clipped != before.clipped)
        FuzzPropertyFailed("playing a metafile changed the context's state");
    if (!played) return 0;
    vh::EnhancedMetafileInfo again;
    if (!vh::ReadEnhancedMetafile(dc.EnhancedMetafile(), again, fault))
        FuzzPropertyFailed("a written enhanced metafile is refused");
    vh::PlaceableMetafileInfo placeable;
    if (!vh::ReadPlaceableMetafile(dc.PlaceableMetafile(), placeable, fault))
        FuzzPropertyFailed("a written placeable metafile is refused");
    return 0;
}
