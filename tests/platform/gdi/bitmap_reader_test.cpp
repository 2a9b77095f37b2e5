/*
 * Builds bitmaps byte by byte and checks how they are decoded, refused and drawn. A bitmap is put
 * together by appending, so the order of calls is its layout: InfoHeader first, then BlueRedTable
 * where pixels are palette indexes, then AppendRows. Forms encodes one small picture in many
 * layouts, and the tests compare the decoded pixels with ThePicture. Its first entry, the
 * bottom-up 1-bit bitmap, is also the well-formed base that the refusal tests damage.
 */
#include "platform/gdi/bitmap_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/recording_dc.h"
#include "testsupport/little_endian_bytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

using vh::test::Put16;
using vh::test::Put32;

void Append(Bytes& b, std::initializer_list<std::uint8_t> bytes) {
    b.insert(b.end(), bytes);
}

// A 40-byte bitmap header (or a longer one padded with zeros, masks at 40 when given).
Bytes InfoHeader(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression = 0,
                 std::uint32_t colorsUsed = 0, std::uint32_t headerBytes = 40,
                 std::vector<std::uint32_t> masks = {}) {
    Bytes b;
    Put32(b, headerBytes);
    Put32(b, static_cast<std::uint32_t>(width));
    // A negative height marks a top-down bitmap and is stored in two's complement, so -2 goes out
    // as 0xFFFFFFFE.
    Put32(b, static_cast<std::uint32_t>(height));
    Put16(b, 1);
    Put16(b, static_cast<std::uint32_t>(bits));
    Put32(b, compression);
    Put32(b, 0);     // image size
    Put32(b, 3780);  // pixels per metre
    Put32(b, 3780);
    Put32(b, colorsUsed);
    Put32(b, 0);
    for (std::uint32_t m : masks) Put32(b, m);
    // Taking the larger size keeps masks that follow a 40-byte header: 40 + 3 * 4 = 52 bytes stay
    // 52. With headerBytes 108 the masks lie inside the header and zeros fill bytes 52 to 107.
    b.resize(std::max<std::size_t>(b.size(), headerBytes), 0);
    return b;
}

// The 14-byte file header in front of a bitmap whose bits start `offset` bytes into the file.
Bytes WithFileHeader(const Bytes& dib, std::uint32_t offset) {
    Bytes b{'B', 'M'};
    // The size field covers the whole file, these 14 bytes included. The offset is written as
    // given, so a test can pass a wrong one.
    Put32(b, static_cast<std::uint32_t>(dib.size() + 14));
    Put32(b, 0);
    Put32(b, offset);
    b.insert(b.end(), dib.begin(), dib.end());
    return b;
}

const vh::ColorRef kRed = vh::Rgb(255, 0, 0);
const vh::ColorRef kBlue = vh::Rgb(0, 0, 255);
const vh::ColorRef kBlack = 0;

// A colour table of `entries` entries (blue, green, red, reserved; three bytes each in a core bitmap):
// 0 blue, 1 red, the rest black.
void BlueRedTable(Bytes& b, int entries, int entryBytes = 4) {
    for (int i = 0; i < entries; ++i) {
        const std::uint8_t blue = i == 0 ? 255 : 0;
        const std::uint8_t red = i == 1 ? 255 : 0;
        Append(b, {blue, 0, red});
        if (entryBytes == 4) b.push_back(0);
    }
}

// The rows given top first, each padded to 32 bits, stored bottom-up unless topDown.
void AppendRows(Bytes& b, std::vector<Bytes> rowsTopFirst, bool topDown) {
    // The rows are taken by value, so reversing and padding them leaves the caller's data alone.
    if (!topDown) std::reverse(rowsTopFirst.begin(), rowsTopFirst.end());
    for (Bytes& row : rowsTopFirst) {
        // Rounds the row up to a multiple of four bytes: 1 becomes 4, 6 becomes 8, 9 becomes 12
        // and 12 stays 12.
        row.resize((row.size() + 3) / 4 * 4, 0);
        b.insert(b.end(), row.begin(), row.end());
    }
}

