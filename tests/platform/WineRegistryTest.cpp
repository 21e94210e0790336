/*
 * Tests reading and writing the registry text that Wine keeps in a prefix: escaping strings,
 * parsing a whole hive, writing it back, and the Registry and Prefix types built on top of that.
 * One sample machine hive, kWineSystemReg, runs through several tests. Left unchanged it must come
 * back byte for byte, and after changes only the keys that were touched get a new timestamp.
 * Prefix::FromEnvironment is given a lookup function instead of the real environment, so each mix
 * of variables can be tried.
 */
#include "platform/Prefix.h"
#include "platform/Registry.h"
#include "platform/RegistryHive.h"
#include "platform/WineRegistryText.h"
#include "support/TempPrefix.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace brook {
namespace {

TEST(WineRegistryText, EscapesAsWineWritesAndReadsItBack) {
    const struct {
        std::string text;
        const char* delimiters;
        const char* written;
    } cases[] = {
        {"C:\\calder\\brooksa", "\"\"", "C:\\\\calder\\\\brooksa"},
        {"say \"hi\"", "\"\"", "say \\\"hi\\\""},
        {"[x]", "[]", "\\[x\\]"},
        {"caf\xc3\xa9", "\"\"", "caf\\xe9"},
        {"\xc3\xa9"
         "1",
         "\"\"", "\\x00e91"}, // a hex digit after it: four digits
        {"a\nb\tc\r", "\"\"", "a\\nb\\tc\\r"},
        {"\x01x", "\"\"", "\\1x"},
        {"\x01"
         "7",
         "\"\"", "\\0017"},                             // an octal digit after it: three digits
        {"\xf0\x9f\x98\x80", "\"\"", "\\xd83d\\xde00"}, // beyond 16 bits: a surrogate pair
    };
    // Each case round-trips: the written text plus its closing delimiter must read back to the
    // original, and pos must end just past that delimiter.
    for (const auto& c : cases) {
        std::string written = WriteWineText(c.text, c.delimiters);
        EXPECT_EQ(written, c.written) << c.text;
        // delimiters[1] is the closing character: a quote for values and ']' for key names.
        std::string quoted = written + c.delimiters[1];
        std::size_t pos = 0;
        EXPECT_EQ(ReadWineText(quoted, pos, c.delimiters[1]), c.text) << written;
        EXPECT_EQ(pos, quoted.size());
    }
    std::size_t pos = 0;
    // Reading accepts raw bytes above 127 unescaped, and \x with no digits or an escape such as \q
    // gives just its letter.
    EXPECT_EQ(ReadWineText("caf\xc3\xa9 \\x\\q\"", pos, '"'), "caf\xc3\xa9 xq")
        << "raw UTF-8 as it stands; an escape that means nothing is the letter";
    pos = 0;
    // Text with no closing delimiter gives no result at all.
    EXPECT_FALSE(ReadWineText("no end", pos, '"'));
}

// A machine hive as a Wine prefix keeps it.
constexpr const char* kWineSystemReg = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\BrookIII] 1702468800
#time=1da2d1b6e0b3c00
"AppFolder"="C:\\calder\\brooksa"
"Brand"="caf\xe9"

[Software\\Classes\\.txt] 1702468801
#time=1da2d1b6e0b3c01
#class="Text"
@="txtfile"
"Expand"=str(2):"%SystemRoot%\\text"
"Size"=dword:00000010
"Blob"=hex:01,02,03
"CaptionFont"=hex:f5,ff,ff,ff,00,00,00,00,00,00,00,00,00,00,00,00,bc,02,00,00,\
  00,00,00,00,00,00,00,22,4d,00,53,00,20,00,53,00,68,00,65,00,6c,00,6c,00,20,\
  00,44,00,6c,00,67,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,\
  00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00
"Property"=hex(ffff0007):03,00,00,00
"Odd"=hex:01,2,
)";

