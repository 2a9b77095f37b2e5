#include "platform/ui/resource_lexer.h"

#include <cerrno>
#include <cstdlib>

namespace vh {

bool SplitResourceLine(const std::string& line, std::vector<ResourceToken>& tokens, std::string& error) {
    tokens.clear();
    size_t i = 0;
    const size_t n = line.size();
    while (i < n) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            ResourceToken token{std::string(), true};
            ++i;
            bool closed = false;
            while (i < n) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    if (i >= n) break;
                    char e = line[i++];
                    switch (e) {
                        case 'n':
                            d = '\n';
                            break;
                        case 't':
                            d = '\t';
                            break;
                        case '"':
                            d = '"';
                            break;
                        case '\\':
                            d = '\\';
                            break;
                        default:
                            error = std::string("unknown escape \\") + e;
                            return false;
                    }
                }
                token.text += d;
            }
            if (!closed) {
                error = "text without closing quote";
                return false;
            }
            tokens.push_back(std::move(token));
        } else {
            size_t end = i;
            while (end < n && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '"')
                ++end;
            tokens.push_back(ResourceToken{line.substr(i, end - i), false});
            i = end;
        }
    }
    return true;
}

bool ParseBoundedInt(const std::string& text, int minimum, int maximum, int& value) {
    if (text.empty()) return false;
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(begin, &end, 10);
    if (end == begin || *end != '\0' || errno != 0 || v < minimum || v > maximum) return false;
    if (begin[0] == '+') return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace vh
