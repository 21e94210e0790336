/*
 * Checks Registry, which reads and writes a prefix's registry text files, system.reg for
 * LocalMachine and user.reg for CurrentUser, and RegistryHive, which parses and serializes one
 * such file. Tests write a file, open a Registry over it and check queries. Then they write
 * through it and read back either the file or a fresh Registry. Problems collects what could not
 * be read, with file name and line, and files with problems or of the wrong kind are left as they
 * are. Other tests cover size bounds, file modes and links, dry runs, and values that must survive
 * being written and read back.
 */
#include "platform/Registry.h"

#include "platform/RegistryHive.h"
#include "support/TempPrefix.h"

#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace brook {
namespace {

// A user.reg with a comment, a dword, a name with escaped quotes, a hex value continued on a
// second line and the default value @.
constexpr const char* kUserReg = R"(REGEDIT4

; written by hand
[HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics]
"AppliedDPI"=dword:00000078
"Name with \"quotes\""="C:\\path\\x"
"Blob"=hex:01,02,\
  03,04
@="default text"
)";

class RegistryTest : public ::testing::Test {
protected:
    // Opens a Registry over both files in the prefix root, Live unless a test asks for DryRun.
    Registry Open(Registry::Mode mode = Registry::Mode::Live) {
        return Registry(prefix.Root() / "system.reg", prefix.Root() / "user.reg", mode);
    }
    test::TempPrefix prefix;
};

TEST_F(RegistryTest, ReadsStringsNumbersAndOtherTypes) {
    prefix.WriteUserReg(kUserReg);
    Registry registry = Open();
    // Key and value names are matched without regard to case.
    const auto key = "control panel\\desktop\\windowmetrics";
    // dword data is hexadecimal: 00000078 is 120.
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, key, "applieddpi"),
              RegistryValue::Number(120));
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, key, "Name with \"quotes\""),
              RegistryValue::String("C:\\path\\x"));
    // The continued hex value is joined into one line and kept as text, not decoded.
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, key, "Blob"),
              RegistryValue::OtherType("hex:01,02,03,04"));
    // An empty value name reads the @ default.
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, key, ""),
              RegistryValue::String("default text"));
    EXPECT_FALSE(registry.Query(RegistryRoot::CurrentUser, key, "missing"));
    // The key lives in user.reg, so LocalMachine, which is read from system.reg, lacks it.
    EXPECT_FALSE(registry.Query(RegistryRoot::LocalMachine, key, "AppliedDPI"));
    // A parent of a stored key exists too.
    EXPECT_TRUE(registry.KeyExists(RegistryRoot::CurrentUser, "Control Panel"));
    EXPECT_TRUE(registry.Problems().empty());
}

TEST_F(RegistryTest, WritesKeepEveryOtherValueAndReadBack) {
    prefix.WriteUserReg(kUserReg);
    {
        // The first Registry ends with the block, so the second reads only what reached the files.
        Registry registry = Open();
        // SetValue needs the key, so it is created first, and later calls name it in other case.
        ASSERT_TRUE(registry.CreateKey(RegistryRoot::CurrentUser, "Software\\New\\Key"));
        // Quotes and backslashes in the data must be escaped on write and undone on read.
        ASSERT_TRUE(registry.SetValue(RegistryRoot::CurrentUser, "software\\new\\key", "s",
                                      RegistryValue::String("a \"b\" \\c")));
        ASSERT_TRUE(registry.SetValue(RegistryRoot::CurrentUser,
                                      "Control Panel\\Desktop\\WindowMetrics", "AppliedDPI",
                                      RegistryValue::Number(96)));
    }
    Registry again = Open();
    EXPECT_EQ(again.Query(RegistryRoot::CurrentUser, "Software\\New\\Key", "S"),
              RegistryValue::String("a \"b\" \\c"));
    EXPECT_EQ(again.Query(RegistryRoot::CurrentUser, "Control Panel\\Desktop\\WindowMetrics",
                          "AppliedDPI"),
              RegistryValue::Number(96));
    // The untouched Blob value comes back unchanged after the rewrite.
    EXPECT_EQ(
        again.Query(RegistryRoot::CurrentUser, "Control Panel\\Desktop\\WindowMetrics", "Blob"),
        RegistryValue::OtherType("hex:01,02,03,04"));
    EXPECT_TRUE(again.Problems().empty());
    // The header stays first in the rewritten file.
    EXPECT_EQ(prefix.ReadHostFile("user.reg").rfind("REGEDIT4\n", 0), 0u);
}

