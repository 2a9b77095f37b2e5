#pragma once
// What the drawing-file tests share: a new problem with the program's texts and reset steps, the message
// boxes shown (with the answer a question gets), a work folder, and the small picture files a drawing
// refers to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/message_box.h"

class DrawingFileTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A folder of the test's own, empty at the start.
    std::string WorkFolder();
    // The data file the drawing belongs to, in the work folder; becomes the problem's data file.
    std::string DataPath(const std::string& name);
    // Copies a fixture to the drawing file of `dataName` with "@FOLDER@" made the work folder.
    void CopyFixture(const std::string& fixture, const std::string& dataName);
    // The fixture's bytes with "@FOLDER@" made the work folder.
    std::string FixtureBytes(const std::string& fixture);
    // Saves the drawing of the current problem beside dataName and returns the file's bytes.
    std::string SavedBytes(const std::string& dataName);

    std::vector<std::string> messages;
    int questionAnswer = IDNO;  // what a Yes/No question gets

  private:
    vh::MessageBoxHandler previous_;
    std::string folder_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);

// Smallest files of each picture kind the reader accepts.
std::string TinyBitmap();
std::string TinyPlaceableMetafile();
std::string TinyEnhancedMetafile();
