#pragma once
// Printing through QPrinter: each page is drawn by the screen's painter context into an image at up to
// 300 dots per inch, which is then laid over the printer's page.
#include <memory>

#include "platform/ui/print_service.h"

namespace vh {

std::unique_ptr<PrintService> MakeQtPrintService();
// Makes it the print service of the program whenever the Qt backend runs.
void RegisterQtPrintService();

}  // namespace vh
