#include "platform/ui/print_service.h"

#include <iostream>
#include <string_view>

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

class RecordingPrintJob : public PrintJob {
  public:
    explicit RecordingPrintJob(const PrintJobSettings& settings) : index_(g_recorded.size()) {
        g_recorded.push_back(PrintedDocument{settings, {}, false});
    }
    ~RecordingPrintJob() override {
        if (!ended_) Cancel();
    }

    DeviceInfo Page() const override { return RecordedPageInfo(); }

    DeviceContext* StartPage() override {
        if (ended_ || pageOpen_) return nullptr;
        pageOpen_ = true;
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
        Document().completed = true;
        std::cout << "print: " << Document().settings.document << ": " << PageCount(Document().pages.size())
                  << std::endl;
        return true;
    }
    void Cancel() override {
        if (ended_) return;
        ended_ = true;
        std::cout << "print: " << Document().settings.document << ": cancelled" << std::endl;
    }

  private:
    // The record stays while the job runs: ClearRecordedPrintJobs is for the time between jobs.
    PrintedDocument& Document() { return g_recorded[index_]; }

    std::size_t index_;
    bool pageOpen_ = false;
    bool ended_ = false;
};

class RecordingPrintService : public PrintService {
  public:
    std::vector<std::string> Printers() override { return {kRecordingPrinter}; }
    std::string DefaultPrinter() override { return kRecordingPrinter; }
    bool MeasurePage(const PrintJobSettings&, PrinterPage& page) override {
        page.printable = RecordedPageInfo();
        page.paper = Size{page.printable.widthPixels, page.printable.heightPixels};
        return true;
    }
    std::unique_ptr<PrintJob> StartDocument(const PrintJobSettings& settings) override {
        return std::make_unique<RecordingPrintJob>(settings);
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
