// Turns a program's strings.txt (one "id<TAB>text" per line, \n \t \\ escapes, '#' comment lines and blank
// lines ignored) into a C++ source defining the program's string table g_<program>StringTable.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    long id;
    std::string text;
    int line;
};

bool Unescape(const std::string& raw, std::string& text) {
    text.clear();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            text += raw[i];
            continue;
        }
        if (++i == raw.size()) return false;
        switch (raw[i]) {
            case 'n':
                text += '\n';
                break;
            case 't':
                text += '\t';
                break;
            case 'r':
                text += '\r';
                break;
            case '\\':
                text += '\\';
                break;
            default:
                return false;
        }
    }
    return true;
}

// A C++ string literal that holds the bytes exactly, whatever the source encoding.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        }
    }
    return out + "\"";
}

bool ValidProgramName(const std::string& name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

int Fail(const std::string& where, const std::string& why) {
    std::cerr << where << ": " << why << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Fail("vh_strtab", "usage: vh_strtab <strings.txt> <output.cpp> <program>");
    const std::string source = argv[1], output = argv[2], program = argv[3];
    if (!ValidProgramName(program)) return Fail(source, "program name must be an identifier: " + program);

    std::ifstream in(source, std::ios::binary);
    if (!in) return Fail(source, "cannot open");
    std::vector<Entry> entries;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        const std::string where = source + ":" + std::to_string(number);
        if (tab == std::string::npos) return Fail(where, "expected id<TAB>text");
        Entry entry{0, {}, number};
        try {
            std::size_t used = 0;
            entry.id = std::stol(line.substr(0, tab), &used);
            if (used != tab || entry.id < 0 || entry.id > 65535) throw std::out_of_range("id");
        } catch (const std::exception&) {
            return Fail(where, "id must be a number from 0 to 65535");
        }
        if (!Unescape(line.substr(tab + 1), entry.text)) return Fail(where, "bad escape");
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].id == entries[i - 1].id)
            return Fail(source + ":" + std::to_string(entries[i].line),
                        "id " + std::to_string(entries[i].id) + " already on line " +
                            std::to_string(entries[i - 1].line));
    }

    std::ostringstream code;
    code << "// Generated from " << source << " by vh_strtab.\n"
         << "#include \"platform/base/string_table.h\"\n\n"
         << "namespace {\nconst vh::StringEntry kEntries[] = {\n";
    for (const Entry& entry : entries) code << "    {" << entry.id << ", " << Literal(entry.text) << "},\n";
    if (entries.empty()) code << "    {-1, \"\"},\n";
    code << "};\n}  // namespace\n\n"
         << "extern const vh::StringTable g_" << program << "StringTable;\n"
         << "const vh::StringTable g_" << program << "StringTable = {\"" << program << "\", kEntries, "
         << entries.size() << "};\n";

    // Rewritten only when different, so that unchanged tables do not rebuild their programs.
    std::ifstream old(output, std::ios::binary);
    std::stringstream previous;
    previous << old.rdbuf();
    if (old && previous.str() == code.str()) return 0;
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << code.str();
    if (!out) return Fail(output, "cannot write");
    return 0;
}
