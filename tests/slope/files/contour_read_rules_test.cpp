// The data file as the CONTOUR program reads it: the same layouts, with the display's own rules: keywords
// as whole words, the mesh kept only where it is used, a colour for every soil, old soils' function
// numbers in their own fields, and nothing said of what was converted.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "slope/files/data_file_reader.h"
#include "slope/files/soil_strength.h"
#include "tests/slope/files/slope_file_test_support.h"

namespace vh::slope {
namespace {

std::string CrLfLines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

class ContourReadRulesTest : public test::SlopeFileTest {
  protected:
    // 1, or 0 with the failing line; `version` gets the file's version.
    int Read(const std::string& bytes, SlopeProblem& p, std::string& line, float& version) {
        const std::string path = Folder() + "/problem.brv";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{});
        EXPECT_GE(fd, 0);
        vh::framework::FileReader reader(fd);
        const int read = ReadSlopeDataFile(reader, p, line, ContourReadRules(), version);
        vh::CloseFile(fd);
        return read;
    }
    SlopeProblem Taken(const std::string& bytes) {
        SlopeProblem p;
        std::string line;
        float version = 0;
        EXPECT_EQ(Read(bytes, p, line, version), 1) << line;
        return p;
    }
    std::string Refused(const std::string& bytes) {
        SlopeProblem p;
        std::string line;
        float version = 0;
        EXPECT_EQ(Read(bytes, p, line, version), 0);
        return line;
    }
};

constexpr const char* kSoilLines[] = {" 1 18 10 30 0 0 0 1 0", " 0 0 0 0 0 0", " 0 0 0 0 0 0", " 0 0 0 0 0 0",
                                      " Clay"};

// A word that begins like a keyword is no keyword: as a line of no section it refuses the file.
TEST_F(ContourReadRulesTest, AFunctionNamedLikeASectionAndAWordThatBeginsLikeOneStartNoSection) {
    const std::string function = CrLfLines(
        {" FILEINFO", " BRAVIK 4.23", " SFUNCTION 1", " 1 2 0 1.5", "LOAD curve", " 0 0", " 100 50"});
    const SlopeProblem p = Taken(function + CrLfLines({" POINT 1", " 1 0 10"}));
    EXPECT_EQ(p.shearNormalFunctions.Count(), 1);
    EXPECT_EQ(p.shearNormalFunctions.Slot(1).name, "LOAD curve");
    EXPECT_EQ(p.points.Count(), 1);
    EXPECT_EQ(Refused(function + CrLfLines({" POINTS of the profile", " POINT 1", " 1 0 10"})),
              " POINTS of the profile");
}

TEST_F(ContourReadRulesTest, TheMeshIsKeptOnlyForPressuresFromAMeshOrTheStressMethod) {
    const auto file = [](const char* analysis) {
        return CrLfLines({" FILEINFO", " BRAVIK 4.23", " ANALYSIS", analysis, " NODE 3", " 1 0 0", " 2 1 0",
                          " 3 0 1", " ELEMENT 1", " 1 1 2 3 0 0 0 0 0 3"});
    };
    EXPECT_EQ(Taken(file(" 1 1 1 9.81 0 0")).meshNodes.Count(), 0);
    EXPECT_EQ(Taken(file(" 1 7 1 9.81 0 0")).meshNodes.Count(), 3);
    EXPECT_EQ(Taken(file(" 8 2 1 9.81 0 0")).meshElements.Count(), 1);
}

TEST_F(ContourReadRulesTest, RefusesColoursOfFewerSoilsAndATensionCrackOfMoreThanALinesPoints) {
    std::initializer_list<const char*> soil = {
        " SOIL 2",     kSoilLines[0],           kSoilLines[1], kSoilLines[2], kSoilLines[3],
        kSoilLines[4], " 2 18 10 30 0 0 0 1 0", kSoilLines[1], kSoilLines[2], kSoilLines[3],
        " Sand"};
    std::string head = CrLfLines({" FILEINFO", " BRAVIK 4.23"}) + CrLfLines(soil);
    EXPECT_EQ(Refused(head + CrLfLines({" MATLCOLOR 1", " 1 255 0 0"})), " MATLCOLOR 1");
    const SlopeProblem p = Taken(head + CrLfLines({" MATLCOLOR 2", " 1 255 0 0", " 2 0 0 255"}));
    EXPECT_EQ(p.soils.Slot(1).colour, 0x020000FFu);
    EXPECT_EQ(p.soils.Slot(2).colour, 0x02FF0000u);

    std::string tension = CrLfLines({" FILEINFO", " BRAVIK 4.23", " TENSION", " 2 9.81 0.5 0 51"});
    for (int i = 0; i < 51; ++i) tension += " 1\r\n";
    EXPECT_EQ(Refused(tension), " 2 9.81 0.5 0 51");
}

TEST_F(ContourReadRulesTest, OldSoilsKeepTheirFunctionNumbersAndThePalettesColourWithoutAWord) {
    const SlopeProblem p =
        Taken(CrLfLines({" FILEINFO", " BRAVIK 3.10", " ANALYSIS", " 1 1 1 9.81", " SOIL 4",
                         " 1 18 0 3 0 0 0 9", " Function", " 2 18 4 7 0 0 0 10", " Anisotropic",
                         " 3 18 0 0 0 0 0 0", " Water", " 4 18 10 20 0 0 0 6", " Depth"}));
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(p.settings.direction, 0);
    const SlopeSoilRecord& function = p.soils.Slot(1);
    EXPECT_EQ(function.model, StrengthModel::ShearNormalFunction);
    EXPECT_EQ(function.secondFunction, 3);
    EXPECT_EQ(function.parameters[1], 0.0f);
    const SlopeSoilRecord& anisotropic = p.soils.Slot(2);
    EXPECT_EQ(anisotropic.firstFunction, 4);
    EXPECT_EQ(anisotropic.parameters[0], 0.0f);
    EXPECT_EQ(anisotropic.parameters[1], 7.0f);
    // Soil 3 has no strength, yet an old file's soil takes the palette's colour; the palette is the
    // CONTOUR program's own, whose fourth colour is a darker green than the DEFINE program's.
    EXPECT_EQ(p.soils.Slot(3).model, StrengthModel::NoStrength);
    EXPECT_EQ(p.soils.Slot(3).colour, 0x0280FF80u);
    EXPECT_EQ(p.soils.Slot(4).colour, 0x0280C080u);
}

TEST_F(ContourReadRulesTest, ANewerSoilWithoutStrengthIsLightAndTheVersionIsGiven) {
    SlopeProblem p;
    std::string line;
    float version = 0;
    ASSERT_EQ(Read(CrLfLines({" FILEINFO", " BRAVIK 4.23", " SOIL 1", " 1 18 0 0 0 0 0 1 0", kSoilLines[1],
                              kSoilLines[2], kSoilLines[3], " Water"}),
                   p, line, version),
              1)
        << line;
    EXPECT_FLOAT_EQ(version, 4.23f);
    // The CONTOUR program's light cyan, not the DEFINE program's cyan.
    EXPECT_EQ(p.soils.Slot(1).colour, 0x02FFFF80u);
    SlopeSoilRecord soil;
    soil.unitWeight = -1.0f;
    EXPECT_TRUE(IsBedrockSoil(soil));
    soil.unitWeight = 0.0f;
    EXPECT_FALSE(IsBedrockSoil(soil));
}

}  // namespace
}  // namespace vh::slope