TEST_F(RegistryTest, TheSameValueAgainLeavesTheFileUntouched) {
    prefix.WriteUserReg(kUserReg);
    Registry registry = Open();
    const auto key = "Control Panel\\Desktop\\WindowMetrics";
    // Setting the value it already has returns true and does not write.
    EXPECT_TRUE(registry.SetValue(RegistryRoot::CurrentUser, key, "AppliedDPI",
                                  RegistryValue::Number(120)));
    EXPECT_EQ(prefix.ReadHostFile("user.reg"), kUserReg) << "not even its comment is lost";
    // A new value, 96, does rewrite the file.
    EXPECT_TRUE(
        registry.SetValue(RegistryRoot::CurrentUser, key, "AppliedDPI", RegistryValue::Number(96)));
    EXPECT_NE(prefix.ReadHostFile("user.reg"), kUserReg);
}

TEST_F(RegistryTest, AnEditByHandWhileTheModuleRunsIsSeenAtTheNextLook) {
    prefix.WriteUserReg(kUserReg);
    Registry registry = Open();
    const auto key = "Control Panel\\Desktop\\WindowMetrics";
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, key, "AppliedDPI"),
              RegistryValue::Number(120));
    // The same length, written within the same second: only the file's times and identity
    // tell the versions apart.
    std::string edited = kUserReg;
    // 00000060 is 96, written over 00000078 in place so the file's size stays the same.
    edited.replace(edited.find("00000078"), 8, "00000060");
    prefix.WriteUserReg(edited);
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, key, "AppliedDPI"),
              RegistryValue::Number(96));
}

TEST_F(RegistryTest, OnlyRegularFilesAreReadAndNothingElseIsRewritten) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
    };
    // A pipe, a link to a device and a folder each take the place of system.reg.
    const Case cases[] = {
        {"a pipe",
         [](const std::filesystem::path& file) {
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
        {"a device",
         [](const std::filesystem::path& file) {
             std::filesystem::create_symlink("/dev/zero", file);
         }},
        {"a folder",
         [](const std::filesystem::path& file) {
             std::filesystem::create_directory(file);
         }},
    };
    for (const Case& c : cases) {
        test::TempPrefix place;
        c.make(place.Root() / "system.reg");
        Registry registry(place.Root() / "system.reg", place.Root() / "user.reg",
                          Registry::Mode::Live);
        // Nothing is read from the file, so no key is found, and CreateKey fails.
        EXPECT_FALSE(registry.KeyExists(RegistryRoot::LocalMachine, "Software")) << c.what;
        EXPECT_FALSE(registry.CreateKey(RegistryRoot::LocalMachine, "Software\\BrookIII"))
            << c.what << " is never replaced";
        // Both calls look at the same file, yet it is reported once.
        ASSERT_EQ(registry.Problems().size(), 1u) << c.what;
        EXPECT_NE(registry.Problems()[0].find("is not a regular file"), std::string::npos)
            << registry.Problems()[0];
    }
}

TEST_F(RegistryTest, AFileBeyondTheSizeBoundIsNotRead) {
    // The 10-byte header plus kLargestFileBytes semicolons puts the file 10 bytes over the bound.
    prefix.WriteUserReg(std::string("REGEDIT4\n\n") +
                        std::string(Registry::kLargestFileBytes, ';'));
    Registry registry = Open();
    EXPECT_FALSE(registry.KeyExists(RegistryRoot::CurrentUser, "Software"));
    ASSERT_EQ(registry.Problems().size(), 1u);
    // The problem states the bound in megabytes.
    EXPECT_NE(registry.Problems()[0].find("larger than 16 MB"), std::string::npos);
}

// Reading takes time in proportion to the file: a hundred thousand values in one key, or
// twenty thousand keys, read at once (a file this size took minutes when every value was
// looked up one by one).
TEST(RegistryHive, ReadsLargeFilesInOnePass) {
    // One key of 100000 values, then 20000 keys, each with a single value in a Sub key.
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Many]\n";
    for (int i = 0; i < 100000; ++i) {
        text += "\"v" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
    }
    for (int i = 0; i < 20000; ++i) {
        text += "[HKEY_CURRENT_USER\\Software\\K" + std::to_string(i) + "\\Sub]\n\"x\"=dword:1\n";
    }
    std::vector<RegistryHive::Problem> problems;
    RegistryHive hive = RegistryHive::Parse("HKEY_CURRENT_USER", text, problems);
    EXPECT_TRUE(problems.empty());
    // The last value of the big key, looked up in other case.
    EXPECT_EQ(*hive.Find("software\\many", "V99999"), RegistryValue::String("99999"));
    // K19999 appears only as the parent of its Sub key, yet counts as a key.
    EXPECT_TRUE(hive.HasKey("Software\\K19999"));
    EXPECT_EQ(*hive.Find("Software\\K19999\\Sub", "x"), RegistryValue::Number(1));
    // K20000 was never written.
    EXPECT_EQ(hive.Find("Software\\K20000\\Sub", "x"), nullptr);
}

