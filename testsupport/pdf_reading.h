#pragma once
// A printed PDF file read back as a reader finds its way through it, for tests of what the programs print.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vh::test {

// Checks a PDF file as a reader finds its way through it: the header and the end, the cross-reference
// table whose every entry leads to its object, each stream as long as it says. Gives the page count of
// the page tree and the text the pages show, string by string.
inline bool ReadPdf(const std::string& pdf, int& pages, std::vector<std::string>& texts, std::string& fault) {
    if (pdf.rfind("%PDF-1.", 0) != 0 || !pdf.ends_with("%%EOF\n"))
        return fault = "no PDF header or end", false;
    const std::size_t start = pdf.rfind("startxref\n");
    if (start == std::string::npos) return fault = "no startxref", false;
    const std::size_t xref = std::strtoul(pdf.c_str() + start + 10, nullptr, 10);
    int first = -1, count = 0;
    if (pdf.compare(xref, 5, "xref\n") != 0 ||
        std::sscanf(pdf.c_str() + xref + 5, "%d %d", &first, &count) != 2 || first != 0 || count < 2)
        return fault = "no cross-reference table at " + std::to_string(xref), false;
    std::size_t entry = pdf.find("0000000000 65535 f", xref);
    for (int object = 1; object < count; ++object) {
        entry += 20;
        if (entry + 20 > pdf.size()) return fault = "cross-reference table cut short", false;
        const std::size_t offset = std::strtoul(pdf.c_str() + entry, nullptr, 10);
        const std::string head = std::to_string(object) + " 0 obj";
        if (pdf.compare(offset, head.size(), head) != 0)
            return fault = "object " + std::to_string(object) + " is not where the table says", false;
    }
    for (std::size_t at = pdf.find("/Length "); at != std::string::npos; at = pdf.find("/Length ", at + 1)) {
        const std::size_t length = std::strtoul(pdf.c_str() + at + 8, nullptr, 10);
        const std::size_t data = pdf.find("stream\n", at);
        if (data == std::string::npos || pdf.compare(data + 7 + length, 10, "\nendstream") != 0)
            return fault = "a stream is not as long as it says", false;
    }
    const std::size_t tree = pdf.find("/Type /Pages");
    const std::size_t counted = pdf.find("/Count ", tree);
    if (tree == std::string::npos || counted == std::string::npos) return fault = "no page tree", false;
    pages = std::atoi(pdf.c_str() + counted + 7);
    for (std::size_t at = pdf.find(") Tj"); at != std::string::npos; at = pdf.find(") Tj", at + 1)) {
        const std::size_t open = pdf.rfind(" (", at);
        if (open != std::string::npos) texts.push_back(pdf.substr(open + 2, at - open - 2));
    }
    return true;
}

}  // namespace vh::test
