// The print dialog, print jobs and clipboard of a headless run: what a script answers, what was printed
// and what was copied are kept for the tests and logged.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gdi/metafile_recorder.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/common_dialogs.h"
#include "platform/ui/print_service.h"
#include "tests/platform/base/scratch_dir.h"
#include "tests/platform/ui/ui_test_support.h"

namespace vh {
namespace {

using test::UiTest;

TEST_F(UiTest, APrintDialogPrintsOnlyWhenAnsweredOk) {
    // Each dialog uses up one answer. The third finds none left and counts as cancelled, so a
    // script that runs short does not print.
    UseScript("answer ok\nanswer cancel\n");
    PrintDialogRequest chosen;
    chosen.setupOnly = false;
    EXPECT_TRUE(RunPrintDialog(chosen));
    EXPECT_EQ(chosen.printer, "headless");
    PrintDialogRequest refused;
    EXPECT_FALSE(RunPrintDialog(refused));
    PrintDialogRequest unanswered;
    EXPECT_FALSE(RunPrintDialog(unanswered));
    EXPECT_EQ(Log(), "dialog: print: headless\ndialog: print: cancelled\ndialog: print: cancelled\n");
}

// A file named right after the answer picks the PDF writer and its file; the next print without one goes
// to the headless printer again, and the printer's properties keep the printer chosen.
TEST_F(UiTest, AFileAfterThePrintDialogsAnswerPrintsToThatPdfFile) {
    UseScript("answer ok\nfile /out/graph.pdf\nanswer ok\nanswer ok\nfile /out/other.pdf\n");
    PrintDialogRequest request;
    request.setupOnly = false;
    ASSERT_TRUE(RunPrintDialog(request));
    EXPECT_EQ(request.printer, kPdfFilePrinter);
    EXPECT_TRUE(request.toFile);
    EXPECT_EQ(request.outputFile, "/out/graph.pdf");
    // The same request is used again on purpose: the file and the toFile flag from the first round
    // must be cleared, not carried over.
    ASSERT_TRUE(RunPrintDialog(request));
    EXPECT_EQ(request.printer, "headless");
    EXPECT_FALSE(request.toFile);
    EXPECT_EQ(request.outputFile, "");
    PrintDialogRequest properties;
    properties.printer = kPdfFilePrinter;
    // setupOnly keeps its default here. The dialog leaves the given printer alone, and the log
    // names that printer without the file that follows the answer in the script.
    ASSERT_TRUE(RunPrintDialog(properties));
    EXPECT_EQ(properties.printer, kPdfFilePrinter);
    EXPECT_EQ(Log(),
              "dialog: print: PDF File: /out/graph.pdf\ndialog: print: headless\ndialog: print: PDF File\n");
}

TEST_F(UiTest, PrintJobsAreRecordedPageByPageAndAnAbandonedJobIsCancelled) {
    // The recorded jobs outlive a single test, so they are cleared before and after; the sizes and
    // indexes below count from an empty list.
    ClearRecordedPrintJobs();
    testing::internal::CaptureStdout();
    {
        PrintJobSettings settings;
        settings.document = "Graph";
        settings.copies = 2;
        auto job = ActivePrintService().StartDocument(settings);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->Page().dpiX, 300);
        DeviceContext* page = job->StartPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(job->StartPage(), nullptr);  // the page before is still open
        page->MoveTo(10, 20);
        page->LineTo(30, 40);
        EXPECT_TRUE(job->EndPage());
        // This page is left open: EndDocument must accept that and count it, which gives the 2
        // pages in the log.
        ASSERT_NE(job->StartPage(), nullptr);
        EXPECT_TRUE(job->EndDocument());
        EXPECT_FALSE(job->EndDocument());
    }
    {
        PrintJobSettings settings;
        settings.document = "Dropped";
        auto job = ActivePrintService().StartDocument(settings);
        // Neither the page nor the document is ended. The job is cancelled when it goes out of
        // scope, and the closing brace is what writes the cancelled line.
        job->StartPage();
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "print: Graph: 2 pages\nprint: Dropped: cancelled\n");

