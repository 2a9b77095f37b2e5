// The per-user settings store on a file of any bytes: a write must read back, and must change what no
// other value reads.
#include <optional>
#include <string>
#include <vector>

#include "platform/base/settings_store.h"
#include "platform/base/text_case.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

const std::vector<std::string> kSections = {"S", "s", "T", " S", "S\r", ""};
const std::vector<std::string> kNames = {"a", "A", "b", ";a", "a\r", " a"};

std::vector<std::optional<std::string>> ReadAll(const vh::IniFile& file) {
    std::vector<std::optional<std::string>> values;
    for (const std::string& section : kSections) {
        for (const std::string& name : kNames) {
            std::string value;
            values.push_back(file.Read(section, name, value) ? std::optional(value) : std::nullopt);
        }
    }
    return values;
}

}  // namespace

// The first byte chooses the value written, its section and its name; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string section = data[0] & 1 ? "S" : "T";
    const std::string name = data[0] & 2 ? "a" : "b";
    const std::string value = std::string("v\r\n\\=").substr(0, (data[0] >> 2) % 6);
    vh::IniFile file(WriteFuzzInput(data + 1, size - 1, "settings.ini"));
    const std::vector<std::optional<std::string>> before = ReadAll(file);
    if (!file.Write(section, name, value)) return 0;
    std::string readBack;
    if (!file.Read(section, name, readBack) || readBack != value)
        FuzzPropertyFailed("a written value reads back");
    const std::vector<std::optional<std::string>> after = ReadAll(file);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bool written = vh::EqualIgnoringAsciiCase(kSections[i / kNames.size()], section) &&
                             vh::EqualIgnoringAsciiCase(kNames[i % kNames.size()], name);
        if (!written && after[i] != before[i]) FuzzPropertyFailed("a write changes no other value");
    }
    return 0;
}
