#pragma once
// Wendal DEFINE's state around a new seepage problem, without a view: the program's string table and
// product traits, the reset steps, the page fitted to the mesh when a drawing is missing (as the program's
// mesh layer fits it), message boxes answered with their default and their texts kept, and a fresh folder
// of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/mesh/mesh_page_fit.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/new_problem.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/define/seepage_define_shell.h"
#include "tests/framework/pictures/picture_test_files.h"
#include "testsupport/message_box_texts.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

extern const vh::StringTable g_wendal1StringTable;

namespace seepage_define_test {

class NewProblemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_wendal1StringTable);
        previous_ = vh::test::KeepMessageBoxTexts(messages);
        vh::framework::SetProductTraits(&traits_);
        vh::definecore::InstallDefineResetSteps();
        vh::definecore::SetProblemPageFitter(vh::definecore::FitPageToMeshNodes);
        InstallSteps();
        ASSERT_EQ(vh::definecore::NewProblem(1, 0), 1);
        folder_ = vh::test::MakeTestFolder("seepage_define_");
    }
    void TearDown() override {
        RemoveSteps();
        vh::SetMessageBoxHandler(previous_);
        vh::definecore::SetProblemResetSteps(vh::definecore::ProblemResetSteps{});
        vh::definecore::SetProblemPageFitter(nullptr);
        vh::framework::SetProductTraits(nullptr);
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // What the test installs before the new problem starts, and takes away at its end.
    virtual void InstallSteps() {}
    virtual void RemoveSteps() {}

    // The seepage fixture as dam.wnd, with the drawing fixture and its pictures when asked.
    std::string CopyDam(bool withDrawing) {
        const std::string data = folder_ + "/dam.wnd";
        std::filesystem::copy_file(std::string(VH_FIXTURES) + "/seepage/dam_v423.wnd", data,
                                   std::filesystem::copy_options::overwrite_existing);
        if (!withDrawing) return data;
        std::string drawing = vh::test::ReadWholeFile(std::string(VH_FIXTURES) + "/drawing/dam_v423.wn2");
        for (std::size_t at = drawing.find("@FOLDER@"); at != std::string::npos;
             at = drawing.find("@FOLDER@"))
            drawing.replace(at, 8, folder_);
        vh::test::WriteWholeFile(folder_ + "/dam.wn2", drawing);
        WritePictureFile(folder_ + "/Site plan.emf", EnhancedMetafileFile(0, 0, 8000, 5000));
        WritePictureFile(folder_ + "/pics/Section.bmp", OneBitBitmapFile(4, 2, 0));
        WritePictureFile(folder_ + "/Outline.wmf", PlaceableMetafileFile(0, 0, 1000, 650, 254));
        return data;
    }

    std::vector<std::string> messages;
    std::string folder_;

  private:
    vh::seepage::SeepageDefineShellTraits traits_;
    vh::MessageBoxHandler previous_;
};

}  // namespace seepage_define_test
