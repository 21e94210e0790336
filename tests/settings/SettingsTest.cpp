/*
 * Checks the settings store and the registry operations on a live registry kept in system.reg and
 * user.reg under a temporary prefix. SettingsStore saves and reads per-application settings.
 * RegistryOperations reads machine and Windows version values, writes user values and sets
 * scan-utility options. Tests write the .reg files directly to set up state, and read user.reg
 * back to see what was saved.
 */
#include "platform/Registry.h"
#include "settings/RegistryOperations.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "support/TempPrefix.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Reads from the module's own application name and section, returning defaultText when nothing
    // has been saved.
    std::string Get(std::string_view key, std::string_view defaultText) {
        return settings.GetSetting(keys::kAppName, keys::kSection, key, defaultText);
    }
    test::TempPrefix prefix;
    Registry registry{prefix.Root() / "system.reg", prefix.Root() / "user.reg",
                      Registry::Mode::Live};
    SettingsStore settings{registry};
    RegistryOperations operations{registry, settings};
};

TEST_F(SettingsTest, AFreshMachineGivesEveryDefault) {
    const std::pair<std::string_view, std::string_view> expected[] = {
        {"gScanner", "2"}, {"OSNAME", ""},    {"alderon", ""},
        {"LR", "77"},      {"UD", "7"},       {"LR2", "40"},
        {"LR3", "40"},     {"UD2", "6"},      {"LegacyPadFind", "True"},
        {"BLKADJ", "100"}, {"PadLine", "25"}, {"BC", "25"},
        {"BC1", "190"},
    };
    // Each key must exist in kAllSettings with the expected default. On an empty registry,
    // GetSetting must also return that default.
    for (auto [key, defaultText] : expected) {
        const auto* setting =
            std::find_if(std::begin(keys::kAllSettings), std::end(keys::kAllSettings),
                         [&](const keys::Setting& s) { return s.key == key; });
        ASSERT_NE(setting, std::end(keys::kAllSettings)) << key;
        EXPECT_EQ(setting->defaultText, defaultText) << key;
        EXPECT_EQ(Get(setting->key, setting->defaultText), defaultText) << key;
    }
}

TEST_F(SettingsTest, SavedTextReadsBackWhateverTheCaseOfSectionAndKey) {
    ASSERT_TRUE(settings.SaveSetting(keys::kAppName, "Settings", "gScanner", "3"));
    EXPECT_EQ(Get("gScanner", "2"), "3");
    // Application, section and key are each given in a different case here, and they still find
    // the saved 3.
    EXPECT_EQ(settings.GetSetting("BROOK III MODULE", "settings", "GSCANNER", "2"), "3");
    // Saving with other case overwrites the same value instead of adding a second one.
    ASSERT_TRUE(settings.SaveSetting(keys::kAppName, "settings", "GSCANNER", "4"));
    EXPECT_EQ(Get("gScanner", "2"), "4");
    // The stored entry keeps the section and key names in the case of the first save, Settings and
    // gScanner, while holding the latest value 4.
    EXPECT_NE(prefix.ReadHostFile("user.reg")
                  .find("[HKEY_CURRENT_USER\\Software\\VB and VBA Program Settings\\Brook III "
                        "Module\\Settings]\n"
                        "\"gScanner\"=\"4\""),
              std::string::npos);
}

TEST_F(SettingsTest, RegistryReadsGiveTextNumberOrNothing) {
    prefix.WriteSystemReg("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\BrookIII]\n"
                          "\"AppFolder\"=\"C:\\\\calder\\\\brooksa\"\n\"alderon\"=\"x\"\n"
                          "\"Bin\"=hex:01,02\n\"Count\"=dword:ffffffff\n\"Empty\"=\"\"\n");
    // Binary data and missing values read as nothing. The all-ones dword reads as -1 in both text
    // and number. An empty string is a value, not nothing.
    const struct {
        const char* name;
        bool nothing;
        const char* text;
        double number;
    } cases[] = {
        {"AppFolder", false, "C:\\calder\\brooksa", 0},
        {"alderon", false, "x", 0},
        {"Bin", true, "", 0},
        {"Count", false, "-1", -1},
        {"Empty", false, "", 0},
        {"Missing", true, "", 0},
    };
    for (const auto& c : cases) {
        // The key path is given in lower case and still matches the stored key.
        RegistryRead read = operations.ReadMachineValue("software\\brookiii", c.name);
        EXPECT_EQ(read.IsNothing(), c.nothing) << c.name;
        EXPECT_EQ(read.Text(), c.text) << c.name;
        EXPECT_EQ(read.Number(), c.number) << c.name;
    }
}

TEST_F(SettingsTest, TheWindowsProductNameFallsBackToTheHostSetting) {
    // The saved setting answers while the system registry lacks the Windows key. Once that key
    // holds ProductName, the registry value wins.
    settings.SaveSetting("Calder", "settings", "ProductName", "Windows XP Professional");
    EXPECT_EQ(operations.ReadWindowsVersionValue("ProductName").Text(), "Windows XP Professional");
    prefix.WriteSystemReg(
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion]\n"
        "\"ProductName\"=\"Windows 7 Professional\"\n");
    EXPECT_EQ(operations.ReadWindowsVersionValue("ProductName").Text(), "Windows 7 Professional");
}

TEST_F(SettingsTest, WriteUserValueCreatesTheKeyAndConvertsNumbers) {
    const auto key = keys::kScanUtilityFileKey;
    operations.WriteUserValue(key, "Quality", "4", RegistryType::Dword);
    operations.WriteUserValue(key, "Prefix", "TESTOFF", RegistryType::String);
    // A Dword whose text is not a number is not written, so Start stays absent while Quality
    // becomes the number 4.
    operations.WriteUserValue(key, "Start", "not a number", RegistryType::Dword);
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, key, "Quality"), RegistryValue::Number(4));
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, key, "Prefix"),
              RegistryValue::String("TESTOFF"));
    EXPECT_FALSE(registry.Query(RegistryRoot::CurrentUser, key, "Start"));
}

TEST_F(SettingsTest, ScanUtilityOptionsAreWrittenOnlyWhereTheUtilityIsInstalled) {
    // Without the scan utility's settings key, the option is dropped and user.reg is not even
    // created.
    operations.SetScanUtilityOption("TwainUI", 1);
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::CurrentUser, keys::kScanUtilitySettingsKey));
    EXPECT_FALSE(std::filesystem::exists(prefix.Root() / "user.reg"));

    prefix.WriteUserReg(
        "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Fujitsu\\Scandall PRO Lite\\Settings]\n");
    operations.SetScanUtilityOption("TwainUI", 1);
    // The lower-case name finds the value that was written as TwainUI.
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, keys::kScanUtilitySettingsKey, "twainui"),
              RegistryValue::Number(1));
}

} // namespace
} // namespace brook
