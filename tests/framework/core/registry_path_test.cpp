/*
 * Runs the registry-path functions on a settings folder of the test's own. A path names a root key
 * and then sub-keys, separated by slashes; opening it gives a key to write values to, while
 * reading takes a path whose last part is a value name or a sub-key. The last test shows that the
 * application's keys under HKEY_CURRENT_USER and the profile functions work on one and the same
 * ini file.
 */
#include "framework/core/registry_path.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/settings_store.h"
#include "tests/platform/base/scratch_dir.h"

using namespace vh::framework;

namespace {

class RegistryPath : public ::testing::Test {
  protected:
    // XDG_CONFIG_HOME must point at the scratch folder before any key is opened, or the test would
    // work on the user's own settings.
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

    // Creates the key and sets one value, as the solvers store the seepage solver's folder.
    void Store(const std::string& keyPath, const std::string& name, const std::string& value) {
        // A failed ASSERT here leaves only this helper; the calling test runs on and fails at its
        // own checks.
        RegistryKey key;
        unsigned disposition = 0;
        ASSERT_EQ(OpenRegistryPath(keyPath, key, disposition, kRegistryCreate), ERROR_SUCCESS);
        ASSERT_EQ(SetRegistryValue(key, name, value), ERROR_SUCCESS);
        CloseRegistryKey(key);
    }

    ScratchDir home_;
};

TEST_F(RegistryPath, MissingKeysAndUnknownRootsAreNotFound) {
    RegistryKey key;
    unsigned disposition = 0;
    EXPECT_EQ(OpenRegistryPath("HKEY_LOCAL_MACHINE/SOFTWARE", key, disposition, 0), ERROR_FILE_NOT_FOUND);
    // The create flag makes missing sub-keys but no roots. A root has to match exactly, case
    // included, whereas the keys below it are found in any case.
    EXPECT_EQ(OpenRegistryPath("HKEY_LOCAL_MACHIN/SOFTWARE", key, disposition, kRegistryCreate),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(OpenRegistryPath("hkey_local_machine/SOFTWARE", key, disposition, kRegistryCreate),
              ERROR_FILE_NOT_FOUND);
    // None of the refused calls may leave the key marked open.
    EXPECT_FALSE(key.open);
    unsigned type = REG_NONE;
    std::string data;
    EXPECT_EQ(ReadRegistryPathValue("HKEY_LOCAL_MACHINE/SOFTWARE/Varnholt/WENDAL/4/Path", type, data),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryPath, CreateStoreAndReadBack) {
    RegistryKey key;
    unsigned disposition = 0;
    ASSERT_EQ(
        OpenRegistryPath("/HKEY_LOCAL_MACHINE/SOFTWARE/Varnholt/WENDAL/4", key, disposition, kRegistryCreate),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    ASSERT_EQ(SetRegistryValue(key, "Path", "/opt/varnholt/bin/"), ERROR_SUCCESS);
    // The same key as before: the leading slash is gone, one slash is doubled and "varnholt" is in
    // lower case, yet nothing new is created.
    ASSERT_EQ(
        OpenRegistryPath("HKEY_LOCAL_MACHINE//SOFTWARE/varnholt/WENDAL/4", key, disposition, kRegistryCreate),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    unsigned type = REG_NONE;
    std::string data;
    ASSERT_EQ(ReadRegistryPathValue("HKEY_LOCAL_MACHINE/SOFTWARE/Varnholt/WENDAL/4/Path", type, data),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(data, "/opt/varnholt/bin/");
    // The parent keys exist now; a key opened for reading cannot be written.
    ASSERT_EQ(OpenRegistryPath("HKEY_LOCAL_MACHINE/SOFTWARE", key, disposition, 0), ERROR_SUCCESS);
    EXPECT_EQ(SetRegistryValue(key, "x", "y"), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryPath, ANameThatIsASubKeyReadsItsDefaultValue) {
    // "Path" now exists twice under the key 4, as a value and as a sub-key whose default value has
    // the empty name. The sub-key wins when the path is read.
    Store("HKEY_LOCAL_MACHINE/SOFTWARE/Varnholt/WENDAL/4", "Path", "value of the key");
    Store("HKEY_LOCAL_MACHINE/SOFTWARE/Varnholt/WENDAL/4/Path", "", "default of the sub-key");
    unsigned type = REG_NONE;
    std::string data;
    ASSERT_EQ(ReadRegistryPathValue("HKEY_LOCAL_MACHINE/SOFTWARE/Varnholt/WENDAL/4/Path", type, data),
              ERROR_SUCCESS);
    EXPECT_EQ(data, "default of the sub-key");
}

TEST_F(RegistryPath, TheApplicationsKeysAreItsSettingsFile) {
    // The application's name selects the settings file, so it is set before the first write.
    vh::SetProfileApplication("WENDAL DEFINE v4");
    ASSERT_TRUE(vh::WriteProfileString("Settings", "Units", "m"));
    unsigned type = REG_NONE;
    std::string data;
    ASSERT_EQ(ReadRegistryPathValue("HKEY_CURRENT_USER/Software/Varnholt/WENDAL DEFINE v4/Settings/Units",
                                    type, data),
              ERROR_SUCCESS);
    EXPECT_EQ(data, "m");

    // Written as a registry value and read back as a profile entry, so a change made one way is
    // seen the other way.
    Store("HKEY_CURRENT_USER/Software/Varnholt/WENDAL DEFINE v4/Settings", "Grid", "5");
    EXPECT_EQ(vh::GetProfileInt("Settings", "Grid", 0), 5);
    // Both writes end up in one section, in the order they were made; the key's name gives the
    // file its name.
    EXPECT_EQ(ReadWholeFile(home_ / "Varnholt/WENDAL DEFINE v4.ini"), "[Settings]\nUnits=m\nGrid=5\n");
}

}  // namespace