    const auto& jobs = RecordedPrintJobs();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_TRUE(jobs[0].completed);
    EXPECT_EQ(jobs[0].settings.copies, 2);
    ASSERT_EQ(jobs[0].pages.size(), 2u);
    // MoveTo and LineTo are recorded together as one call with two points, not as two calls.
    ASSERT_EQ(jobs[0].pages[0]->Calls().size(), 1u);
    EXPECT_EQ(jobs[0].pages[0]->Calls()[0].points, (std::vector<Point>{{10, 20}, {30, 40}}));
    EXPECT_TRUE(jobs[0].pages[1]->Calls().empty());
    // A cancelled job stays in the record and is told apart only by this flag.
    EXPECT_FALSE(jobs[1].completed);
    ClearRecordedPrintJobs();
}

// Prints one page with a label on it; true when the document completed.
bool PrintLabel(PrintJob& job) {
    DeviceContext* page = job.StartPage();
    if (page == nullptr) return false;
    // The degree sign lies outside ASCII, so the label also shows how the PDF writer encodes such
    // a character.
    page->TextOut(100, 100, "20\u00b0C");
    // When EndPage fails, EndDocument is not called, and the failure of either makes the result
    // false.
    return job.EndPage() && job.EndDocument();
}

// Counts the direct entries of the folder, subfolders included, so a temporary file or folder left
// behind by a job changes the number. A folder that does not exist makes the iterator throw.
std::size_t FilesIn(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// A print to file, or on the PDF writer, leaves the PDF file beside the recording; a file that cannot be
// created or put in place fails the job, which says so, and leaves nothing behind.
TEST_F(UiTest, APrintToFileWritesThePdfAndAFileThatCannotBeWrittenFailsTheJob) {
    EXPECT_EQ(ActivePrintService().Printers(), (std::vector<std::string>{"headless", "PDF File"}));
    ClearRecordedPrintJobs();
    ScratchDir dir;
    testing::internal::CaptureStdout();
    // The headless printer writes a PDF only because an output file is set; the PDF printer needs
    // one in any case, as the unnamed job below shows.
    for (const char* printer : {"headless", "PDF File"}) {
        PrintJobSettings settings;
        settings.document = "Drawing";
        settings.printer = printer;
        settings.outputFile = dir / (std::string(printer) + ".pdf");
        auto job = ActivePrintService().StartDocument(settings);
        ASSERT_NE(job, nullptr);
        EXPECT_TRUE(PrintLabel(*job));
        const std::string pdf = ReadWholeFile(settings.outputFile);
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix and not just that the text occurs somewhere.
        EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u) << printer;
        EXPECT_NE(pdf.find("/Count 1 >>"), std::string::npos);
        // The degree sign is code 176, B0 in hexadecimal and 260 in octal, and the PDF string
        // holds it as that octal escape.
        EXPECT_NE(pdf.find("(20\\260C) Tj"), std::string::npos);
    }
    EXPECT_EQ(FilesIn(dir.path()), 2u);
    ASSERT_EQ(RecordedPrintJobs().size(), 2u);
    EXPECT_TRUE(RecordedPrintJobs()[1].completed);
    // The PDF job's page went into the file as it was drawn: the record keeps the page, not its calls.
    ASSERT_EQ(RecordedPrintJobs()[1].pages.size(), 1u);
    EXPECT_TRUE(RecordedPrintJobs()[1].pages[0]->Calls().empty());

    PrintJobSettings missingFolder;
    missingFolder.document = "Drawing";
    missingFolder.outputFile = dir / "no/such/folder.pdf";
    // A missing folder is not created. The job is refused at the start with a null pointer, so the
    // caller has no job to clean up.
    EXPECT_EQ(ActivePrintService().StartDocument(missingFolder), nullptr);
    PrintJobSettings unnamed;
    unnamed.document = "Drawing";
    unnamed.printer = kPdfFilePrinter;
    EXPECT_EQ(ActivePrintService().StartDocument(unnamed), nullptr);

    // The folder goes while the job runs: the finished file has nowhere to go.
    const std::string gone = dir / "gone";
    std::filesystem::create_directory(gone);
    PrintJobSettings vanishing;
    vanishing.document = "Drawing";
    vanishing.outputFile = gone + "/drawing.pdf";
    auto job = ActivePrintService().StartDocument(vanishing);
    // The folder still exists at this moment, so the job starts; the failure can show only later,
    // while the label is printed.
    ASSERT_NE(job, nullptr);
    std::filesystem::remove_all(gone);
    EXPECT_FALSE(PrintLabel(*job));
    EXPECT_FALSE(RecordedPrintJobs().back().completed);
    // Both refused jobs and the one that lost its folder log their reason, and the last logs no
    // cancelled line on top of it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "print: Drawing: 1 page\nprint: Drawing: 1 page\nprint: Drawing: cannot write " +
                  missingFolder.outputFile + "\nprint: Drawing: cannot write a PDF file without a name\n" +
                  "print: Drawing: cannot write " + vanishing.outputFile + "\n");
    // Still the two PDF files of the loop: none of the three failures left a file or folder.
    EXPECT_EQ(FilesIn(dir.path()), 2u);
    ClearRecordedPrintJobs();
}