// Every form holds the same 3 x 2 picture: top row red, blue, red; bottom row blue, red, blue.
struct Form {
    std::string name;
    Bytes dib;
};

std::vector<Form> Forms() {
    std::vector<Form> forms;
    for (bool topDown : {false, true}) {
        const std::int32_t h = topDown ? -2 : 2;
        const std::string order = topDown ? " top-down" : " bottom-up";
        Bytes b = InfoHeader(3, h, 1);
        BlueRedTable(b, 2);
        // The leftmost pixel is the highest bit, so 1010'0000 reads as indexes 1, 0, 1: red, blue,
        // red. The other five bits are filler beyond the width of 3.
        AppendRows(b, {{0b1010'0000}, {0b0100'0000}}, topDown);
        forms.push_back({"1 bit" + order, b});

        b = InfoHeader(3, h, 4, 0, 2);  // a colour table of two entries only
        BlueRedTable(b, 2);
        // The high half of a byte is the left pixel: 0x10, 0x10 gives 1, 0, 1 and one unused half.
        AppendRows(b, {{0x10, 0x10}, {0x01, 0x00}}, topDown);
        forms.push_back({"4 bits" + order, b});

        b = InfoHeader(3, h, 8);
        // The header's colour count is left at 0, which stands for the full 256 entries at 8 bits.
        // A shorter table here would make the decoder look for the rows too far on.
        BlueRedTable(b, 256);
        AppendRows(b, {{1, 0, 1}, {0, 1, 0}}, topDown);
        forms.push_back({"8 bits" + order, b});

        b = InfoHeader(3, h, 24);
        // Each pixel is blue, green, red, so 0, 0, 255 is red. Nine bytes a row are padded to
        // twelve.
        AppendRows(b, {{0, 0, 255, 255, 0, 0, 0, 0, 255}, {255, 0, 0, 0, 0, 255, 255, 0, 0}}, topDown);
        forms.push_back({"24 bits" + order, b});
    }
    Bytes b;
    Put32(b, 12);  // core header: 16-bit sizes, three-byte colour entries, bottom-up
    Put16(b, 3);
    Put16(b, 2);
    Put16(b, 1);
    Put16(b, 1);
    BlueRedTable(b, 2, 3);
    AppendRows(b, {{0b1010'0000}, {0b0100'0000}}, false);
    forms.push_back({"core 1 bit", b});

    b = InfoHeader(3, 2, 16);  // five bits a colour
    // Red is 0x7C00, stored low byte first as 00 7C, and blue is 0x001F. A full five-bit 31 has to
    // widen to 255 for the pixels to equal kRed and kBlue.
    AppendRows(b, {{0x00, 0x7C, 0x1F, 0x00, 0x00, 0x7C}, {0x1F, 0x00, 0x00, 0x7C, 0x1F, 0x00}}, false);
    forms.push_back({"16 bits", b});

    b = InfoHeader(3, 2, 16, 3, 0, 40, {0xF800, 0x07E0, 0x001F});  // masks after a 40-byte header
    AppendRows(b, {{0x00, 0xF8, 0x1F, 0x00, 0x00, 0xF8}, {0x1F, 0x00, 0x00, 0xF8, 0x1F, 0x00}}, false);
    forms.push_back({"16 bits with masks", b});

    b = InfoHeader(3, -2, 32, 3, 0, 108, {0x0000FF00, 0x00FF0000, 0xFF000000});  // V4 header with masks
    // The masks put red in the second byte and blue in the fourth, unlike the usual order, so a
    // decoder that ignored them would get other colours.
    AppendRows(b, {{0, 255, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0}, {0, 0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255}},
               true);
    forms.push_back({"32 bits, V4 masks, top-down", b});

    b = InfoHeader(3, 2, 32, 0, 0, 124);  // V5 header, uncompressed
    AppendRows(b, {{0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 255, 0}, {255, 0, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}},
               false);
    forms.push_back({"32 bits, V5", b});
    return forms;
}

