/*
 * Prints documents through a QPainter opened on a QPrinter. The service sets a printer up from the
 * settings, either to measure a page or to start a job, and both ways use Configure and PageOf, so
 * the sheet measured is the sheet drawn on. A job goes through Begin, then StartPage and EndPage
 * in pairs, then EndDocument or Cancel. While a page is open, one device context draws through the
 * job's painter, which is scaled from at most 300 dots per inch to the printer's resolution.
 */
#include "platform/qt/painter/qt_print.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/qt/painter/qt_painter_dc.h"
#include "platform/qt/print_paper.h"

namespace vh {
namespace {

// Finer pages cost memory without a visible gain for drawings and graphs.
constexpr int kMaxPageDotsPerInch = 300;

// The printer, paper and output of the settings; a print to file writes a PDF.
void Configure(QPrinter& printer, const PrintJobSettings& settings) {
    const bool pdfWriter = settings.printer == kPdfFilePrinter;
    // The PDF entry is a name this program adds to the printer list, not a printer to look up, so
    // it is kept from setPrinterName.
    if (!settings.printer.empty() && !pdfWriter)
        printer.setPrinterName(QString::fromStdString(settings.printer));
    if (pdfWriter) printer.setOutputFormat(QPrinter::PdfFormat);
    // A file name turns the output into a PDF whichever printer is chosen, a real one included.
    if (!settings.outputFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(settings.outputFile));
    }
    printer.setDocName(QString::fromStdString(settings.document));
    printer.setCopyCount(std::max(settings.copies, 1));
    printer.setCollateCopies(settings.collate);
    // Has to follow the choice of output format: without a chosen paper, SetPrintPaper asks
    // whether the printer writes a PDF.
    SetPrintPaper(printer, settings.paperWidthMm, settings.paperHeightMm);
    if (settings.orientation == kPrintPortrait) printer.setPageOrientation(QPageLayout::Portrait);
    if (settings.orientation == kPrintLandscape) printer.setPageOrientation(QPageLayout::Landscape);
}

// The sheet as the pages draw it: the printable area at the page resolution, the paper in its pixels.
PrinterPage PageOf(const QPrinter& printer) {
    const int resolution = std::max(printer.resolution(), 1);
    const int dpi = std::min(resolution, kMaxPageDotsPerInch);
    const QRect paint = printer.pageLayout().paintRectPixels(resolution);
    const QRect full = printer.pageLayout().fullRectPixels(resolution);
    PrinterPage page;
    // Integer arithmetic, so the product comes before the quotient: 9600 pixels at 1200 dots per
    // inch become 9600 * 300 / 1200 = 2400. A printer at 200 dots per inch keeps its own pixel
    // counts.
    page.printable =
        DeviceInfo{paint.width() * dpi / resolution, paint.height() * dpi / resolution, dpi, dpi};
    page.paper = Size{full.width() * dpi / resolution, full.height() * dpi / resolution};
    return page;
}

class QtPrintJob : public PrintJob {
  public:
    explicit QtPrintJob(const PrintJobSettings& settings) : printer_(QPrinter::HighResolution) {
        Configure(printer_, settings);
    }
    ~QtPrintJob() override {
        if (painter_.isActive()) Cancel();
    }

    bool Begin() { return painter_.begin(&printer_); }

    DeviceInfo Page() const override { return PageOf(printer_).printable; }

    DeviceContext* StartPage() override {
        // One page at a time: null while a page is still open, and before begin or after end.
        if (!painter_.isActive() || dc_) return nullptr;
        const DeviceInfo page = Page();
        if (page.widthPixels <= 0 || page.heightPixels <= 0) return nullptr;
        // Beginning the painter already opened the first sheet, so only the pages after it ask for
        // a new one.
        if (pages_ > 0 && !printer_.newPage()) return nullptr;
        // The page draws at its own resolution; the painter scales it to the printer's, so that lines,
        // fills and text reach the printer (or the PDF) as shapes and text, not as a picture.
        const double resolution = std::max(printer_.resolution(), 1);
        painter_.save();
        painter_.resetTransform();
        // A printer at 1200 dots per inch with a page at 300 gets a factor of 4.
        painter_.scale(resolution / page.dpiX, resolution / page.dpiY);
        dc_ = std::make_unique<QtPainterDc>(painter_, page);
        return dc_.get();
    }

    bool EndPage() override {
        if (!dc_) return false;
        // The context draws through the painter, so it goes before the painter returns to the
        // state saved in StartPage.
        dc_.reset();
        painter_.restore();
        ++pages_;
        return true;
    }

    bool EndDocument() override {
        if (dc_ && !EndPage()) return false;
        return painter_.isActive() && painter_.end();
    }

    void Cancel() override {
        if (dc_) {
            dc_.reset();
            painter_.restore();
        }
        if (!painter_.isActive()) return;
        // Aborting comes before the painter ends, since ending it would complete the job instead.
        printer_.abort();
        painter_.end();
    }

  private:
    // Members are destroyed from the last up: the context, then the painter it uses, then the
    // printer that painter is open on.
    QPrinter printer_;
    QPainter painter_;
    std::unique_ptr<QtPainterDc> dc_;
    int pages_ = 0;
};

class QtPrintService : public PrintService {
  public:
    std::vector<std::string> Printers() override {
        std::vector<std::string> names;
        for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
        names.push_back(kPdfFilePrinter);
        return names;
    }

    std::string DefaultPrinter() override {
        const QString name = QPrinterInfo::defaultPrinterName();
        return name.isEmpty() ? kPdfFilePrinter : name.toStdString();
    }

    bool MeasurePage(const PrintJobSettings& settings, PrinterPage& page) override {
        QPrinter printer(QPrinter::HighResolution);
        Configure(printer, settings);
        if (!printer.isValid()) return false;
        page = PageOf(printer);
        return page.printable.widthPixels > 0 && page.printable.heightPixels > 0;
    }

    std::unique_ptr<PrintJob> StartDocument(const PrintJobSettings& settings) override {
        auto job = std::make_unique<QtPrintJob>(settings);
        if (!job->Begin()) return nullptr;
        return job;
    }
};

}  // namespace

std::unique_ptr<PrintService> MakeQtPrintService() {
    return std::make_unique<QtPrintService>();
}

void RegisterQtPrintService() {
    RegisterDisplayPrintService(MakeQtPrintService);
}

}  // namespace vh
