/*
 * Holds the print choices and job inputs; the reset leaves area and zoom alone.
 */
#include "framework/printing/print_options.h"

namespace vh::framework {

PrintOptions g_printOptions;
float g_printArea[4] = {0, 0, 0, 0};
float g_printZoom = 1;

void InitPrintOptions() {
    g_printOptions = PrintOptions{};
}

}  // namespace vh::framework
