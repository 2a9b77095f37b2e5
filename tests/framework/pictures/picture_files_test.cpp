/*
 * Writes small picture files to a temporary folder, reads them back and checks the kept bytes, the
 * refusals, the natural size and the placing. ReadPictureFile fills a PictureObject or leaves it
 * empty with a reason; the size and placing functions then work from that object and the global
 * units, scales and grid. The fixture provides the folder, the message texts and a reset page
 * state around every test.
 */
#include "framework/pictures/picture_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/page/page_state.h"
#include "framework/pictures/picture_geometry.h"
#include "framework/pictures/picture_list.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/gdi/bitmap_reader.h"
#include "tests/framework/pictures/picture_test_files.h"
#include "testsupport/message_box_texts.h"

using namespace vh::framework;

extern const vh::StringTable g_wendal1StringTable;

namespace {

// SetUp swaps in the string table and a message handler that collects texts into messages, and
// TearDown puts the earlier handler back. The page state is reset on both sides because tests
// change its global scales, units and grid.
class PictureFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal1StringTable);
        previous_ = vh::test::KeepMessageBoxTexts(messages);
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown removes whole.
        folder_ = std::filesystem::temp_directory_path() / ("vh_pictures_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ResetPageState();
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        vh::SetMessageBoxHandler(previous_);
        ResetPageState();
        vh::SetActiveStringTable(nullptr);
    }
    // Returns the full path so that writing a file can be nested in the call that reads it.
    std::string Write(const std::string& name, const PictureBytes& bytes) {
        const std::string path = (folder_ / name).string();
        WritePictureFile(path, bytes);
        return path;
    }

    std::vector<std::string> messages;

  private:
    vh::MessageBoxHandler previous_;
    std::filesystem::path folder_;
};

// The last argument puts 6 bytes between the colour table and the pixels. Only the 14-byte file
// header is dropped from the stored data, so the offset it held must still be honoured when
// decoding; starting right after the colour table would turn the gap into pixels.
TEST_F(PictureFilesTest, ABitmapKeepsItsBitsWithoutTheFileHeaderAndIsDecodedWhereItsOffsetPlacesThem) {
    const PictureBytes file = OneBitBitmapFile(3, 2, 0, 6);
    PictureObject picture;
    std::string fault;
    ASSERT_TRUE(ReadPictureFile(kPictureBitmap, Write("gap.bmp", file), picture, fault)) << fault;
    EXPECT_EQ(picture.kind, kPictureBitmap);
    EXPECT_EQ(picture.data.size(), file.size() - 14);
    const vh::BitmapPicture* bitmap = PictureBitmap(picture);
    ASSERT_NE(bitmap, nullptr);
    // The bytes between the colour table and the offset are not pixels: every pixel is white.
    EXPECT_EQ(bitmap->image.width, 3);
    for (vh::ColorRef c : bitmap->image.pixels) EXPECT_EQ(c, vh::Rgb(255, 255, 255));
}

TEST_F(PictureFilesTest, MalformedFilesAreRefusedWholeWithTheirReason) {
    PictureBytes bitmapCut = OneBitBitmapFile(40, 40, 0);
    bitmapCut.resize(bitmapCut.size() - 10);
    PictureBytes hugeColours = OneBitBitmapFile(2, 2, 0);
    // Bytes 32 to 35 of the info header, which follows the 14-byte file header, hold the number of
    // colours used, low byte first. Setting the outer two makes a count of over two thousand
    // million.
    hugeColours[14 + 32] = 0xFF;  // colours used far beyond the bytes present
    hugeColours[14 + 35] = 0x7F;
    PictureBytes metafileCut = PlaceableMetafileFile(0, 0, 100, 100, 254);
    metafileCut.resize(metafileCut.size() - 8);
    // The units per inch are the divisor for the natural size, so zero cannot be accepted.
    const PictureBytes noInch = PlaceableMetafileFile(0, 0, 100, 100, 0);
    PictureBytes notEnhanced = EnhancedMetafileFile(0, 0, 100, 100);
    // Byte 40 of the enhanced metafile header begins its signature.
    notEnhanced[40] = 'X';
    struct Case {
        int kind;
        const char* name;
        PictureBytes bytes;
    };
    const Case cases[] = {
        {kPictureBitmap, "cut.bmp", bitmapCut},
        {kPictureBitmap, "colours.bmp", hugeColours},
        {kPictureBitmap, "text.bmp", PictureBytes{'B', 'M', '1', '2'}},
        {kPictureMetafile, "cut.wmf", metafileCut},
        {kPictureMetafile, "inch.wmf", noInch},
        {kPictureEnhancedMetafile, "bad.emf", notEnhanced},
    };
    for (const Case& c : cases) {
        PictureObject picture;
        picture.fileName = "kept";
        std::string fault;
        EXPECT_FALSE(ReadPictureFile(c.kind, Write(c.name, c.bytes), picture, fault)) << c.name;
        EXPECT_FALSE(fault.empty()) << c.name;
        EXPECT_TRUE(picture.data.empty()) << c.name;
        EXPECT_EQ(picture.bitmap, nullptr) << c.name;
        EXPECT_EQ(picture.kind, 0) << c.name;
    }
    EXPECT_TRUE(messages.empty());
}

