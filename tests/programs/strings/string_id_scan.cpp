/*
 * Finds which string ids a set of C++ sources uses, and where, by matching patterns in the text
 * rather than by compiling it. Loading follows the quoted includes from the given sources, blanks
 * comments and literals, and gathers integer constants and the functions that take an id. Scanning
 * then looks in each loaded file for calls, assignments, struct fields and constant tables that
 * carry ids. Each expression found is turned into numbers through the constants its file can see,
 * and each number is filed under used or left out. Loading has to be complete before scanning
 * starts, because a call may stand in a file that comes before the one declaring the function.
 */
#include "tests/programs/strings/string_id_scan.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

namespace vh::testing_support {
namespace {

// Alternatives of a regular expression, put inside a group by the patterns below. A name counts
// when it ends in one of them, which is why each word is given with a small and a capital first
// letter: promptId and savePromptId both match.
const char* const kIdWords = "stringId|StringId|messageId|MessageId|promptId|PromptId|textId|TextId";
// Constant tables of string ids: the type, the first of its fields that are ids (those before it are sizes:
// a text-file profile's buffer sizes, then its messages), and the call that makes one the program's (else
// any use of it outside its own file does).
struct IdTable {
    const char* type;
    std::size_t firstId;
    const char* chosenBy;
};
// With firstId 3, a table {100, 200, 300, 41, 42} yields the ids 41 and 42.
const IdTable kIdTables[] = {{"ProgramTextIds", 0, nullptr}, {"TextFileProfile", 3, "SetTextFileProfile"}};
// Places remembered for one id. Further uses are dropped, but the id itself stays in the result.
constexpr std::size_t kUsesKept = 3;

struct SourceFile {
    std::string path;  // relative to the root
    std::string code;  // comments and literals blanked, lines kept
    std::vector<std::string> includes;
    std::map<std::string, long> constants;
};

struct IdFunction {
    std::size_t parameter = 0;
    std::string defaultArgument;  // used by a call that leaves the parameter out
    std::string localTo;          // the file, for a function of a source file; empty: everywhere
};

// An empty optional means the file could not be opened, which Load also uses to test whether an
// include exists under the root.
std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Blanks comments and the insides of string and character literals, keeping every newline, so that
// what remains is code and offsets still give line numbers.
std::string BlankCommentsAndLiterals(const std::string& text) {
    // The search runs over the untouched text while the blanks go into a copy of the same length,
    // so an offset means the same place in both.
    std::string out = text;
    std::size_t i = 0;
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < out.size(); ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < text.size()) {
        if (text.compare(i, 2, "//") == 0) {
            const std::size_t end = std::min(text.find('\n', i), text.size());
            blank(i, end);
            i = end;
        } else if (text.compare(i, 2, "/*") == 0) {
            // Without a closing mark, find gives npos, the minimum becomes size - 2, and adding 2
            // blanks exactly to the end of the text.
            const std::size_t end = std::min(text.find("*/", i + 2), text.size() - 2) + 2;
            blank(i, end);
            i = end;
        } else if (text.compare(i, 3, "R\"(") == 0) {
            const std::size_t end = std::min(text.find(")\"", i + 3), text.size() - 2) + 2;
            // The brackets of the raw string are blanked with its contents while both quotes stay,
            // so they cannot upset the bracket counting done later.
            blank(i + 2, end - 1);
            i = end;
        } else if (text[i] == '"' ||
                   (text[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1]))))) {
            // A quote after a hex digit is a digit separator, not a character literal.
            const char quote = text[i];
            // A backslash skips two characters, so an escaped quote does not end the literal. That
            // can carry k past the end of the text, which blank tolerates.
            std::size_t k = i + 1;
            while (k < text.size() && text[k] != quote && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
            // The quotes stay and the inside goes: Show("a, b", 12) keeps its one real comma, and
            // 12 is still the second argument.
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Splits at the commas outside brackets.
std::vector<std::string> SplitTopLevel(const std::string& text) {
    // Starting with one part means that empty text gives one empty part, never an empty list.
    std::vector<std::string> parts(1);
    int depth = 0;
    for (char c : text) {
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (c == ',' && depth == 0)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The text between the bracket opened just before `open` and its partner.
std::string BracketedFrom(const std::string& code, std::size_t open) {
    int depth = 1;
    std::size_t k = open;
    for (; k < code.size() && depth > 0; ++k) {
        const char c = code[k];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
    }
    // When the partner was found, k is already past it, so one character is taken off. For
    // "(a(b)c)" with open 1, k ends at 7 and the length is 7 - 1 - 1 = 5, giving "a(b)c". If the
    // bracket is never closed, everything to the end is returned.
    return code.substr(open, k - open - (depth == 0 ? 1 : 0));
}

// The expression up to the first comma, semicolon or closing bracket outside brackets.
std::string ExpressionFrom(const std::string& code, std::size_t start) {
    int depth = 0;
    std::size_t k = start;
    for (; k < code.size(); ++k) {
        const char c = code[k];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') {
            // A closing bracket at depth 0 belongs to the surrounding code, as when the expression
            // is the last one in an initializer or an argument list.
            if (depth == 0) break;
            --depth;
        }
        if ((c == ',' || c == ';') && depth == 0) break;
    }
    return code.substr(start, k - start);
}

int LineAt(const std::string& code, std::size_t offset) {
    // Counts the newlines before the offset, which is right for blanked code because blanking
    // keeps each newline.
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + std::min(offset, code.size()), '\n'));
}

// Holds everything gathered from one set of sources. Call Load, then Scan, then LeftOut; the unrun
// table is kept by reference and must outlive the scanner.
class Scanner {
  public:
    Scanner(std::string root, const UnrunStringIds& unrun) : root_(std::move(root)), unrun_(unrun) {}

    void Load(const std::vector<std::string>& sources) {
        std::deque<std::string> queue(sources.begin(), sources.end());
        while (!queue.empty()) {
            std::string path = queue.front();
            queue.pop_front();
            // A path given with the root in front and the same path found through an include must
            // end up as one key in files_.
            if (path.rfind(root_ + "/", 0) == 0) path = path.substr(root_.size() + 1);
            // Also ends the walk when headers include each other.
            if (files_.count(path)) continue;
            const std::optional<std::string> text = ReadText(root_ + "/" + path);
            if (!text) continue;
            // References into a std::map stay valid when entries are added, so this one can be
            // filled in place.
            SourceFile& file = files_[path];
            file.path = path;
            file.code = BlankCommentsAndLiterals(*text);
            static const std::regex include(R"re(#\s*include\s+"([^"]+)")re");
            // Searches the original text, because blanking has removed the header names from
            // file.code.
            for (std::sregex_iterator m(text->begin(), text->end(), include), end; m != end; ++m) {
                const std::string header = (*m)[1];
                // Header names are resolved against the root; one that cannot be read there is not
                // followed.
                if (ReadText(root_ + "/" + header)) {
                    file.includes.push_back(header);
                    queue.push_back(header);
                }
            }
            ReadConstants(file);
        }
        for (const auto& [path, file] : files_) FindIdFunctions(file);
    }

    // Files are visited in path order, so the places kept for an id are the first ones in that
    // order. The results add up in the members, so a second call would record the same places
    // again.
    StringIdUses Scan() {
        for (const auto& [path, file] : files_) {
            ScanCalls(file);
            ScanAssignments(file);
            ScanIdStructFields(file);
            ScanIdTables(file);
        }
        return uses_;
    }

    const StringIdUses& LeftOut() const { return leftOut_; }

  private:
    static void ReadConstants(SourceFile& file) {
        // Takes the whole declaration, which may hold several names: "const int kBase = 100, kNone
        // = -1;" gives both constants. The declarator pattern accepts a plain decimal number, so a
        // constant computed from another one is not recorded.
        static const std::regex declaration(
            R"re(\b(?:constexpr|const)\s+(?:unsigned\s+)?(?:int|long|unsigned)\s+([^;(){}]*);)re");
        static const std::regex declarator(R"re(^\s*(\w+)\s*=\s*(-?\d+)\s*$)re");
        for (std::sregex_iterator m(file.code.begin(), file.code.end(), declaration), end; m != end; ++m) {
            for (const std::string& part : SplitTopLevel((*m)[1])) {
                std::smatch d;
                if (std::regex_match(part, d, declarator)) file.constants.emplace(d[1], std::stol(d[2]));
            }
        }
    }

    void FindIdFunctions(const SourceFile& file) {
        // The parameter list may hold no brackets of its own. Ordinary calls match this pattern
        // too, but their arguments do not look like "int ...Id" and are passed over below.
        static const std::regex signature(R"re(\b([A-Za-z_]\w*)\s*\(([^()]*)\))re");
        static const std::regex idParameter(std::string(R"re(^(?:const\s+)?int\s+(\w*?(?:)re") + kIdWords +
                                            R"re())\s*(?:=\s*(.+))?$)re");
        const bool header = file.path.size() > 2 && file.path.compare(file.path.size() - 2, 2, ".h") == 0;
        for (std::sregex_iterator m(file.code.begin(), file.code.end(), signature), end; m != end; ++m) {
            const std::vector<std::string> parameters = SplitTopLevel((*m)[2]);
            for (std::size_t p = 0; p < parameters.size(); ++p) {
                std::smatch parameter;
                const std::string text = Trim(parameters[p]);
                if (!std::regex_match(text, parameter, idParameter)) continue;
                // For "void Ask(Window* w, int promptId = 12)" in a header this is parameter 1,
                // default "12", valid everywhere. The same text in a source file is tied to that
                // file, so that an equally named function elsewhere is not taken for it.
                IdFunction function{p, Trim(parameter[2]), header ? "" : file.path};
                auto& known = functions_[(*m)[1]];
                // Repeated declarations add nothing, and the default argument of the first one
                // seen is kept. Overloads with the id at another position get an entry of their
                // own.
                if (std::none_of(known.begin(), known.end(), [&](const IdFunction& f) {
                        return f.parameter == p && f.localTo == function.localTo;
                    }))
                    known.push_back(function);
            }
        }
    }

    // The constant's value as the file sees it: its own, else the nearest header it includes.
    std::optional<long> Constant(const SourceFile& file, const std::string& name) const {
        // Breadth first, so a header included directly is asked before the headers it includes.
        // The visited set ends the search when includes form a circle.
        std::set<std::string> visited;
        std::deque<const SourceFile*> queue{&file};
        while (!queue.empty()) {
            const SourceFile* current = queue.front();
            queue.pop_front();
            if (!visited.insert(current->path).second) continue;
            if (auto found = current->constants.find(name); found != current->constants.end())
                return found->second;
            for (const std::string& header : current->includes)
                if (auto next = files_.find(header); next != files_.end()) queue.push_back(&next->second);
        }
        return std::nullopt;
    }

    // Gives every value the expression may take, or an empty list when it cannot be worked out, as
    // for a variable, a sum or a call. Nothing is recorded in that case.
    std::vector<long> Evaluate(const SourceFile& file, std::string expression) const {
        expression = Trim(expression);
        // The outer brackets go only if they are partners. In "(a) + (b)" the text from the first
        // bracket is "a", shorter than size - 2, so the expression is left as it is.
        while (expression.size() > 2 && expression.front() == '(' && expression.back() == ')' &&
               BracketedFrom(expression, 1).size() == expression.size() - 2)
            expression = Trim(expression.substr(1, expression.size() - 2));
        // A choice: both of its values.
        int depth = 0;
        for (std::size_t k = 0; k < expression.size(); ++k) {
            const char c = expression[k];
            if (c == '(' || c == '[' || c == '{') ++depth;
            if (c == ')' || c == ']' || c == '}') --depth;
            if (c != '?' || depth != 0) continue;
            const std::string rest = expression.substr(k + 1);
            int inner = 0;
            for (std::size_t j = 0; j < rest.size(); ++j) {
                if (rest[j] == '(') ++inner;
                if (rest[j] == ')') --inner;
                // A colon that is half of "::" belongs to a qualified name and does not separate
                // the two values.
                const bool scope =
                    (j + 1 < rest.size() && rest[j + 1] == ':') || (j > 0 && rest[j - 1] == ':');
                if (rest[j] == ':' && inner == 0 && !scope) {
                    // The condition is not examined, since either value may be shown. The part
                    // after the colon may be another choice: "a ? 1 : b ? 2 : 3" splits into "1"
                    // and "b ? 2 : 3" and yields 1, 2 and 3.
                    std::vector<long> values = Evaluate(file, rest.substr(0, j));
                    const std::vector<long> other = Evaluate(file, rest.substr(j + 1));
                    values.insert(values.end(), other.begin(), other.end());
                    return values;
                }
            }
            return {};
        }
        static const std::regex number(R"re(^\d+$)re");
        // Qualifiers are dropped, so app::kTitle is looked up as kTitle.
        static const std::regex name(R"re(^(?:\w+::)*(\w+)$)re");
        std::smatch m;
        if (std::regex_match(expression, number)) return {std::stol(expression)};
        if (std::regex_match(expression, m, name)) {
            if (const std::optional<long> value = Constant(file, m[1])) return {*value};
        }
        return {};
    }

    void Record(const SourceFile& file, std::size_t offset, const std::string& expression) {
        // A file reached through "folder/../other/" is named by its own path.
        const std::string path = std::filesystem::path(file.path).lexically_normal().string();
        const auto unrun = unrun_.find(path);
        for (const long id : Evaluate(file, expression)) {
            if (id <= 0) continue;  // 0 and -1 stand for "no text"
            // An id is left out for a particular file, so the same id can appear in both maps when
            // another file uses it as well.
            const bool left = unrun != unrun_.end() && unrun->second.count(static_cast<int>(id)) != 0;
            auto& places = (left ? leftOut_ : uses_)[static_cast<int>(id)];
            if (places.size() < kUsesKept) places.push_back(StringIdUse{path, LineAt(file.code, offset)});
        }
    }

    void ScanCalls(const SourceFile& file) {
        static const std::regex declarationStart(R"re(^(?:const\s+)?(?:int|unsigned)\s)re");
        for (const auto& [name, variants] : functions_) {
            // Calls are matched by bare name, so a method called through any object counts as a
            // call of each known function with that name.
            const std::regex call("\\b" + name + "\\s*\\(");
            for (std::sregex_iterator m(file.code.begin(), file.code.end(), call), end; m != end; ++m) {
                const std::size_t open = m->position() + m->length();
                const std::vector<std::string> arguments = SplitTopLevel(BracketedFrom(file.code, open));
                for (const IdFunction& function : variants) {
                    if (!function.localTo.empty() && function.localTo != file.path) continue;
                    std::string argument = function.parameter < arguments.size()
                                               ? Trim(arguments[function.parameter])
                                               : std::string();
                    // The declaration or definition itself names the parameter, not a value.
                    if (std::regex_search(argument, declarationStart)) continue;
                    // An argument missing from the call is empty here and takes the default. If
                    // there is no default either, Evaluate finds no value and nothing is recorded.
                    if (argument.empty()) argument = function.defaultArgument;
                    Record(file, m->position(), argument);
                }
            }
        }
    }

    void ScanAssignments(const SourceFile& file) {
        // The character after "=" must not be another "=", which keeps comparisons out. A default
        // argument in a signature has the same form and is recorded as well.
        static const std::regex assignment(std::string(R"re(\b\w*(?:)re") + kIdWords + R"re()\s*=[^=])re");
        for (std::sregex_iterator m(file.code.begin(), file.code.end(), assignment), end; m != end; ++m) {
            // The match has taken one character beyond the "=", so the value starts one before its
            // end: in "promptId=12" that is the 1.
            const std::size_t value = m->position() + m->length() - 1;
            Record(file, m->position(), ExpressionFrom(file.code, value));
        }
    }

    void ScanIdStructFields(const SourceFile& file) {
        // For a variable whose type name ends in MessageIds or TextIds, an assignment to any field
        // counts, whatever the field is called. "EditTextIds ids; ids.title = 31;" records 31.
        static const std::regex variable(R"re(\b\w+(?:MessageIds|TextIds)\s+(\w+)\s*[;={])re");
        for (std::sregex_iterator v(file.code.begin(), file.code.end(), variable), end; v != end; ++v) {
            const std::regex field("\\b" + (*v)[1].str() + "\\s*\\.\\s*\\w+\\s*=[^=]");
            for (std::sregex_iterator m(file.code.begin(), file.code.end(), field); m != end; ++m)
                Record(file, m->position(), ExpressionFrom(file.code, m->position() + m->length() - 1));
        }
    }

    void ScanIdTables(const SourceFile& file) {
        for (const IdTable& kind : kIdTables) {
            const std::regex table(std::string(R"re(\b(?:)re") + kind.type +
                                   R"re()\s+(\w+)\s*=\s*\{([^{}]*)\})re");
            for (std::sregex_iterator t(file.code.begin(), file.code.end(), table), end; t != end; ++t) {
                // A table that the program does not use must not make its ids count as used.
                if (kind.chosenBy ? !ChosenBy(kind.chosenBy, (*t)[1])
                                  : !NamedElsewhere(kind.type, (*t)[1], file.path))
                    continue;
                const std::vector<std::string> values = SplitTopLevel((*t)[2]);
                // All ids of a table are reported at the line where the table starts.
                for (std::size_t k = kind.firstId; k < values.size(); ++k)
                    Record(file, t->position(), values[k]);
            }
        }
    }

    // Whether some file of the program passes the table to the call that makes it the program's.
    bool ChosenBy(const std::string& call, const std::string& name) const {
        const std::regex chosen("\\b" + call + "\\s*\\(\\s*(?:\\w+::)*" + name + "\\s*\\)");
        return std::any_of(files_.begin(), files_.end(),
                           [&](const auto& entry) { return std::regex_search(entry.second.code, chosen); });
    }

    // Whether code outside the table's own file names it (there it may be a default that the program
    // replaces), other than where it is declared.
    bool NamedElsewhere(const char* type, const std::string& name, const std::string& definedIn) const {
        const std::regex use("\\b" + name + "\\b");
        const std::regex declared(std::string("\\b") + type + "\\s+" + name + "\\b");
        for (const auto& [path, file] : files_) {
            if (path == definedIn) continue;
            // Counts every mention, declarations included, so the declarations have to be weighed
            // against it. A file with just an extern declaration has one of each and does not
            // count as a use; one more mention tips it.
            const auto uses = std::distance(std::sregex_iterator(file.code.begin(), file.code.end(), use),
                                            std::sregex_iterator());
            const auto declarations = std::distance(
                std::sregex_iterator(file.code.begin(), file.code.end(), declared), std::sregex_iterator());
            if (uses > declarations) return true;
        }
        return false;
    }

    std::string root_;
    // Normalized file path to the ids that are to be left out when found in that file.
    const UnrunStringIds& unrun_;
    std::map<std::string, SourceFile> files_;
    // By bare function name; one name can have several entries, for overloads and for functions
    // local to a file.
    std::map<std::string, std::vector<IdFunction>> functions_;
    StringIdUses uses_;
    StringIdUses leftOut_;
};

}  // namespace

StringIdUses ScanStringIds(const std::string& sourceRoot, const std::vector<std::string>& sources,
                           const UnrunStringIds& unrun, StringIdUses* leftOut) {
    Scanner scanner(sourceRoot, unrun);
    scanner.Load(sources);
    StringIdUses uses = scanner.Scan();
    // Filled by Scan, so it has to be read after it. A null pointer means the caller does not want
    // these ids.
    if (leftOut) *leftOut = scanner.LeftOut();
    return uses;
}

}  // namespace vh::testing_support
