// The pictures of a drawing file: found where the data file's folder holds them, asked for when missing,
// and left out with a message when they cannot be used, while the rest of the drawing reads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/pictures/picture_files.h"
#include "framework/pictures/picture_list.h"
#include "platform/ui/backend.h"
#include "platform/ui/headless_backend.h"
#include "tests/definecore/drawingfile/drawing_test_support.h"

using namespace vh::definecore;

namespace {

// Writes a drawing file with an image section into the work folder and reads the resulting picture
// list back as plain names, so that each test can compare the whole list, order included, in one
// go.
class PictureEntriesTest : public DrawingFileTest {
  protected:
    // An IMAGE section of the entries given (each a stored path and a relative path) behind the drawing.
    void WriteImageSection(const std::vector<std::pair<std::string, std::string>>& entries) {
        // The count is one higher than the entries given because the OBJECT line is counted too.
        // The padding keeps the number's last digit in the same column: 7 entries give four spaces
        // and "8", 9 entries give three spaces and "10". This holds up to 98 entries.
        std::string file = "FILEINFO\r\nWENDAL 4.23\r\nIMAGE     " +
                           std::string(entries.size() < 9 ? "    " : "   ") +
                           std::to_string(entries.size() + 1) + "\r\nOBJECT\r\n";
        // An entry takes three lines: the stored path, the path relative to the data file, and
        // four numbers for its placing.
        for (const auto& [stored, relative] : entries)
            file +=
                stored + "\r\n" + relative + "\r\n+0.0000e+000 +0.0000e+000 +1.0000e+001 +1.0000e+001\r\n";
        file += "CUSTCOLORS\r\n";
        for (int i = 0; i < 16; ++i) file += "     1     2     3\r\n";
        // The section goes into dam.wn2, while the tests hand the loader the name dam.wnd; the
        // loader reads the .wn2 beside it.
        WriteWholeFile(WorkFolder() + "/dam.wn2", file);
    }

    // The marker for the drawing itself has no file to name, so it appears as "drawing". Its place
    // among the pictures can then be checked as well.
    std::vector<std::string> PictureFiles() {
        std::vector<std::string> names;
        for (const PictureObject& p : g_pictures) names.push_back(p.IsMarker() ? "drawing" : p.fileName);
        return names;
    }
};

TEST_F(PictureEntriesTest, FoundByFullPathThenRelativePathThenByNameBesideTheDataFile) {
    const std::string w = WorkFolder();
    WriteWholeFile(w + "/elsewhere/full.bmp", TinyBitmap());
    // The stored path of this picture is a Windows path that does not exist here, so it can be
    // reached only through pics\Relative.BMP, with the backslash taken as a folder separator.
    WriteWholeFile(w + "/project/pics/Relative.BMP", TinyBitmap());
    // Neither path of this entry leads to the file; its bare name beside the data file does.
    WriteWholeFile(w + "/project/named.bmp", TinyBitmap());
    // The entry spells this name Photo.BMP, so finding it needs a search that ignores case.
    WriteWholeFile(w + "/project/photo.bmp", TinyBitmap());
    DataPath("project/dam.wnd");
    WriteImageSection({
        {w + "/elsewhere/full.bmp", "..\\elsewhere\\full.bmp"},
        {"C:\\Old\\pics\\Relative.BMP", "pics\\Relative.BMP"},
        {"D:\\Moved\\away\\named.bmp", "..\\away\\named.bmp"},
        {"C:\\Projects\\Dam\\Photo.BMP", "Photo.BMP"},
    });
    // WriteImageSection writes to the work folder itself, so the file is moved beside
    // project/dam.wnd, the folder from which relative paths and bare names are looked up.
    std::rename((w + "/dam.wn2").c_str(), (w + "/project/dam.wn2").c_str());

    ASSERT_EQ(LoadDrawingFile(w + "/project/dam.wnd"), 1) << messages.front();
    EXPECT_TRUE(messages.empty());
    // The pictures come out in the reverse of their order in the file: photo.bmp was the last
    // entry and is first here, and the OBJECT line, written first, ends up last.
    EXPECT_EQ(PictureFiles(), (std::vector<std::string>{w + "/project/photo.bmp", w + "/project/named.bmp",
                                                        w + "/project/pics/Relative.BMP",
                                                        w + "/elsewhere/full.bmp", "drawing"}));
}

TEST_F(PictureEntriesTest, PicturesThatCannotBeUsedAreLeftOutWithAMessageNamingThemAndWhy) {
    const std::string w = WorkFolder();
    WriteWholeFile(w + "/site.gif", "GIF89a");
    WriteWholeFile(w + "/broken.bmp", "not a bitmap");
    WriteWholeFile(w + "/flat.wmf", std::string(40, '\0'));
    WriteWholeFile(w + "/good.emf", TinyEnhancedMetafile());
    // A FIFO would hold the open for ever, an endless device or a huge file would fill the memory.
    ASSERT_EQ(::mkfifo((w + "/pipe.bmp").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", (w + "/zero.emf").c_str()), 0);
    // The file has to exist before truncate can change its length.
    WriteWholeFile(w + "/huge.bmp", "");
    // One byte above the limit is the smallest size that must be refused. Growing the file with
    // truncate avoids writing its content from memory.
    ASSERT_EQ(::truncate((w + "/huge.bmp").c_str(), kMaxPictureFileBytes + 1), 0);
    DataPath("dam.wnd");
    WriteImageSection({{w + "/site.gif", "site.gif"},
                       {w + "/broken.bmp", "broken.bmp"},
                       {w + "/flat.wmf", "flat.wmf"},
                       {w + "/pipe.bmp", "pipe.bmp"},
                       {w + "/zero.emf", "zero.emf"},
                       {w + "/huge.bmp", "huge.bmp"},
                       {w + "/good.emf", "good.emf"}});

    // Six unusable pictures still leave the load successful.
    ASSERT_EQ(LoadDrawingFile(w + "/dam.wnd"), 1) << messages.front();
    const auto left = [&](const std::string& name, const std::string& why) {
        return "The picture file " + w + "/" + name + " cannot be read: " + why +
               ".\nThe drawing is opened without it.";
    };
    // Messages follow the order of the entries. Six refused files give seven messages, since
    // flat.wmf brings both the metafile message and the general one, while site.gif brings only
    // the message about its type.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Image type not supported\n" + w + "/site.gif",
                            left("broken.bmp", "the file is not a bitmap"),
                            "Bad metafile format. Please check file version.",
                            left("flat.wmf", "its format is not one this program reads"),
                            left("pipe.bmp", "it is not a regular file"),
                            left("zero.emf", "it is not a regular file"),
                            left("huge.bmp", "it is larger than 256 MB"),
                        }));
    // good.emf is the last entry, so its presence shows that reading went on after all the
    // refusals.
    EXPECT_EQ(PictureFiles(), (std::vector<std::string>{w + "/good.emf", "drawing"}));
}

