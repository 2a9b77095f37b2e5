/*
 * Keeps one print host for the program, built at first use, so early callers find it empty.
 */
#include "framework/printing/print_host.h"

namespace vh::framework {
namespace {

PrintHost& Host() {
    static PrintHost host;
    return host;
}

}  // namespace

void SetPrintHost(PrintHost host) {
    Host() = std::move(host);
}

const PrintHost& ActivePrintHost() {
    return Host();
}

}  // namespace vh::framework