TEST(RegistryHive, AWineHiveIsReadAndWrittenBackLineForLine) {
    std::vector<RegistryHive::Problem> problems;
    // Parse takes the root name and the whole text, and reports problems into the vector instead
    // of failing.
    RegistryHive hive = RegistryHive::Parse("HKEY_LOCAL_MACHINE", kWineSystemReg, problems);
    EXPECT_TRUE(problems.empty()) << problems.front().message;
    EXPECT_EQ(hive.format(), RegistryHive::Format::Wine);
    // Key lookup ignores case: the lowercase path finds the key stored as Software\\BrookIII.
    EXPECT_EQ(*hive.Find("software\\brookiii", "AppFolder"),
              RegistryValue::String("C:\\calder\\brooksa"));
    EXPECT_EQ(*hive.Find("Software\\BrookIII", "Brand"), RegistryValue::String("caf\xc3\xa9"));
    // The empty name finds the default value, which is written as @.
    EXPECT_EQ(*hive.Find("Software\\Classes\\.txt", ""), RegistryValue::String("txtfile"));
    // dword data is hexadecimal, so 00000010 reads as 16.
    EXPECT_EQ(*hive.Find("Software\\Classes\\.txt", "Size"), RegistryValue::Number(16));
    // Types the hive does not model keep their literal text; once the backslashes and line indents
    // are dropped, that text is hex: followed by 92 bytes of two digits and a comma each, less the
    // final comma.
    EXPECT_EQ(hive.Find("Software\\Classes\\.txt", "CaptionFont")->OtherLiteral().size(),
              std::string("hex:").size() + 92 * 3 - 1)
        << "hex data going on over four lines is one value";
    EXPECT_TRUE(hive.HasKey("Software\\Classes"));
    // With nothing changed, the time given to Serialize goes unused and the output equals the
    // input, including entries such as Property and Odd.
    EXPECT_EQ(hive.Serialize(1800000000), kWineSystemReg) << "nothing changed, nothing rewritten";
}

TEST(RegistryHive, AKeyTheModuleChangesInAWineHiveGetsTheTimeOfTheChange) {
    std::vector<RegistryHive::Problem> problems;
    RegistryHive hive = RegistryHive::Parse("HKEY_LOCAL_MACHINE", kWineSystemReg, problems);
    // The value contains quotes, which must come out escaped in the file.
    hive.Set("Software\\BrookIII", "ScannerDevice", RegistryValue::String("test:0 \"1\""));
    hive.CreateKey("Software\\BrookIII\\New");
    hive.Set("Software\\BrookIII\\New", "Count", RegistryValue::Number(3));
    std::string expected = kWineSystemReg;
    // 1800000000 s after 1970 in 100 ns steps after 1601, as Wine notes it.
    const std::string stamp = " 1800000000\n#time=1dda4c66b338000\n";
    // The touched key's header time and its #time line are replaced together, from the space
    // before the old time through the end of the #time line.
    auto at = expected.find(" 1702468800\n");
    auto end = expected.find('\n', expected.find("#time=", at)) + 1;
    expected.replace(at, end - at, stamp);
    // The new value goes at the end of its key's block, just before the blank line that comes
    // before the next key.
    expected.insert(expected.find("\n\n[Software\\\\Classes"),
                    "\n\"ScannerDevice\"=\"test:0 \\\"1\\\"\"");
    // A created key is added at the end of the file, with its path's backslashes doubled and the
    // same new stamp.
    expected += "\n[Software\\\\BrookIII\\\\New]" + stamp + "\"Count\"=dword:00000003\n";
    EXPECT_EQ(hive.Serialize(1800000000), expected);
}

TEST(RegistryHive, OnlyAValuesHexDataGoesOnOverLines) {
    // Each file has a comment line ending in hex: and a backslash; only a value's trailing
    // backslash may join lines, or the comment would swallow the key line after it.
    const char* files[] = {
        "REGEDIT4\n; says=hex:\\\n[HKEY_CURRENT_USER\\A]\n\"B\"=hex:01,\\\n  02\n",
        "WINE REGISTRY Version 2\n#says=hex:\\\n[A] 1\n#note=hex:\\\n\"B\"=hex:01,\\\n  02\n",
    };
    for (const char* text : files) {
        std::vector<RegistryHive::Problem> problems;
        RegistryHive hive = RegistryHive::Parse("HKEY_CURRENT_USER", text, problems);
        EXPECT_TRUE(problems.empty()) << text;
        const RegistryValue* b = hive.Find("A", "B");
        ASSERT_NE(b, nullptr) << "a comment ending in a backslash swallowed the key: " << text;
        // Joining drops the backslash, the newline and the indent.
        EXPECT_EQ(b->OtherLiteral(), "hex:01,02");
    }
}

