// The transport CONTOUR program's reader of the transport data file: whatever the file, it must stay
// inside its tables and either read the file whole, every element naming nodes and a material the file
// holds and every side an element's, or refuse it with a line and leave no element.
#include <string_view>

#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/number_parse.h"
#include "tests/fuzz/fuzz_input.h"
#include "transport/contour/transport_data_reading.h"

using namespace vh::transport;
using vh::contourcore::ResultProblem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vh::UseCNumberFormat();
    const std::string path = WriteFuzzInput(data, size, "plume.mrn");
    ResultProblem problem;
    TransportDisplay display;
    std::string failed;
    if (ReadTransportDataForDisplay(problem, display, path, failed) != 1) {
        if (!problem.elements.empty()) FuzzPropertyFailed("a refused file leaves no element");
        return 0;
    }
    for (const vh::contourcore::ResultElement& e : problem.elements) {
        if (e.number == 0) continue;
        for (int n : e.nodes) {
            if (n < 0 || static_cast<std::size_t>(n) > problem.nodes.size() ||
                (n != 0 && problem.nodes[static_cast<std::size_t>(n - 1)].number != n)) {
                FuzzPropertyFailed("an element names a node the file holds");
            }
        }
        if (e.material > problem.materials.size()) FuzzPropertyFailed("an element names a material");
    }
    if (display.materials.size() != problem.materials.size())
        FuzzPropertyFailed("every material has its transport properties");
    for (const vh::contourcore::EdgeRecord& edge : FieldOf(problem).edges) {
        if (edge.element1 < 1 || static_cast<std::size_t>(edge.element1) > problem.elements.size())
            FuzzPropertyFailed("a side is an element's");
    }
    return 0;
}
