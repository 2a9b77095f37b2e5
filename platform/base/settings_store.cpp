/*
 * Reads and writes per-user INI files without keeping their contents in memory: each lookup or
 * change loads the whole file as lines, finds the section's header and then the entry below it,
 * and a real change saves all the lines again. Comments, blank lines and other entries are carried
 * along in their order. One mutex covers each load together with its save, and also the profile
 * title; the line helpers take no lock themselves. The profile functions build an IniFile from the
 * title given to SetProfileApplication, so that call has to come before them.
 */
#include "platform/base/settings_store.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "platform/base/paths.h"
#include "platform/base/text_case.h"

namespace vh {
namespace {

// Serialises read-modify-write of the files within the process.
std::mutex g_storeMutex;
// Guarded by g_storeMutex, as the profile functions may read it while another thread sets it.
std::string g_profileApplication;

// A file that does not exist gives no lines, so the first write to a new file needs no special
// case.
std::vector<std::string> LoadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    // Lines end at LF; every CR before it belongs to the line end, so a file written back with LF alone
    // reads as it did ("[Section]\r\r\n" is no header before a write and after it alike).
    while (std::getline(in, line)) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The size check keeps a lone "[" from passing as both brackets; "[]" passes and is a section with
// an empty name.
bool IsSectionLine(const std::string& line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// Valid only for a line that IsSectionLine accepts, as it cuts one character from each end. The
// view points into line and must not outlive it.
std::string_view SectionName(const std::string& line) {
    return std::string_view(line).substr(1, line.size() - 2);
}

// The value name of a "name=value" line, or false for other lines.
bool SplitEntry(const std::string& line, std::string_view& name, std::string_view& value) {
    // A line starting with ';' is a comment and one starting with '[' is a header or a broken one,
    // even when it holds a '='.
    if (line.empty() || line[0] == ';' || line[0] == '[') return false;
    // The first '=' divides the line, so "path=a=b" has the name "path" and the value "a=b". This
    // is why StorableName refuses a '=' in a name, while values may hold it.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return false;
    name = std::string_view(line).substr(0, equals);
    value = std::string_view(line).substr(equals + 1);
    return true;
}

// A line end inside a value would split its entry in two when the file is read again. The
// backslash has to be doubled as well, or a value holding a real backslash followed by 'n' would
// come back as a line feed.
std::string Escape(std::string_view value) {
    std::string out;
    for (char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view stored) {
    std::string out;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // The backslash and the character after it are consumed together, so a doubled backslash
        // before 'n' yields one backslash and a plain 'n'. An unknown escape yields its second
        // character, and a backslash at the very end stands for itself.
        if (stored[i] == '\\' && i + 1 < stored.size()) {
            const char next = stored[++i];
            out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
        } else {
            out += stored[i];
        }
    }
    return out;
}

// Refuses names that SplitEntry could not give back: an empty one, one that would read as a
// comment or header, and one that a '=' or line end would cut short.
bool StorableName(std::string_view name) {
    if (name.empty() || name[0] == ';' || name[0] == '[') return false;
    return name.find_first_of("=\r\n") == std::string_view::npos;
}

// An empty section name is allowed and is stored as "[]".
bool StorableSection(std::string_view section) {
    return section.find_first_of("[]\r\n") == std::string_view::npos;
}

// Index of the section's header line, or lines.size().
std::size_t FindSection(const std::vector<std::string>& lines, std::string_view section) {
    // The first header that matches wins; entries under a later header of the same name are not
    // looked at by Read, Write or Remove.
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (IsSectionLine(lines[i]) && EqualIgnoringAsciiCase(SectionName(lines[i]), section)) return i;
    return lines.size();
}

// One past the last line of the section starting at header.
std::size_t SectionEnd(const std::vector<std::string>& lines, std::size_t header) {
    std::size_t end = header + 1;
    while (end < lines.size() && !IsSectionLine(lines[end])) ++end;
    return end;
}

bool MakeFolders(const std::string& folder) {
    // Each '/' after the first character ends a folder to make, parents first: "/a/b/" makes "/a"
    // and then "/a/b". The trailing '/' that FolderPart leaves is what gets the last folder made.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        // A folder that is already there is the usual case and no failure. Mode 0700 keeps new
        // folders to their owner.
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool SaveLines(const std::string& path, const std::vector<std::string>& lines) {
    if (!MakeFolders(std::string(FolderPart(path)))) return false;
    std::string text;
    for (const std::string& line : lines) text.append(line).append("\n");
    ReplacingFile file(path);
    if (!file.Open()) return false;
    std::string_view rest = text;
    while (!rest.empty()) {
        // write may take only part of the text or be interrupted by a signal, so the loop goes on
        // with what is left; Commit is reached only after every byte has been written.
        const ssize_t written = ::write(file.fd(), rest.data(), rest.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    return file.Commit();
}

}  // namespace

std::string SettingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string folder;
    // Only an absolute path counts, as the base-directory rules say.
    if (config != nullptr && config[0] == '/') {
        folder = config;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') {
            // Without a usable HOME the user database supplies the home folder, and /tmp serves
            // when it has no entry for the user.
            const passwd* user = ::getpwuid(::getuid());
            home = user != nullptr ? user->pw_dir : "/tmp";
        }
        folder = std::string(home) + "/.config";
    }
    if (folder.back() != '/') folder += '/';
    return folder + "Varnholt/";
}

bool IniFile::Exists() const {
    return ::access(path_.c_str(), F_OK) == 0;
}

// Leaves value untouched when it returns false, so a caller can tell a missing entry from an empty
// one.
bool IniFile::Read(std::string_view section, std::string_view name, std::string& value) const {
    std::lock_guard lock(g_storeMutex);
    const std::vector<std::string> lines = LoadLines(path_);
    const std::size_t header = FindSection(lines, section);
    if (header == lines.size()) return false;
    const std::size_t end = SectionEnd(lines, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        std::string_view entryName, entryValue;
        if (SplitEntry(lines[i], entryName, entryValue) && EqualIgnoringAsciiCase(entryName, name)) {
            value = Unescape(entryValue);
            return true;
        }
    }
    return false;
}

bool IniFile::HasSection(std::string_view section, bool withSubsections) const {
    std::lock_guard lock(g_storeMutex);
    for (const std::string& line : LoadLines(path_)) {
        if (!IsSectionLine(line)) continue;
        const std::string_view name = SectionName(line);
        if (EqualIgnoringAsciiCase(name, section)) return true;
        // The '/' has to stand right after the section's name: for "Bars", "Bars/Main" counts
        // through its character 4, while "Barstool" does not.
        if (withSubsections && name.size() > section.size() && name[section.size()] == '/' &&
            EqualIgnoringAsciiCase(name.substr(0, section.size()), section))
            return true;
    }
    return false;
}

bool IniFile::Write(std::string_view section, std::string_view name, std::string_view value) {
    if (!StorableSection(section) || !StorableName(name)) return false;
    std::lock_guard lock(g_storeMutex);
    std::vector<std::string> lines = LoadLines(path_);
    const std::string entry = std::string(name) + "=" + Escape(value);
    std::size_t header = FindSection(lines, section);
    if (header == lines.size()) {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
        return SaveLines(path_, lines);
    }
    const std::size_t end = SectionEnd(lines, header);
    // A new entry goes below the section's last entry, or right under the header when there is
    // none. With "a=1" at index 1, a blank line at 2 and the next header at 3, it is inserted at
    // 2, so the blank line still parts the sections.
    std::size_t insertAt = header + 1;
    for (std::size_t i = header + 1; i < end; ++i) {
        std::string_view entryName, entryValue;
        if (SplitEntry(lines[i], entryName, entryValue)) {
            if (EqualIgnoringAsciiCase(entryName, name)) {
                // A program saves its bars and window at every end, mostly as they were: rewriting an
                // unchanged file cost each end two syncs to disk per value.
                if (lines[i] == entry) return true;
                lines[i] = entry;
                return SaveLines(path_, lines);
            }
            insertAt = i + 1;
        }
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    return SaveLines(path_, lines);
}

// An existing section is left as it is and counts as success.
bool IniFile::AddSection(std::string_view section) {
    if (!StorableSection(section)) return false;
    std::lock_guard lock(g_storeMutex);
    std::vector<std::string> lines = LoadLines(path_);
    if (FindSection(lines, section) != lines.size()) return true;
    lines.push_back("[" + std::string(section) + "]");
    return SaveLines(path_, lines);
}

// A section or entry that is not there also counts as success, and then the file is not written.
bool IniFile::Remove(std::string_view section, std::string_view name) {
    std::lock_guard lock(g_storeMutex);
    std::vector<std::string> lines = LoadLines(path_);
    const std::size_t header = FindSection(lines, section);
    if (header == lines.size()) return true;
    const std::size_t end = SectionEnd(lines, header);
    for (std::size_t i = header + 1; i < end; ++i) {
        std::string_view entryName, entryValue;
        if (SplitEntry(lines[i], entryName, entryValue) && EqualIgnoringAsciiCase(entryName, name)) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            return SaveLines(path_, lines);
        }
    }
    return true;
}

std::string SettingsFileName(std::string_view applicationTitle) {
    std::string name(applicationTitle);
    // A '/' would point into another folder and a zero character would end the path early, so
    // "A/B" becomes "A_B.ini".
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    if (name.empty() || name == "." || name == "..") name = "_" + name;
    return name + ".ini";
}

IniFile ApplicationSettings(std::string_view applicationTitle) {
    return IniFile(SettingsFolder() + SettingsFileName(applicationTitle));
}

void SetProfileApplication(std::string_view applicationTitle) {
    std::lock_guard lock(g_storeMutex);
    g_profileApplication.assign(applicationTitle);
}

namespace {
IniFile ProfileFile() {
    // The lock is released on return, before the caller's Read or Write takes the same mutex;
    // holding it across that call would deadlock, as std::mutex is not recursive.
    std::lock_guard lock(g_storeMutex);
    return ApplicationSettings(g_profileApplication);
}
}  // namespace

std::string GetProfileString(std::string_view section, std::string_view name, std::string_view fallback) {
    std::string value;
    if (!ProfileFile().Read(section, name, value)) return std::string(fallback);
    return value;
}

// The fallback serves only when the entry is absent; an entry that is present goes to ParseAtoi
// whatever its text.
int GetProfileInt(std::string_view section, std::string_view name, int fallback) {
    std::string value;
    if (!ProfileFile().Read(section, name, value)) return fallback;
    return ParseAtoi(value.c_str());
}

bool WriteProfileString(std::string_view section, std::string_view name, std::string_view value) {
    return ProfileFile().Write(section, name, value);
}

bool WriteProfileInt(std::string_view section, std::string_view name, int value) {
    return ProfileFile().Write(section, name, Format("%d", value));
}

}  // namespace vh
