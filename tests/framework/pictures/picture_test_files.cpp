/*
 * Assembles bitmap and metafile images field by field in byte vectors, so a test can choose size,
 * resolution, box or pen without image files on disk. Sizes and offsets in the headers are worked
 * out from the same values that later decide how many bytes follow, so a change to a layout has to
 * be made in both places. WritePictureFile puts such bytes on disk for tests that need a path,
 * while PlacedBitmapPicture keeps them in memory inside a picture object.
 */
#include "tests/framework/pictures/picture_test_files.h"

#include <filesystem>
#include <fstream>

#include "testsupport/little_endian_bytes.h"

namespace {

using vh::test::Put16;
using vh::test::Put32;

}  // namespace

PictureBytes OneBitBitmapFile(int width, int height, int pixelsPerMetre, int gap) {
    // Bitmap rows are padded to whole 32-bit units: a width of 2 gives 33 / 32 * 4 = 4 bytes, a
    // width of 33 gives 8.
    const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(width) + 31) / 32) * 4;
    const std::uint32_t offset = 14 + 40 + 8 + static_cast<std::uint32_t>(gap);
    PictureBytes b{'B', 'M'};
    Put32(b, offset + rowBytes * static_cast<std::uint32_t>(height));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(width));
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(pixelsPerMetre));
    Put32(b, static_cast<std::uint32_t>(pixelsPerMetre));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);           // black
    Put32(b, 0x00FFFFFF);  // white
    b.insert(b.end(), static_cast<std::size_t>(gap), 0xEE);
    // Every bit is set, so each pixel takes colour 1, the white entry.
    b.insert(b.end(), static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height), 0xFF);
    return b;
}

PictureBytes PlaceableMetafileFile(int left, int top, int right, int bottom, int unitsPerInch,
                                   std::optional<std::uint32_t> penColour) {
    PictureBytes b;
    Put32(b, 0x9AC6CDD7u);
    Put16(b, 0);
    for (int v : {left, top, right, bottom, unitsPerInch}) Put16(b, v);
    Put32(b, 0);
    Put16(b, 0);
    // The records are collected apart because the header before them must state their total
    // length.
    PictureBytes records;
    const auto record = [&records](int function, std::initializer_list<int> params) {
        // A record's length counts 16-bit words, with two for the length itself and one for the
        // function: two parameters make 5.
        Put32(records, static_cast<std::uint32_t>(3 + params.size()));
        Put16(records, function);
        for (int p : params) Put16(records, p);
    };
    record(0x020B, {0, 0});                        // window origin
    // Metafile parameters are stored last argument first, hence the height before the width.
    record(0x020C, {bottom - top, right - left});  // window extent
    if (penColour) {
        record(0x02FA, {0, 1, 0, static_cast<int>(*penColour & 0xFFFF), static_cast<int>(*penColour >> 16)});
        record(0x012D, {0});  // select it
    }
    record(0x0214, {0, 0});                        // move to
    record(0x0213, {bottom - top, right - left});  // line to
    record(0, {});                                 // end
    Put16(b, 1);
    Put16(b, 9);
    Put16(b, 0x300);
    // The total is in words too: 9 for the header plus 23 for the records without a pen, or 35
    // with one.
    Put32(b, static_cast<std::uint32_t>(9 + records.size() / 2));
    Put16(b, penColour ? 1 : 0);
    Put32(b, penColour ? 8 : 5);  // the longest record
    Put16(b, 0);
    b.insert(b.end(), records.begin(), records.end());
    return b;
}

PictureBytes EnhancedMetafileFile(int left, int top, int right, int bottom) {
    PictureBytes b;
    Put32(b, 1);                                                             // header record
    Put32(b, 88);                                                            // its size
    for (int v : {0, 0, 100, 100}) Put32(b, static_cast<std::uint32_t>(v));  // bounds, device units
    for (int v : {left, top, right, bottom}) Put32(b, static_cast<std::uint32_t>(v));
    Put32(b, 0x464D4520u);  // " EMF"
    Put32(b, 0x10000);      // version
    Put32(b, 88 + 20);      // bytes
    Put32(b, 2);            // records
    Put16(b, 1);            // handles
    Put16(b, 0);
    Put32(b, 0);  // description
    Put32(b, 0);
    Put32(b, 0);                                                                  // palette entries
    // These four values bring the header to exactly the 88 bytes declared in its second field.
    for (int v : {1024, 768, 320, 240}) Put32(b, static_cast<std::uint32_t>(v));  // device pixels, mm
    while (b.size() < 88) b.push_back(0);
    Put32(b, 14);  // end record
    Put32(b, 20);
    Put32(b, 0);
    Put32(b, 16);
    // An end record closes by repeating its own size.
    Put32(b, 20);
    return b;
}

void WritePictureFile(const std::string& path, const PictureBytes& bytes) {
    // Opening a stream does not create folders, so the parent has to exist first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

vh::framework::PictureObject PlacedBitmapPicture(int width, int height, float x1, float y1, float x2,
                                                 float y2) {
    const PictureBytes file = OneBitBitmapFile(width, height, 0);
    vh::framework::PictureObject p;
    p.kind = vh::framework::kPictureBitmap;
    // For a 2 x 2 bitmap the file has 62 + 2 * 4 = 70 bytes, of which 56 are kept.
    p.data.assign(file.begin() + 14, file.end());
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.placed = 1;
    return p;
}
