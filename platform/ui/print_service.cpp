#include "platform/ui/print_service.h"

#include <cmath>
#include <iostream>
#include <string_view>

#include "platform/base/file_save.h"
#include "platform/gdi/pdf_dc.h"
#include "platform/gdi/playing_dc.h"
#include "platform/ui/backend.h"

namespace vh {
namespace {

std::vector<PrintedDocument> g_recorded;
PrintServiceFactory g_displayFactory;
std::unique_ptr<PrintService> g_displayService;
int g_failingPage = 0;

std::string PageCount(std::size_t pages) {
    return std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

bool PrintsToPdf(const PrintJobSettings& settings) {
    return !settings.outputFile.empty() || settings.printer == kPdfFilePrinter;
}

// A page of a job that becomes a PDF file goes into the file's writer as it is drawn (a page of a large
// mesh would otherwise be held call by call first), and measures its text as the file will show it, so
// that what the program lays out by the measures fits the letters it gets.
class PdfMeasuredPage : public PlayingDc {
  public:
    explicit PdfMeasuredPage(PdfDc& pdf) : PlayingDc(RecordedPageInfo(), pdf) {}

  protected:
    Size MeasureText(std::string_view text) override {
        return Size{static_cast<int>(std::lround(PdfTextAdvance(State().font, text))),
                    PdfTextMetrics(State().font).height};
    }
    TextMetrics MeasureFont() override { return PdfTextMetrics(State().font); }
    bool MeasureCharacter(char32_t c, AbcWidth& width) override {
        width = PdfCharacterAbc(State().font, c);
        return true;
    }
};

class RecordingPrintJob : public PrintJob {
  public:
    // file: the open replacement of the PDF file the job writes, if it writes one.
    RecordingPrintJob(const PrintJobSettings& settings, std::unique_ptr<ReplacingFile> file)
        : index_(g_recorded.size()), file_(std::move(file)) {
        g_recorded.push_back(PrintedDocument{settings, {}, false});
    }
    ~RecordingPrintJob() override {
        if (!ended_) Cancel();
    }

    DeviceInfo Page() const override { return RecordedPageInfo(); }

    DeviceContext* StartPage() override {
        if (ended_ || pageOpen_) return nullptr;
        pageOpen_ = true;
        if (file_) {
            if (!pdf_)
                pdf_ = std::make_unique<PdfDc>(RecordedPageInfo());
            else
                pdf_->NewPage();
            Document().pages.push_back(std::make_unique<PdfMeasuredPage>(*pdf_));
        } else
            Document().pages.push_back(std::make_unique<RecordingDc>(RecordedPageInfo()));
        return Document().pages.back().get();
    }
    bool EndPage() override {
        if (!pageOpen_) return false;
        pageOpen_ = false;
        return g_failingPage == 0 || static_cast<int>(Document().pages.size()) != g_failingPage;
    }
    bool EndDocument() override {
        if (ended_) return false;
        if (pageOpen_) EndPage();
        ended_ = true;
        if (file_ && !WriteFile()) {
            std::cout << "print: " << Document().settings.document << ": cannot write "
                      << Document().settings.outputFile << std::endl;
            return false;
        }
        Document().completed = true;
        std::cout << "print: " << Document().settings.document << ": " << PageCount(Document().pages.size())
                  << std::endl;
        return true;
    }
    void Cancel() override {
        if (ended_) return;
        ended_ = true;
        ReleaseWriter();
        std::cout << "print: " << Document().settings.document << ": cancelled" << std::endl;
    }

  private:
    // The pages as drawn into the PDF writer, the file whole under its temporary name and then in its place.
    bool WriteFile() {
        if (!pdf_) pdf_ = std::make_unique<PdfDc>(RecordedPageInfo());
        const bool written = WriteWhole(file_->fd(), pdf_->Document()) && file_->Commit();
        ReleaseWriter();
        if (!written) file_->Discard();
        file_.reset();
        return written;
    }

    // Once the file is written or given up, the writer goes and its pages stay in the record as empty
    // recordings, none of them pointing at it.
    void ReleaseWriter() {
        if (!pdf_) return;
        for (std::unique_ptr<RecordingDc>& page : Document().pages)
            page = std::make_unique<RecordingDc>(RecordedPageInfo());
        pdf_.reset();
    }

    // The record stays while the job runs: ClearRecordedPrintJobs is for the time between jobs.
    PrintedDocument& Document() { return g_recorded[index_]; }

    std::size_t index_;
    std::unique_ptr<ReplacingFile> file_;  // discarded unless the document completes
    std::unique_ptr<PdfDc> pdf_;           // the file's pages as drawn, from the first page on
    bool pageOpen_ = false;
    bool ended_ = false;
};

class RecordingPrintService : public PrintService {
  public:
    std::vector<std::string> Printers() override { return {kRecordingPrinter, kPdfFilePrinter}; }
    std::string DefaultPrinter() override { return kRecordingPrinter; }
    bool MeasurePage(const PrintJobSettings&, PrinterPage& page) override {
        page.printable = RecordedPageInfo();
        page.paper = Size{page.printable.widthPixels, page.printable.heightPixels};
        return true;
    }
    // A PDF file that cannot be created fails the job at its start, before anything is drawn.
    std::unique_ptr<PrintJob> StartDocument(const PrintJobSettings& settings) override {
        std::unique_ptr<ReplacingFile> file;
        if (PrintsToPdf(settings)) {
            if (!settings.outputFile.empty())
                file = std::make_unique<ReplacingFile>(settings.outputFile, false);
            if (!file || !file->Open()) {
                std::cout << "print: " << settings.document << ": cannot write "
                          << (settings.outputFile.empty() ? "a PDF file without a name" : settings.outputFile)
                          << std::endl;
                return nullptr;
            }
        }
        return std::make_unique<RecordingPrintJob>(settings, std::move(file));
    }
};

bool DisplayBackendRunning() {
    return std::string_view(ActiveBackend().Name()) != "headless";
}

}  // namespace

PrintService& ActivePrintService() {
    if (g_displayFactory && DisplayBackendRunning()) {
        if (!g_displayService) g_displayService = g_displayFactory();
        if (g_displayService) return *g_displayService;
    }
    static RecordingPrintService recording;
    return recording;
}

void RegisterDisplayPrintService(PrintServiceFactory factory) {
    g_displayFactory = std::move(factory);
    g_displayService.reset();
}

DeviceInfo RecordedPageInfo() {
    return DeviceInfo{2550, 3300, 300, 300};
}

void FailRecordedPage(int n) {
    g_failingPage = n;
}

const std::vector<PrintedDocument>& RecordedPrintJobs() {
    return g_recorded;
}

void ClearRecordedPrintJobs() {
    g_recorded.clear();
}

}  // namespace vh
