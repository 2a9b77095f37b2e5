#pragma once
// Registry-style paths ("HKEY_LOCAL_MACHINE/SOFTWARE/Varnholt/WENDAL/4/Path") over the per-user
// settings store. HKEY_CURRENT_USER/Software/Varnholt/<application>/<section> is the application's
// settings file and section, so the profile functions and these paths see the same values; every other
// key lives in the file "<root name>.ini" of the settings folder, in the section of its key path.
#include <string>
#include <string_view>

namespace vh::framework {

constexpr int ERROR_SUCCESS = 0;
constexpr int ERROR_FILE_NOT_FOUND = 2;
constexpr int ERROR_ACCESS_DENIED = 5;
constexpr int ERROR_INVALID_PARAMETER = 87;
constexpr unsigned REG_NONE = 0;
constexpr unsigned REG_SZ = 1;
constexpr unsigned REG_CREATED_NEW_KEY = 1;
constexpr unsigned REG_OPENED_EXISTING_KEY = 2;
constexpr unsigned kRegistryCreate = 1;  // flag bit 0 of OpenRegistryPath

struct RegistryKey {
    std::string file;     // the INI file holding the key
    std::string section;  // the key's section; empty for the application key itself
    bool writable = false;
    bool open = false;
};

// Opens (or with kRegistryCreate creates) the key of a slash path whose first name is one of
// HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CLASSES_ROOT; the slash before the root is
// optional and empty names are skipped. ERROR_FILE_NOT_FOUND for another root or a missing key.
int OpenRegistryPath(std::string_view path, RegistryKey& key, unsigned& disposition, unsigned flags);

// Reads the value named by the last name of the path from the key before it; when that name is itself
// a sub-key, the sub-key's default value is read. Values are strings (type REG_SZ).
int ReadRegistryPathValue(std::string_view path, unsigned& type, std::string& data);

// Sets a string value of a key opened with kRegistryCreate; an empty name is the default value.
int SetRegistryValue(const RegistryKey& key, std::string_view name, std::string_view value);

void CloseRegistryKey(RegistryKey& key);

}  // namespace vh::framework
