#include "framework/printing/function_graph_page.h"

#include <algorithm>

#include "framework/printing/print_document.h"
#include "framework/printing/print_host.h"
#include "framework/printing/print_progress.h"
#include "platform/ui/window.h"

namespace vh::framework {
namespace {

FunctionGraphSource& Source() {
    static FunctionGraphSource source;
    return source;
}

// The graph centred on the paper, both sides shrunk alike by the larger overflow.
bool PrintGraphOnPage(PrinterDC& dc) {
    FunctionGraphSource& graph = Source();
    vh::DeviceContext* page = StartPrintPage(dc);
    if (!page) return false;
    page->SetMapMode(MM_LOMETRIC);
    page->SetBkMode(TRANSPARENT);
    const int paperWidth = page->GetDeviceCaps(HORZSIZE) * 10;
    const int paperHeight = page->GetDeviceCaps(VERTSIZE) * 10;
    vh::Size size = graph.size;
    const int margin = std::min(paperWidth - size.cx, paperHeight - size.cy);
    if (margin < 0) {
        size.cx += margin;
        size.cy += margin;
    }
    page->SetWindowOrg((size.cx - paperWidth) / 2, size.cy - (size.cy - paperHeight) / 2);
    const bool markerShown = graph.showSelectedMarker ? graph.showSelectedMarker(false) : false;
    if (graph.draw) graph.draw(*page, size);
    if (graph.showSelectedMarker) graph.showSelectedMarker(markerShown);
    return EndPrintPage(dc);
}

}  // namespace

void SetFunctionGraphSource(FunctionGraphSource source) {
    Source() = std::move(source);
}

int PrintFunctionGraphPage(PrinterDC* dc) {
    FunctionGraphSource& graph = Source();
    if (!graph.window) return 0;
    if (dc) return PrintGraphOnPage(*dc) ? 1 : 0;

    vh::Window* parent = graph.window->Owner() ? graph.window->Owner() : graph.window->Parent();
    const bool parentWasEnabled = parent && vh::IsWindowEnabled(parent);
    if (parent) vh::EnableWindow(parent, false);
    g_printCancelled = 0;
    g_printPageCount = 1;
    g_printSetup.owner = graph.window;
    g_printSetup.setupOnly = false;
    g_printSetup.rangeChoices = 0;
    g_printSetup.templateId = 0;
    g_printSetup.hook = nullptr;
    g_printSetup.outputFile.clear();
    int printed = 0;
    PrinterDC own;
    if (vh::RunPrintDialog(g_printSetup) && CreatePrinterDC(own, g_printSetup) &&
        StartPrintDocument(own, g_printSetup, graph.window, graph.window)) {
        PrintGraphOnPage(own);
        printed = FinishPrintDocument(own);
        vh::SetFocus(graph.window);
    }
    if (parent) vh::EnableWindow(parent, parentWasEnabled);
    return printed;
}

}  // namespace vh::framework
