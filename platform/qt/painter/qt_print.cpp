#include "platform/qt/painter/qt_print.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "platform/qt/painter/qt_painter_dc.h"

namespace vh {
namespace {

// Finer pages cost memory without a visible gain for graphs.
constexpr int kMaxPageDotsPerInch = 300;

class QtPrintJob : public PrintJob {
  public:
    explicit QtPrintJob(const PrintJobSettings& settings) : printer_(QPrinter::HighResolution) {
        if (!settings.printer.empty()) printer_.setPrinterName(QString::fromStdString(settings.printer));
        if (!settings.outputFile.empty())
            printer_.setOutputFileName(QString::fromStdString(settings.outputFile));
        printer_.setDocName(QString::fromStdString(settings.document));
        printer_.setCopyCount(std::max(settings.copies, 1));
        if (settings.orientation == kPrintPortrait) printer_.setPageOrientation(QPageLayout::Portrait);
        if (settings.orientation == kPrintLandscape) printer_.setPageOrientation(QPageLayout::Landscape);
    }
    ~QtPrintJob() override {
        if (painter_.isActive()) Cancel();
    }

    bool Begin() { return painter_.begin(&printer_); }

    DeviceInfo Page() const override {
        const int resolution = std::max(printer_.resolution(), 1);
        const int dpi = std::min(resolution, kMaxPageDotsPerInch);
        return DeviceInfo{printer_.width() * dpi / resolution, printer_.height() * dpi / resolution, dpi,
                          dpi};
    }

    DeviceContext* StartPage() override {
        if (!painter_.isActive() || dc_) return nullptr;
        const DeviceInfo page = Page();
        if (page.widthPixels <= 0 || page.heightPixels <= 0) return nullptr;
        image_ = QImage(page.widthPixels, page.heightPixels, QImage::Format_RGB32);
        if (image_.isNull()) return nullptr;
        image_.fill(Qt::white);
        dc_ = std::make_unique<QtPainterDc>(image_, page.dpiX, page.dpiY);
        return dc_.get();
    }

    bool EndPage() override {
        if (!dc_) return false;
        dc_.reset();
        if (pages_ > 0 && !printer_.newPage()) return false;
        painter_.drawImage(QRect(0, 0, printer_.width(), printer_.height()), image_);
        image_ = QImage();
        ++pages_;
        return true;
    }

    bool EndDocument() override {
        if (dc_ && !EndPage()) return false;
        return painter_.isActive() && painter_.end();
    }

    void Cancel() override {
        dc_.reset();
        if (!painter_.isActive()) return;
        printer_.abort();
        painter_.end();
    }

  private:
    QPrinter printer_;
    QPainter painter_;
    QImage image_;
    std::unique_ptr<QtPainterDc> dc_;
    int pages_ = 0;
};

class QtPrintService : public PrintService {
  public:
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
