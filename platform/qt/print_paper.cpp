#include "platform/qt/print_paper.h"

#include <QPageSize>
#include <QPrinter>

namespace vh {

void SetPrintPaper(QPrinter& printer, double widthMm, double heightMm) {
    if (widthMm > 0 && heightMm > 0) {
        printer.setPageSize(QPageSize(QSizeF(widthMm, heightMm), QPageSize::Millimeter));
        return;
    }
    // Otherwise the writer would take the paper of the desktop's language, so that one drawing printed
    // twice could come out on two sizes of sheet.
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setPageSize(QPageSize(QPageSize::Letter));
}

}  // namespace vh