std::vector<vh::ColorRef> ThePicture() {
    // Top row first and left to right, whichever way the rows were stored.
    return {kRed, kBlue, kRed, kBlue, kRed, kBlue};
}

TEST(BitmapReader, ReadsEveryFormIntoTheSamePicture) {
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        vh::BitmapPicture picture;
        std::string fault;
        ASSERT_TRUE(vh::DecodeDib(form.dib, vh::kBitsFollowColorTable, picture, fault)) << fault;
        EXPECT_EQ(picture.image.width, 3);
        EXPECT_EQ(picture.image.height, 2);
        EXPECT_EQ(picture.image.pixels, ThePicture());
    }
}

TEST(BitmapReader, TakesResolutionFromTheHeaderAndNoneFromACoreHeader) {
    vh::BitmapPicture picture;
    std::string fault;
    const std::vector<Form> forms = Forms();
    ASSERT_TRUE(vh::DecodeDib(forms.front().dib, vh::kBitsFollowColorTable, picture, fault));
    EXPECT_EQ(picture.pixelsPerMeterX, 3780);
    EXPECT_EQ(picture.pixelsPerMeterY, 3780);
    for (const Form& form : forms)
        if (form.name == "core 1 bit") {
            ASSERT_TRUE(vh::DecodeDib(form.dib, vh::kBitsFollowColorTable, picture, fault));
            // The picture still holds 3780 from the first decode, so 0 shows that the decoder
            // overwrites the old value.
            EXPECT_EQ(picture.pixelsPerMeterX, 0);
        }
}

TEST(BitmapReader, FindsTheBitsWhereTheFileHeaderPlacesThem) {
    // Two bytes of padding between the colour table and the bits, which only the pixel offset tells.
    Bytes dib = InfoHeader(3, 2, 1);
    BlueRedTable(dib, 2);
    // Taken before the padding is appended: 40 + 8 bytes so far, 2 of padding and 14 of file
    // header put the bits at 64.
    const auto bitsAt = static_cast<std::uint32_t>(dib.size() + 2 + 14);
    // Were these bytes read as the start of the bottom row, its three pixels would all be red and
    // the comparison would fail.
    Append(dib, {0xEE, 0xEE});
    AppendRows(dib, {{0b1010'0000}, {0b0100'0000}}, false);
    vh::BitmapPicture picture;
    std::string fault;
    ASSERT_TRUE(vh::DecodeBitmapFile(WithFileHeader(dib, bitsAt), picture, fault)) << fault;
    EXPECT_EQ(picture.image.pixels, ThePicture());
    // An offset of 0 is read as "right after the colour table".
    Bytes plain = Forms().front().dib;
    ASSERT_TRUE(vh::DecodeBitmapFile(WithFileHeader(plain, 0), picture, fault)) << fault;
    EXPECT_EQ(picture.image.pixels, ThePicture());
}

TEST(BitmapReader, AnIndexPastTheColourTableIsBlack) {
    Bytes b = InfoHeader(2, 1, 8, 0, 2);
    BlueRedTable(b, 2);
    AppendRows(b, {{1, 200}}, false);
    vh::BitmapPicture picture;
    std::string fault;
    ASSERT_TRUE(vh::DecodeDib(b, vh::kBitsFollowColorTable, picture, fault)) << fault;
    EXPECT_EQ(picture.image.pixels, (std::vector<vh::ColorRef>{kRed, kBlack}));
}

