/*
 * Maps registry-style paths onto sections of INI files and opens, creates, reads and writes keys
 * there. A path is split into names, PlaceOf turns each leading part of it into a file and
 * section, and OpenRegistryPath checks or creates these parts from the top down. The resulting
 * RegistryKey is just a file name, a section and two flags: no file stays open between calls, and
 * each read or write builds its own IniFile from the key.
 */
#include "framework/core/registry_path.h"

#include <array>
#include <vector>

#include "platform/base/settings_store.h"
#include "platform/base/text_case.h"

namespace vh::framework {

namespace {

// How the default value of a key is named inside its section.
constexpr std::string_view kDefaultValueName = "@";

// The names are views into the path, so its text must outlive them. "/HKEY_USERS//A/" gives
// "HKEY_USERS" and "A".
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash > start) names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

// Roots are compared with exact case, unlike the Software and Varnholt names in PlaceOf.
bool KnownRoot(std::string_view root) {
    static constexpr std::array<std::string_view, 4> kRoots = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                                               "HKEY_USERS", "HKEY_CLASSES_ROOT"};
    for (std::string_view known : kRoots)
        if (root == known) return true;
    return false;
}

// Joins names[from] up to but not including names[to]; an empty range gives an empty section.
std::string Join(const std::vector<std::string_view>& names, std::size_t from, std::size_t to) {
    std::string joined;
    for (std::size_t i = from; i < to; ++i) {
        if (!joined.empty()) joined += '/';
        joined += names[i];
    }
    return joined;
}

// Where the key made of the root and the key names up to names[depth] lives. Software and Varnholt under
// HKEY_CURRENT_USER stand for the settings folder itself and always exist.
struct KeyPlace {
    std::string file;
    std::string section;
    bool isFileKey = false;  // the application key: exists when its file does
    bool alwaysExists = false;
};

// Needs depth < names.size(), which also makes names[3] valid in the second branch. The tree is
// chosen from the whole path, not from the part up to depth. For
// HKEY_CURRENT_USER/Software/Varnholt/WENDAL/4, depth 3 is WENDAL's settings file itself and depth
// 4 its section "4". For HKEY_LOCAL_MACHINE/SOFTWARE/Varnholt, depth 2 is section
// "SOFTWARE/Varnholt" of HKEY_LOCAL_MACHINE.ini.
KeyPlace PlaceOf(const std::vector<std::string_view>& names, std::size_t depth) {
    KeyPlace place;
    const bool applicationTree = names[0] == "HKEY_CURRENT_USER" && names.size() > 2 &&
                                 vh::EqualIgnoringAsciiCase(names[1], "Software") &&
                                 vh::EqualIgnoringAsciiCase(names[2], "Varnholt");
    if (applicationTree && depth <= 2) {
        place.alwaysExists = true;
    } else if (applicationTree) {
        place.file = vh::ApplicationSettings(names[3]).path();
        place.section = Join(names, 4, depth + 1);
        place.isFileKey = depth == 3;
    } else {
        place.file = vh::SettingsFolder() + std::string(names[0]) + ".ini";
        place.section = Join(names, 1, depth + 1);
    }
    return place;
}

bool KeyExists(const KeyPlace& place) {
    if (place.alwaysExists) return true;
    const vh::IniFile file(place.file);
    if (place.isFileKey) return file.Exists();
    return file.HasSection(place.section, true);
}

bool CreateKey(const KeyPlace& place) {
    if (place.alwaysExists) return true;
    vh::IniFile file(place.file);
    if (place.isFileKey) return file.Exists() || file.AddSection("");
    return file.AddSection(place.section);
}

}  // namespace

int OpenRegistryPath(std::string_view path, RegistryKey& key, unsigned& disposition, unsigned flags) {
    // Cleared first, so a failed open leaves the caller with a closed key.
    key = RegistryKey{};
    const std::vector<std::string_view> names = SplitPath(path);
    if (names.empty() || !KnownRoot(names[0])) return ERROR_FILE_NOT_FOUND;
    const bool create = (flags & kRegistryCreate) != 0;
    disposition = REG_OPENED_EXISTING_KEY;
    KeyPlace place = PlaceOf(names, 0);
    // Starts below the root, which is never checked or created. Parents come before children, and
    // one created level is enough to report a new key. If a later level fails, those already
    // created stay.
    for (std::size_t depth = 1; depth < names.size(); ++depth) {
        place = PlaceOf(names, depth);
        if (KeyExists(place)) continue;
        if (!create) return ERROR_FILE_NOT_FOUND;
        if (!CreateKey(place)) return ERROR_ACCESS_DENIED;
        disposition = REG_CREATED_NEW_KEY;
    }
    if (place.alwaysExists) {
        // A folder of the store holds no values of its own.
        place.file = vh::SettingsFolder() + std::string(names[0]) + ".ini";
        // Only HKEY_CURRENT_USER/Software/Varnholt itself gets here, and its section becomes
        // "Software/Varnholt".
        place.section = Join(names, 1, names.size());
    }
    key.file = place.file;
    key.section = place.section;
    key.writable = create;
    key.open = true;
    return ERROR_SUCCESS;
}

int ReadRegistryPathValue(std::string_view path, unsigned& type, std::string& data) {
    const std::size_t slash = path.rfind('/');
    const std::string_view keyPath =
        slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);

    RegistryKey key;
    unsigned disposition = 0;
    int result = OpenRegistryPath(keyPath, key, disposition, 0);
    // A path without a slash ends here, since its key path is empty. The caller's type and data
    // are left alone on failure.
    if (result != ERROR_SUCCESS) return result;
    if (!name.empty()) {
        RegistryKey subKey;
        // A sub-key wins over a value of the same name: if it has no default value the read fails,
        // even when such a value exists. Flags of 0 keep a read from creating keys.
        if (OpenRegistryPath(path, subKey, disposition, 0) == ERROR_SUCCESS) {
            key = subKey;
            name = {};
        }
    }
    std::string value;
    const vh::IniFile file(key.file);
    if (!file.Read(key.section, name.empty() ? kDefaultValueName : name, value)) return ERROR_FILE_NOT_FOUND;
    type = REG_SZ;
    data = std::move(value);
    return ERROR_SUCCESS;
}

int SetRegistryValue(const RegistryKey& key, std::string_view name, std::string_view value) {
    if (!key.open || !key.writable) return ERROR_ACCESS_DENIED;
    vh::IniFile file(key.file);
    return file.Write(key.section, name.empty() ? kDefaultValueName : name, value) ? ERROR_SUCCESS
                                                                                   : ERROR_ACCESS_DENIED;
}

void CloseRegistryKey(RegistryKey& key) {
    key = RegistryKey{};
}

}  // namespace vh::framework