// Dropping the first 22 bytes, the placeable header, leaves an ordinary metafile. This refusal is
// reported by a message box, so fault must come back empty; it starts as "before" to prove that it
// is cleared.
TEST_F(PictureFilesTest, AWindowsMetafileWithoutThePlaceableHeaderIsRefusedWithItsMessage) {
    PictureBytes plain = PlaceableMetafileFile(0, 0, 100, 100, 254);
    plain.erase(plain.begin(), plain.begin() + 22);
    PictureObject picture;
    std::string fault = "before";
    EXPECT_FALSE(ReadPictureFile(kPictureMetafile, Write("plain.wmf", plain), picture, fault));
    EXPECT_TRUE(fault.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Bad metafile format. Please check file version.");
}

// The size on paper is multiplied by the scale and converted to the units. For res.bmp, 1000
// pixels at 3780 a metre are 0.26455 m, or 26.455 m at 1:100. For box.wmf, 1 inch at 1:200 is 200
// inches, or 16.667 feet. A bitmap without a resolution still gets a size.
TEST_F(PictureFilesTest, NaturalSizesFollowTheFileTheScalesAndTheUnits) {
    struct Case {
        const char* name;
        int kind;
        PictureBytes bytes;
        int units;
        float hScale, vScale;
        double width, height;
    };
    const Case cases[] = {
        {"res.bmp", kPictureBitmap, OneBitBitmapFile(1000, 500, 3780), kUnitsMetres, 100, 100, 26.455,
         13.228},
        {"nores.bmp", kPictureBitmap, OneBitBitmapFile(1000, 500, 0), kUnitsMetres, 100, 100, 30.581, 15.291},
        // 1 x 0.5 inch at 1:200 horizontally and 1:50 vertically, in feet.
        {"box.wmf", kPictureMetafile, PlaceableMetafileFile(-500, 300, 500, -200, 1000), kUnitsFeet, 200, 50,
         16.667, 2.0833},
        // 40 x 20 mm at 1:1000, in centimetres.
        {"frame.emf", kPictureEnhancedMetafile, EnhancedMetafileFile(0, 0, 4000, 2000), kUnitsCentimetres,
         1000, 1000, 4000, 2000},
    };
    for (const Case& c : cases) {
        PictureObject picture;
        std::string fault;
        ASSERT_TRUE(ReadPictureFile(c.kind, Write(c.name, c.bytes), picture, fault)) << c.name << fault;
        // Units and scales are read when the size is asked for, not when the file is read, so they
        // can be set after loading.
        g_engineeringUnits = c.units;
        g_horizontalScale = c.hScale;
        g_verticalScale = c.vScale;
        double width = 0, height = 0;
        EXPECT_TRUE(GetPictureNaturalSize(picture, &width, &height));
        EXPECT_NEAR(width, c.width, 0.001 * c.width) << c.name;
        EXPECT_NEAR(height, c.height, 0.001 * c.height) << c.name;
    }
}

// With a spacing of 2, 3.1 snaps up to 4 and 4.8 snaps down to 4. Only this corner is snapped: the
// other is the corner plus the size, 4 + 10 = 14 and 4 + 5 = 9, and 9 lies off the grid.
TEST_F(PictureFilesTest, PlacingPutsTheLowerLeftCornerOnTheSnappedPointAtTheNaturalSize) {
    PictureObject picture;
    std::string fault;
    ASSERT_TRUE(
        ReadPictureFile(kPictureBitmap, Write("p.bmp", OneBitBitmapFile(100, 50, 1000)), picture, fault));
    g_horizontalScale = g_verticalScale = 100;  // 0.1 x 0.05 m on paper: 10 x 5 m
    g_gridSpacing[0] = g_gridSpacing[1] = 2;
    g_gridSnap = 1;
    PlacePictureAt(picture, 3.1, 4.8);
    EXPECT_EQ(picture.placed, 1);
    EXPECT_FLOAT_EQ(picture.x1, 4.0f);
    EXPECT_FLOAT_EQ(picture.y1, 4.0f);
    EXPECT_NEAR(picture.x2, 14.0f, 1e-4);
    EXPECT_NEAR(picture.y2, 9.0f, 1e-4);
}

}  // namespace