TEST_F(RegistryTest, ARewriteKeepsTheFilesModeAndLinkAndASecretMakesItPrivate) {
    // The file's permission bits, set-id and sticky bits included, as perms::mask keeps them.
    auto modeOf = [](const std::filesystem::path& file) {
        return std::filesystem::status(file).permissions() & std::filesystem::perms::mask;
    };
    using std::filesystem::perms;
    const auto key = "Control Panel\\Desktop\\WindowMetrics";
    // A private file stays private.
    prefix.WriteUserReg(kUserReg);
    // An owner-only file, 0600.
    std::filesystem::permissions(prefix.Root() / "user.reg",
                                 perms::owner_read | perms::owner_write);
    Registry registry = Open();
    ASSERT_TRUE(
        registry.SetValue(RegistryRoot::CurrentUser, key, "AppliedDPI", RegistryValue::Number(96)));
    // The rewrite keeps 0600 rather than giving the file a default mode.
    EXPECT_EQ(modeOf(prefix.Root() / "user.reg"), perms::owner_read | perms::owner_write);

    // A linked file is written where the link points; the link stays.
    test::TempPrefix elsewhere;
    elsewhere.WriteHostFile("real.reg", kUserReg);
    std::filesystem::remove(prefix.Root() / "user.reg");
    // user.reg becomes a link to a file in another temporary folder.
    std::filesystem::create_symlink(elsewhere.Root() / "real.reg", prefix.Root() / "user.reg");
    Registry linked = Open();
    ASSERT_TRUE(
        linked.SetValue(RegistryRoot::CurrentUser, key, "AppliedDPI", RegistryValue::Number(96)));
    EXPECT_TRUE(std::filesystem::is_symlink(prefix.Root() / "user.reg"));
    // The new dword lands in the link's target.
    EXPECT_NE(elsewhere.ReadHostFile("real.reg").find("dword:00000060"), std::string::npos);

    // A secret takes the others' access away, from a new file or an open one.
    for (bool existed : {false, true}) {
        test::TempPrefix place;
        if (existed) {
            place.WriteHostFile("system.reg", "REGEDIT4\n");
            std::filesystem::permissions(place.Root() / "system.reg",
                                         perms::owner_read | perms::owner_write |
                                             perms::group_read | perms::others_read);
        }
        Registry machine(place.Root() / "system.reg", place.Root() / "user.reg",
                         Registry::Mode::Live);
        // The key comes first, because the secret value needs it.
        ASSERT_TRUE(machine.CreateKey(RegistryRoot::LocalMachine, "Software\\BrookIII"));
        ASSERT_TRUE(machine.SetSecretValue(RegistryRoot::LocalMachine, "Software\\BrookIII",
                                           "AccessPasswordHash", RegistryValue::String("x")));
        // Either way the file ends at 0600.
        EXPECT_EQ(modeOf(place.Root() / "system.reg"), perms::owner_read | perms::owner_write)
            << (existed ? "an existing file" : "a new file");
    }
}

