#pragma once
// Printing: a job on the printer the print dialog chose, a device context for each page. Without a
// display the jobs are recorded (and logged as "print: <document>: <n> page(s)") so that scripts and tests
// can see what was printed, and a job for a file (or on the printer "PDF File") is written as that PDF
// file as well; a display backend installs a service that prints for real.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/recording_dc.h"

namespace vh {

// Orientations of a job.
constexpr int kPrintOrientationDefault = 0;  // the printer's own
constexpr int kPrintPortrait = 2;
constexpr int kPrintLandscape = 4;

struct PrintJobSettings {
    std::string document;    // the name the job is known by
    std::string printer;     // the printer's name as the print dialog chose it; empty: the default
    std::string outputFile;  // empty: the printer itself; else a PDF file
    int copies = 1;
    bool collate = false;
    int orientation = kPrintOrientationDefault;
    // The paper the printer's properties chose, in millimetres; 0: the printer's own.
    double paperWidthMm = 0;
    double paperHeightMm = 0;
};

// A sheet of the printer: the printable area as the device a page draws on (its size in pixels and its
// resolution), and the whole paper in the same pixels.
struct PrinterPage {
    DeviceInfo printable;
    Size paper;
};

// One document: StartPage gives the page's context, EndPage sends it; EndDocument completes the job and
// Cancel abandons it. A job destroyed before EndDocument is cancelled.
class PrintJob {
  public:
    virtual ~PrintJob() = default;
    // The page's surface: its size in pixels and its resolution.
    virtual DeviceInfo Page() const = 0;
    // Null when the page cannot be started.
    virtual DeviceContext* StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDocument() = 0;
    virtual void Cancel() = 0;
};

// The PDF writer a display backend lists beside the printers (and takes as the default when the system
// has none): printing on it is a print to file.
constexpr const char* kPdfFilePrinter = "PDF File";

class PrintService {
  public:
    virtual ~PrintService() = default;
    // The printers there are, and the one the user's system prints on by default (empty: none).
    virtual std::vector<std::string> Printers() = 0;
    virtual std::string DefaultPrinter() = 0;
    // The sheet a job with these settings would print on; false when the printer cannot be asked.
    virtual bool MeasurePage(const PrintJobSettings& settings, PrinterPage& page) = 0;
    // Starts a document on the printer; null when the printer cannot be opened.
    virtual std::unique_ptr<PrintJob> StartDocument(const PrintJobSettings& settings) = 0;
};

// The service of the active backend: the display backend's when one is registered and running, else the
// recording one.
PrintService& ActivePrintService();

using PrintServiceFactory = std::function<std::unique_ptr<PrintService>()>;
// An executable that links a display backend registers its print service with it.
void RegisterDisplayPrintService(PrintServiceFactory factory);

// What the recording service printed, in order.
struct PrintedDocument {
    PrintJobSettings settings;
    std::vector<std::unique_ptr<RecordingDc>> pages;
    bool completed = false;  // false: cancelled
};
// The surface of a recorded page: a letter-size sheet at 300 dots per inch, all of it printable.
DeviceInfo RecordedPageInfo();
// The recording printer's name: its default printer, listed before the PDF writer.
constexpr const char* kRecordingPrinter = "headless";
// Makes the recording service's EndPage fail for the n-th page (1-based) of every job from now on, as a
// printer that runs out of paper does; 0 lets every page through.
void FailRecordedPage(int n);
const std::vector<PrintedDocument>& RecordedPrintJobs();
void ClearRecordedPrintJobs();

}  // namespace vh
