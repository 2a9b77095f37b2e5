#pragma once
// The per-user settings store: one INI file per application title under $XDG_CONFIG_HOME/Varnholt/
// (~/.config/Varnholt/ when the variable is unset), with the section and value names the programs use.
#include <string>
#include <string_view>

namespace vh {

// The settings folder with its trailing '/'.
std::string SettingsFolder();

// One INI file of "[section]" and "name=value" lines. Section and value names compare ignoring ASCII
// case. Values keep every character: '\', CR and LF are stored escaped. Each write rewrites the whole
// file through a temporary file, so a failed write leaves the previous settings intact.
class IniFile {
  public:
    explicit IniFile(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    bool Exists() const;
    bool Read(std::string_view section, std::string_view name, std::string& value) const;
    // True when the section exists, or (withSubsections) some section named "<section>/...".
    bool HasSection(std::string_view section, bool withSubsections = false) const;

    // False when the name or section cannot be stored or the file cannot be written.
    bool Write(std::string_view section, std::string_view name, std::string_view value);
    bool AddSection(std::string_view section);
    bool Remove(std::string_view section, std::string_view name);

  private:
    std::string path_;
};

// The file name of an application title: characters that cannot stand in a file name become '_'.
std::string SettingsFileName(std::string_view applicationTitle);

// The settings file of an application title ("WENDAL DEFINE v4").
IniFile ApplicationSettings(std::string_view applicationTitle);

// The profile of the running program, chosen at start-up, and the profile functions over it.
void SetProfileApplication(std::string_view applicationTitle);
std::string GetProfileString(std::string_view section, std::string_view name, std::string_view fallback);
int GetProfileInt(std::string_view section, std::string_view name, int fallback);
bool WriteProfileString(std::string_view section, std::string_view name, std::string_view value);
bool WriteProfileInt(std::string_view section, std::string_view name, int value);

}  // namespace vh