TEST(BitmapReader, RefusesMalformedBitmaps) {
    const Bytes good = Forms().front().dib;  // 40 + 8 + 8 bytes
    // Returns a copy of the good bitmap with four bytes replaced, low byte first. The offsets used
    // below are 0 header size, 4 width, 8 height, 12 planes and bits per pixel together, 16
    // compression and 32 colour count.
    auto with = [&](std::size_t at, std::uint32_t value) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        return b;
    };
    struct Case {
        const char* name;
        Bytes dib;
        long long pixelOffset;
    };
    const long long follow = vh::kBitsFollowColorTable;
    // The good bitmap has two 4-byte rows in its last 8 bytes. A height of 3 needs 12, and an
    // offset of 56 - 4 = 52 leaves only 4. The bitmap with masks cut short has compression 3 but
    // ends right after its 40-byte header.
    const std::vector<Case> cases = {
        {"empty", {}, follow},
        {"header size beyond the bytes", with(0, 4000), follow},
        {"header size unknown", with(0, 20), follow},
        {"zero width", with(4, 0), follow},
        {"negative width", with(4, 0xFFFFFFFFu), follow},
        {"zero height", with(8, 0), follow},
        {"height beyond the bits", with(8, 3), follow},
        {"top-down height beyond the bits", with(8, static_cast<std::uint32_t>(-3)), follow},
        {"most negative height", with(8, 0x80000000u), follow},
        {"huge width", with(4, 0x7FFFFFFFu), follow},
        {"3 bits per pixel", with(12, 1 | (3u << 16)), follow},
        {"compressed", with(16, 1), follow},
        {"masks on 8 bits", with(16, 3), follow},
        {"colour count beyond the bytes", with(32, 0x40000000u), follow},
        {"pixel offset past the end", good, static_cast<long long>(good.size()) + 1},
        {"pixel offset inside the header", good, 10},
        {"pixel offset leaving too few bits", good, static_cast<long long>(good.size()) - 4},
        {"bits cut short", Bytes(good.begin(), good.end() - 1), follow},
        {"masks cut short", InfoHeader(1, 1, 32, 3), follow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vh::BitmapPicture picture;
        // A marker that none of the cases has as its width, so a decoder writing to the picture
        // before refusing would show.
        picture.image.width = 7;
        std::string fault;
        EXPECT_FALSE(vh::DecodeDib(c.dib, c.pixelOffset, picture, fault));
        EXPECT_FALSE(fault.empty());
        EXPECT_EQ(picture.image.width, 7);  // nothing taken from a refused bitmap
    }
}

TEST(BitmapReader, RefusesMalformedFiles) {
    const Bytes dib = Forms().front().dib;
    // An offset of 0 is accepted, so the changed signature letter is the only thing wrong here.
    Bytes notBm = WithFileHeader(dib, 0);
    notBm[1] = 'A';
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"shorter than the file header", Bytes{'B', 'M', 0, 0}},
        {"not BM", notBm},
        {"pixel offset inside the file header", WithFileHeader(dib, 10)},
        {"pixel offset past the end", WithFileHeader(dib, 0xFFFFFFF0u)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        vh::BitmapPicture picture;
        std::string fault;
        EXPECT_FALSE(vh::DecodeBitmapFile(bytes, picture, fault));
        EXPECT_FALSE(fault.empty());
    }
}

TEST(BitmapReader, DrawsOntoTheBoxGiven) {
    vh::BitmapPicture picture;
    std::string fault;
    ASSERT_TRUE(vh::DecodeDib(Forms().front().dib, vh::kBitsFollowColorTable, picture, fault));
    vh::RecordingDc dc;
    dc.SetMapMode(MM_LOMETRIC);
    // Y runs upward in this mapping mode, so the negative height goes down the page: the box ends
    // at 100 + 300 = 400 and 500 - 200 = 300.
    vh::DrawBitmap(dc, picture, 100, 500, 300, -200);
    ASSERT_EQ(dc.Calls().size(), 1u);
    const vh::DrawCall& call = dc.Calls()[0];
    EXPECT_EQ(call.op, vh::DrawOp::Image);
    EXPECT_EQ(call.rect, (vh::Rect{100, 500, 400, 300}));
    EXPECT_EQ(call.image.pixels, ThePicture());
}

}  // namespace
