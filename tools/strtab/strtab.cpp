// Turns a program's strings.txt (one "id<TAB>text" per line, \n \t \\ escapes, '#' comment lines and blank
// lines ignored) into a C++ source defining the program's string table g_<program>StringTable. The
// program's file may extend shared files named before it: an id in a later file replaces the same id of
// an earlier one, so a program keeps only the texts that are its own. An id twice in one file, or a
// replacement that repeats the text it replaces (a copy the program need not carry), is refused.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    long id;
    std::string text;
    std::string where;  // file:line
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

bool Refuse(const std::string& where, const std::string& why) {
    Fail(where, why);
    return false;
}

// Reads one strings file into entries sorted by id; false with the message of its first fault.
bool ReadStrings(const std::string& source, std::vector<Entry>& entries) {
    std::ifstream in(source, std::ios::binary);
    if (!in) return Refuse(source, "cannot open");
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        const std::string where = source + ":" + std::to_string(number);
        if (tab == std::string::npos) return Refuse(where, "expected id<TAB>text");
        Entry entry{0, {}, where};
        try {
            std::size_t used = 0;
            entry.id = std::stol(line.substr(0, tab), &used);
            if (used != tab || entry.id < 0 || entry.id > 65535) throw std::out_of_range("id");
        } catch (const std::exception&) {
            return Refuse(where, "id must be a number from 0 to 65535");
        }
        if (!Unescape(line.substr(tab + 1), entry.text)) return Refuse(where, "bad escape");
        entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.id < b.id; });
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].id == entries[i - 1].id)
            return Refuse(entries[i].where,
                          "id " + std::to_string(entries[i].id) + " already at " + entries[i - 1].where);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        return Fail("vh_strtab",
                    "usage: vh_strtab <strings.txt>... <output.cpp> <program> (a later file's "
                    "ids replace an earlier one's)");
    const std::vector<std::string> sources(argv + 1, argv + argc - 2);
    const std::string output = argv[argc - 2], program = argv[argc - 1];
    if (!ValidProgramName(program)) return Fail(output, "program name must be an identifier: " + program);

    std::map<long, Entry> table;
    for (const std::string& source : sources) {
        std::vector<Entry> entries;
        if (!ReadStrings(source, entries)) return 1;
        for (Entry& entry : entries) {
            auto earlier = table.find(entry.id);
            if (earlier != table.end() && earlier->second.text == entry.text)
                return Fail(entry.where, "id " + std::to_string(entry.id) + " repeats the text of " +
                                             earlier->second.where);
            table[entry.id] = std::move(entry);
        }
    }

    std::string names;
    for (const std::string& source : sources) names += (names.empty() ? "" : ", ") + source;
    std::ostringstream code;
    code << "// Generated from " << names << " by vh_strtab.\n"
         << "#include \"platform/base/string_table.h\"\n\n"
         << "namespace {\nconst vh::StringEntry kEntries[] = {\n";
    for (const auto& [id, entry] : table) code << "    {" << id << ", " << Literal(entry.text) << "},\n";
    if (table.empty()) code << "    {-1, \"\"},\n";
    code << "};\n}  // namespace\n\n"
         << "extern const vh::StringTable g_" << program << "StringTable;\n"
         << "const vh::StringTable g_" << program << "StringTable = {\"" << program << "\", kEntries, "
         << table.size() << "};\n";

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