TEST(Registry, AWinePrefixKeepsWinesFormatWhenTheModuleWrites) {
    test::TempPrefix prefix;
    { std::ofstream(prefix.Root() / "system.reg") << kWineSystemReg; }
    // In Live mode changes are written to the files: system.reg holds the machine hive and
    // user.reg the user hive.
    Registry registry(prefix.Root() / "system.reg", prefix.Root() / "user.reg",
                      Registry::Mode::Live);
    EXPECT_EQ(registry.Query(RegistryRoot::LocalMachine, "Software\\BrookIII", "Brand"),
              RegistryValue::String("caf\xc3\xa9"));
    ASSERT_TRUE(registry.SetValue(RegistryRoot::LocalMachine, "Software\\BrookIII", "Device",
                                  RegistryValue::String("test:1")));
    std::ifstream in(prefix.Root() / "system.reg");
    std::ostringstream text;
    text << in.rdbuf();
    // rfind from position 0 only matches at the start, so the Wine header and #arch line must
    // still open the rewritten file.
    EXPECT_EQ(text.str().rfind("WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n"
                               "#arch=win64\n",
                               0),
              0u)
        << text.str();
    EXPECT_NE(text.str().find("\"Device\"=\"test:1\"\n"), std::string::npos);
    EXPECT_NE(text.str().find("[Software\\\\Classes\\\\.txt] 1702468801\n#time=1da2d1b6e0b3c01\n"
                              "#class=\"Text\"\n"),
              std::string::npos)
        << "a key the module did not touch keeps its time and notes";
    // A second Registry over the same files reads the value back, so the write reached disk in a
    // form the parser accepts.
    Registry again(prefix.Root() / "system.reg", prefix.Root() / "user.reg", Registry::Mode::Live);
    EXPECT_EQ(again.Query(RegistryRoot::LocalMachine, "Software\\BrookIII", "Device"),
              RegistryValue::String("test:1"));
}

TEST(Prefix, AWinePrefixServesWhenNoPrefixOfTheModulesOwnIsNamed) {
    const struct {
        const char* brookPrefix;
        const char* winePrefix;
        const char* root;
    } cases[] = {
        {"/srv/brook", "/home/op/.wine", "/srv/brook"},
        {nullptr, "/home/op/.wine", "/home/op/.wine"},
        {"", "/home/op/.wine", "/home/op/.wine"},
        {nullptr, nullptr, "/home/op/.local/share/brook/prefix"},
        {nullptr, "", "/home/op/.local/share/brook/prefix"},
    };
    for (const auto& c : cases) {
        // The lookup replaces the environment: an absent variable is nullptr, turned into nullopt,
        // and HOME is /home/op.
        auto lookup = [&c](const char* name) -> std::optional<std::string> {
            const char* value = std::string_view(name) == "BROOK_PREFIX" ? c.brookPrefix
                                : std::string_view(name) == "WINEPREFIX" ? c.winePrefix
                                : std::string_view(name) == "HOME"       ? "/home/op"
                                                                         : nullptr;
            return value == nullptr ? std::nullopt : std::optional<std::string>(value);
        };
        // The cases give the order: BROOK_PREFIX wins when set and non-empty, then WINEPREFIX, and
        // otherwise .local/share/brook/prefix under HOME; an empty value counts as unset.
        EXPECT_EQ(Prefix::FromEnvironment(lookup).Root(), c.root)
            << (c.brookPrefix ? c.brookPrefix : "-") << " " << (c.winePrefix ? c.winePrefix : "-");
    }
}

} // namespace
} // namespace brook