TEST_F(PictureEntriesTest, AMissingPictureIsAskedForAndDroppedOnNo) {
    DataPath("dam.wnd");
    WriteImageSection({{"C:\\Projects\\Dam\\Photo.BMP", "Photo.BMP"}});
    // The answer must be set before the load, which asks the question while it reads.
    questionAnswer = IDNO;

    ASSERT_EQ(LoadDrawingFile(WorkFolder() + "/dam.wnd"), 1);
    // The question is the only message: after a No, the picture is dropped without a second
    // message saying that it cannot be read.
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Cannot find a previously imported picture file named Photo.BMP.\n"
                                        "Do you wish to find this file now?"}));
    EXPECT_EQ(PictureFiles(), (std::vector<std::string>{"drawing"}));
}

TEST_F(PictureEntriesTest, AMissingPictureChosenAnewIsPlacedAndMarksTheProblemModified) {
    vh::StartUi();
    // The interface answers the question itself.
    std::istringstream script("answer yes\nfile " + WorkFolder() + "/found/Photo.bmp\n");
    std::vector<std::string> errors;
    std::ostringstream log;
    // From here on the scripted backend answers: yes to the question, then the path of the found
    // file for the file choice.
    vh::InstallBackend(std::make_unique<vh::HeadlessBackend>(vh::ParseHeadlessScript(script, errors), log));
    WriteWholeFile(WorkFolder() + "/found/Photo.bmp", TinyBitmap());
    DataPath("dam.wnd");
    WriteImageSection({{"C:\\Projects\\Dam\\Photo.BMP", "Photo.BMP"}});

    ASSERT_EQ(LoadDrawingFile(WorkFolder() + "/dam.wnd"), 1);
    vh::ShutdownUi();
    // The log shows that the question really reached the backend, so the picture was not found by
    // a search of its own.
    EXPECT_NE(log.str().find("answer: yes"), std::string::npos) << log.str();
    // The picture now carries the path that was chosen, not the one stored in the drawing file.
    EXPECT_EQ(PictureFiles(), (std::vector<std::string>{WorkFolder() + "/found/Photo.bmp", "drawing"}));
    // The placing still comes from the entry, whose +1.0000e+001 is read as 10.
    EXPECT_FLOAT_EQ(g_pictures[0].x2, 10.0f);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(PictureEntriesTest, AnImageSectionWithoutEntriesKeepsTheDrawingMarker) {
    DataPath("dam.wnd");
    // With a count of 0 there is no OBJECT line either, yet the list must still hold one marker
    // for the drawing.
    WriteWholeFile(WorkFolder() + "/dam.wn2", "FILEINFO\r\nWENDAL 4.23\r\nIMAGE         0\r\n");
    ASSERT_EQ(LoadDrawingFile(WorkFolder() + "/dam.wnd"), 1);
    EXPECT_EQ(PictureFiles(), (std::vector<std::string>{"drawing"}));
}

}  // namespace