TEST_F(UiTest, TheClipboardKeepsTheLastPictureOrText) {
    ClearKeptClipboard();
    testing::internal::CaptureStdout();
    // A picture without width is refused before anything is kept or logged, so the captured output
    // has a single picture line.
    EXPECT_FALSE(ActiveClipboard().PutPicture(0, 10, [](DeviceContext&) {}));
    EXPECT_TRUE(ActiveClipboard().PutPicture(320, 200, [](DeviceContext& dc) { dc.Rectangle(0, 0, 5, 5); }));
    const ClipboardContents& kept = KeptClipboard();
    // An assertion that stops the test, because the lines after it follow the picture pointer,
    // which is null for other kinds of contents.
    ASSERT_EQ(kept.kind, ClipboardContents::Picture);
    EXPECT_EQ(kept.picture->Device().widthPixels, 320);
    EXPECT_EQ(kept.picture->Device().heightPixels, 200);
    ASSERT_EQ(kept.picture->Calls().size(), 1u);
    EXPECT_EQ(kept.picture->Calls()[0].op, DrawOp::Rectangle);

    EXPECT_TRUE(ActiveClipboard().PutText("1.0000E+002"));
    EXPECT_EQ(KeptClipboard().kind, ClipboardContents::Text);
    EXPECT_EQ(KeptClipboard().text, "1.0000E+002");
    // Putting text drops the earlier picture, so the clipboard does not hold both at once.
    EXPECT_EQ(KeptClipboard().picture, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "clipboard: picture\nclipboard: text: 1 line\n1.0000E+002\n");
    ClearKeptClipboard();
}

TEST_F(UiTest, AHeadlessRunLogsTheWholeTextPutOnTheClipboard) {
    struct Case {
        const char* text;
        const char* log;
    };
    // CR, LF and either pair of them count as one line break, matched from the left: LF CR in the
    // second case is one break, while CR LF CR LF in the third is two and leaves an empty line. A
    // break at the very end opens no further line, so the first case has 2 lines, and empty text
    // has 0.
    const Case cases[] = {
        {"Pt #\tDistance\tHead\r\n1\t+0.0000e+000\t+1.0000e+001\r\n",
         "clipboard: text: 2 lines\nPt #\tDistance\tHead\n1\t+0.0000e+000\t+1.0000e+001\n"},
        {"a\nb\rc\n\rd", "clipboard: text: 4 lines\na\nb\nc\nd\n"},
        {"a\r\n\r\nb", "clipboard: text: 3 lines\na\n\nb\n"},
        {"", "clipboard: text: 0 lines\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_TRUE(ActiveClipboard().PutText(c.text));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.log);
        // Only the log has its line breaks evened out; the kept text stays as it was given.
        EXPECT_EQ(KeptClipboard().text, c.text);
    }
    ClearKeptClipboard();
}

TEST_F(UiTest, TheClipboardKeepsBothMetafilesOfACopyAndRefusesABrokenOne) {
    ClearKeptClipboard();
    MetafileRecorder drawing(MetafileArea{0, 0, 1000, 500});
    drawing.Rectangle(100, 400, 900, 100);
    // Both forms come from the same recording, so they describe the same drawing.
    const MetafilePicture copy{drawing.EnhancedMetafile(), drawing.PlaceableMetafile()};
    testing::internal::CaptureStdout();
    EXPECT_TRUE(ActiveClipboard().PutMetafiles(copy));
    ASSERT_EQ(KeptClipboard().kind, ClipboardContents::Metafiles);
    EXPECT_EQ(KeptClipboard().metafiles.enhanced, copy.enhanced);
    EXPECT_EQ(KeptClipboard().metafiles.placeable, copy.placeable);
    MetafilePicture broken = copy;
    // Cuts off the end of the enhanced form and leaves the placeable one whole: one broken half is
    // enough to refuse the pair.
    broken.enhanced.resize(broken.enhanced.size() - 4);
    EXPECT_FALSE(ActiveClipboard().PutMetafiles(broken));
    // A refused copy leaves the earlier contents in place and logs nothing, hence the single line
    // expected below.
    EXPECT_EQ(KeptClipboard().metafiles.enhanced, copy.enhanced);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "clipboard: metafiles\n");
    ClearKeptClipboard();
}

}  // namespace
}  // namespace vh
