// Wendal DEFINE prints a problem's drawing to a PDF file on the Qt backend, offscreen: File/Print, the
// Print dialog at 300 %, print to file, the file dialog, and a PDF with one page per sheet of the job.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <fstream>
#include <regex>
#include <sstream>

#include "definecore/meshtools/mesh_visible_objects.h"
#include "framework/app/frame_commands.h"
#include "framework/printing/drawing_print_dialog.h"
#include "framework/printing/print_progress.h"
#include "platform/qt/painter/install_painter.h"
#include "platform/qt/painter/qt_print.h"
#include "platform/qt/qt_backend.h"
#include "platform/ui/dialog.h"
#include "platform/ui/dialog_input.h"
#include "platform/ui/print_dialog.h"
#include "tests/programs/wendal1/wendal1_session.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

int g_argc = 1;
char g_name[] = "vh_wendal1_qt_print_tests";
char* g_argv[] = {g_name, nullptr};

int CountPdfPages(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string pdf = text.str();
    if (pdf.rfind("%PDF", 0) != 0) return -1;
    const std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(
        std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
}

class Wendal1PrintsOnQt : public Wendal1Session {};

TEST_F(Wendal1PrintsOnQt, TheDrawingPrintsToAPdfWithASheetPerPage) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("VARNHOLT_UI", "qt", 1);
    vh::RegisterQtBackend(g_argc, g_argv);
    vh::InstallQtPainter();
    vh::RegisterQtPrintService();
    const std::string data = folder_ + "/dam.wnd";
    std::filesystem::copy_file(VH_FIXTURES "/../../examples/seepage/dam.wnd", data);
    ASSERT_TRUE(StartDefineProgram(Program(), data));
    running_ = true;
    const std::string pdf = folder_ + "/dam-drawing.pdf";

    // Plays the user in whatever dialog is open: the Print dialog, then the file dialog.
    std::string shownCount;
    bool printDialogSeen = false;
    QFileDialog* answeredFiles = nullptr;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* files = qobject_cast<QFileDialog*>(top);
            if (!files || !files->isVisible() || files == answeredFiles) continue;
            // The path typed into the name field, as a user would, and the dialog accepted once.
            for (QLineEdit* edit : files->findChildren<QLineEdit*>())
                if (edit->objectName() == "fileNameEdit") edit->setText(QString::fromStdString(pdf));
            answeredFiles = files;
            QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            return;
        }
        vh::Dialog* dialog = vh::TopmostDialog();
        if (!dialog || dialog->TemplateId() != vh::framework::kDrawingPrintDialog || printDialogSeen) return;
        printDialogSeen = true;
        vh::Control* toFile = vh::GetDlgItem(dialog, vh::kPrintToFile);
        ASSERT_NE(toFile, nullptr);
        if (!toFile->Check()) vh::UserClick(*toFile);
        vh::UserSetText(*vh::GetDlgItem(dialog, vh::framework::kPrintZoomEdit), "300");
        shownCount = vh::GetDlgItemText(dialog, vh::framework::kPrintPageCountText);
        vh::UserClick(*vh::GetDlgItem(dialog, IDOK));
    });
    user.start(50);
    // File/Print once the problem is open (its drawing file is missing: the page is generated after a
    // message).
    bool printChosen = false;
    QTimer print;
    QObject::connect(&print, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        } else if (!printChosen && !QApplication::activeModalWidget() && AnyVisibleMeshProblemObjects()) {
            printChosen = true;
            vh::PostMessage(g_frameWindow, WM_COMMAND, 200);
        }
    });
    print.start(100);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (printDialogSeen && !vh::TopmostDialog() && !QApplication::activeModalWidget())
            vh::PostMessage(g_frameWindow, WM_CLOSE);
    });
    closer.start(100);
    RunDefineMessageLoop();
    running_ = false;
    FinishDefineProgram();

    ASSERT_TRUE(printDialogSeen);
    EXPECT_GT(std::atoi(shownCount.c_str()), 1);
    EXPECT_EQ(vh::framework::g_printPageCount, std::atoi(shownCount.c_str()));
    EXPECT_EQ(CountPdfPages(pdf), std::atoi(shownCount.c_str()));
}

}  // namespace