// Found by fuzzing: hex data after "=" and a tab ended in "\\" was kept as it stood, and
// written back it read as the start of a continued line.
TEST(RegistryHive, HexDataAfterBlanksContinuesAndWritesBackAsItReads) {
    std::vector<RegistryHive::Problem> problems;
    // A tab after the = sign, and hex data continued with a backslash onto the next line.
    RegistryHive hive = RegistryHive::Parse(
        "HKEY_CURRENT_USER", "REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"Blob\"=\thex:01,02,\\\n  03,04\n",
        problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(*hive.Find("K", "Blob"), RegistryValue::OtherType("hex:01,02,03,04"));
    // Serializing, parsing that text and serializing again must give the same text, with no
    // problems.
    std::string written = hive.Serialize();
    std::vector<RegistryHive::Problem> again;
    EXPECT_EQ(RegistryHive::Parse("HKEY_CURRENT_USER", written, again).Serialize(), written);
    EXPECT_TRUE(again.empty());
}

// Found by fuzzing: "hex" followed by anything was kept as a value, and one ending in "\\"
// did not read back as it was written. Only hex data is such a value.
TEST(RegistryHive, OnlyHexBytesAreKeptAsOtherValues) {
    // hex: with an empty list and hex(2): typed data are kept. An = after hex, non-hex digits and
    // a longer word are not.
    const struct {
        const char* data;
        bool kept;
    } cases[] = {{"hex:01,02", true},         {"hex(2):41,00", true}, {"hex:", true},
                 {"hex=\"b\"C:=\\\\", false}, {"hex:zz", false},      {"hexagon", false}};
    for (const auto& c : cases) {
        std::vector<RegistryHive::Problem> problems;
        RegistryHive hive = RegistryHive::Parse(
            "HKEY_CURRENT_USER", std::string("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n\"v\"=") + c.data,
            problems);
        EXPECT_EQ(hive.Find("K", "v") != nullptr, c.kept) << c.data;
        // A value that is not kept is reported as a problem.
        EXPECT_EQ(problems.empty(), c.kept) << c.data;
    }
}

TEST_F(RegistryTest, ValuesNeedAnExistingKey) {
    Registry registry = Open();
    // The key does not exist, so the write fails and no system.reg is made.
    EXPECT_FALSE(registry.SetValue(RegistryRoot::LocalMachine, "Software\\BrookIII", "AppFolder",
                                   RegistryValue::String("C:\\x")));
    EXPECT_FALSE(std::filesystem::exists(prefix.Root() / "system.reg"));
}

TEST_F(RegistryTest, AFileWithUnreadableLinesIsReadAsFarAsItGoesAndNeverRewritten) {
    const std::string broken =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n\"x\"=\"1\"\nthis is not a value\n"
        "\"y\"=dword:zz\n[HKEY_LOCAL_MACHINE\\B]\n\"z\"=\"2\"\n";
    prefix.WriteUserReg(broken);
    Registry registry = Open();
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, "A", "x"), RegistryValue::String("1"));
    // The good values are read, but both writes fail and the file stays byte for byte as it was.
    EXPECT_FALSE(
        registry.SetValue(RegistryRoot::CurrentUser, "A", "x", RegistryValue::String("3")));
    EXPECT_FALSE(registry.CreateKey(RegistryRoot::CurrentUser, "C"));
    EXPECT_EQ(prefix.ReadHostFile("user.reg"), broken);
    ASSERT_EQ(registry.Problems().size(), 4u);
    EXPECT_NE(registry.Problems()[0].find("user.reg line 5: not a key, value or comment"),
              std::string::npos)
        << registry.Problems()[0];
    EXPECT_NE(registry.Problems()[1].find("line 6"), std::string::npos);
    EXPECT_NE(registry.Problems()[2].find("line 7: key outside HKEY_CURRENT_USER"),
              std::string::npos);
    EXPECT_NE(registry.Problems()[3].find("line 8: value outside a key"), std::string::npos);
}

TEST_F(RegistryTest, AFileWithoutTheHeaderIsReported) {
    prefix.WriteSystemReg("[HKEY_LOCAL_MACHINE\\Software\\BrookIII]\n\"AppFolder\"=\"C:\\\\x\"\n");
    Registry registry = Open();
    EXPECT_EQ(registry.Query(RegistryRoot::LocalMachine, "Software\\BrookIII", "AppFolder"),
              RegistryValue::String("C:\\x"));
    ASSERT_EQ(registry.Problems().size(), 1u);
    EXPECT_NE(registry.Problems()[0].find("system.reg line 1"), std::string::npos);
}

TEST_F(RegistryTest, DryRunKeepsWritesInMemory) {
    prefix.WriteUserReg(kUserReg);
    // DryRun keeps changes in memory, where queries see them while the files stay as they were.
    Registry registry = Open(Registry::Mode::DryRun);
    ASSERT_TRUE(registry.CreateKey(RegistryRoot::CurrentUser, "Software\\X"));
    ASSERT_TRUE(registry.SetValue(RegistryRoot::CurrentUser, "Software\\X", "v",
                                  RegistryValue::String("1")));
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, "Software\\X", "v"),
              RegistryValue::String("1"));
    EXPECT_EQ(prefix.ReadHostFile("user.reg"), kUserReg);
    // A missing system.reg is not created either.
    EXPECT_FALSE(std::filesystem::exists(prefix.Root() / "system.reg"));
}

TEST_F(RegistryTest, ACreatedPrefixFolderHoldsTheFirstWrite) {
    // With the prefix folder gone, the first write creates both the folder and system.reg.
    std::filesystem::remove_all(prefix.Root());
    Registry registry = Open();
    ASSERT_TRUE(registry.CreateKey(RegistryRoot::LocalMachine, "Software\\BrookIII"));
    EXPECT_TRUE(std::filesystem::exists(prefix.Root() / "system.reg"));
}

} // namespace
} // namespace brook
