/*
 * Tests how the module finds and talks to a running wineserver. The tests cover turning registry
 * values into the type number and bytes Windows stores, recognising a Wine prefix and its server
 * folder, spotting a server by its lock, and how Registry chooses between a live registry and the
 * hive files. FakeLiveRegistry imitates the live side, with switches for serving and answering,
 * and the RegistryBesideALiveOne fixture builds a Registry over a temporary prefix's files plus
 * that object. The lock test forks a child that holds the server lock while the parent looks, and
 * two pipes keep the steps in order.
 */
#include "platform/WineServer.h"

#include "platform/LiveRegistry.h"
#include "platform/Registry.h"
#include "platform/WineRegistryChannel.h"
#include "support/TempPrefix.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace brook {
namespace {

// Only the header of a Wine hive, which is enough to tell it apart from a REGEDIT4 file.
constexpr const char* kWineSystemReg = "WINE REGISTRY Version 2\n;; All keys relative to "
                                       "\\\\Machine\n\n#arch=win64\n";

TEST(WineRegistryChannel, ValuesTravelAsWindowsStoresThem) {
    const struct {
        RegistryValue value;
        unsigned long type;
        std::string bytes;
    } cases[] = {
        {RegistryValue::String("C:\\a"), 1, std::string("C\0:\0\\\0a\0\0\0", 10)},
        {RegistryValue::String("\xc3\xa9"), 1, std::string("\xe9\0\0\0", 4)},
        {RegistryValue::String("\xf0\x9f\x98\x80"), 1, std::string("\x3d\xd8\x00\xde\0\0", 6)},
        {RegistryValue::String(""), 1, std::string("\0\0", 2)},
        {RegistryValue::Number(0x12345678), 4, "\x78\x56\x34\x12"},
        {RegistryValue::OtherType("hex:01,02,ff"), 3, "\x01\x02\xff"},
        {RegistryValue::OtherType("hex(7):41,00,00,00"), 7, std::string("A\0\0\0", 4)},
    };
    // ToStored gives the type number and raw bytes: strings become two bytes per unit followed by
    // a two-byte terminator, so an empty string is two zero bytes, and numbers are stored low byte
    // first; FromStored must give back the same value.
    for (const auto& c : cases) {
        auto stored = WineRegistryChannel::ToStored(c.value);
        // Stops at the first case that cannot be converted, because the checks below dereference
        // stored.
        ASSERT_TRUE(stored) << c.bytes.size();
        EXPECT_EQ(stored->type, c.type);
        EXPECT_EQ(stored->bytes, c.bytes);
        EXPECT_EQ(WineRegistryChannel::FromStored(*stored), c.value);
    }
    // The files' other forms of data of other types are taken apart too.
    auto continued = WineRegistryChannel::ToStored(RegistryValue::OtherType("hex(2):41,\\\n  00"));
    // A hex(2) literal split over lines with a backslash is joined before its bytes are read, so
    // 41 and 00 give two bytes.
    ASSERT_TRUE(continued);
    EXPECT_EQ(continued->bytes, std::string("A\0", 2));
    // A lone digit, non-hex digits, a non-numeric type, a str form and a missing colon each make
    // ToStored give nothing.
    for (const char* malformed : {"hex:1", "hex:zz", "hex(x):00", "str(2):\"a\"", "hex(2)00"}) {
        EXPECT_FALSE(WineRegistryChannel::ToStored(RegistryValue::OtherType(malformed)))
            << malformed;
    }
}

TEST(WineServer, KnowsAWinePrefixByItsRegistry) {
    test::TempPrefix prefix;
    // A prefix with no system.reg, or with a REGEDIT4 one, is not a Wine prefix; only the Wine
    // header makes it one.
    EXPECT_FALSE(WineServer::IsWinePrefix(prefix.Root()));
    prefix.WriteSystemReg("REGEDIT4\n");
    EXPECT_FALSE(WineServer::IsWinePrefix(prefix.Root()));
    prefix.WriteSystemReg(kWineSystemReg);
    EXPECT_TRUE(WineServer::IsWinePrefix(prefix.Root()));
}

TEST(WineServer, FindsTheServerFolderWhereWineKeepsIt) {
    test::TempPrefix prefix;
    // With no wineserver note in the prefix, the folder lies under /tmp/.wine- followed by the
    // user id; rfind at position 0 checks only the start.
    std::string upstream = WineServer::ServerFolder(prefix.Root()).string();
    EXPECT_EQ(upstream.rfind("/tmp/.wine-" + std::to_string(::getuid()) + "/server-", 0), 0U)
        << upstream;
    // A note that starts with wine- puts the folder inside /tmp plus the note.
    prefix.WriteHostFile("wineserver", "wine-Ab12Cd");
    EXPECT_EQ(WineServer::ServerFolder(prefix.Root()).parent_path(), "/tmp/wine-Ab12Cd");
    // Notes that climb out of /tmp, are absolute paths, contain a slash or lack the wine- start
    // are ignored, and the default folder is used.
    for (const char* unsafe : {"wine-../etc", "/etc", "wine-a/b", "other"}) {
        prefix.WriteHostFile("wineserver", unsafe);
        EXPECT_EQ(WineServer::ServerFolder(prefix.Root()).string(), upstream) << unsafe;
    }
}

// A server stand-in: another process holds the lock in the prefix's server folder, as a
// wineserver does for as long as it runs.
TEST(WineServer, RunsWhileAnotherProcessHoldsTheServerLock) {
    test::TempPrefix prefix;
    // The process id keeps this folder apart from folders of other test runs.
    std::string noted = "wine-brooktest" + std::to_string(::getpid());
    prefix.WriteHostFile("wineserver", noted);
    std::filesystem::path folder = WineServer::ServerFolder(prefix.Root());
    std::filesystem::create_directories(folder);
    // The folder exists but nobody holds its lock, so no server is seen.
    EXPECT_FALSE(WineServer::IsRunningFor(prefix.Root()));

    // ready tells the parent whether the child got the lock; release keeps the child waiting until
    // the parent has looked.
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t server = ::fork();
    // The child opens the lock file in the server folder, takes a write lock and reports y or n.
    if (server == 0) {
        int fd = ::open((folder / "lock").c_str(), O_WRONLY | O_CREAT, 0600);
        // Value-initialised, l_start and l_len are zero, which covers the whole file.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_SETLK does not wait; if it fails the child reports n and the parent's assertion stops
        // the test.
        char byte = ::fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    // Blocking on the pipe means the parent only looks once the child holds the lock or has failed
    // to get it.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    EXPECT_TRUE(WineServer::IsRunningFor(prefix.Root()));
    (void)!::write(release[1], &byte, 1);
    int status = 0;
    ::waitpid(server, &status, 0);
    // fcntl locks end with the process that holds them, so after the child exits no server is
    // seen.
    EXPECT_FALSE(WineServer::IsRunningFor(prefix.Root()));
    for (int fd : {ready[0], ready[1], release[0], release[1]}) {
        ::close(fd);
    }
    // Removes the folder's parent, which was named from the note under /tmp.
    std::filesystem::remove_all(folder.parent_path());
}

// A live registry in memory: serving or not, answering or not.
class FakeLiveRegistry : public LiveRegistry {
public:
    // serving only affects IsServing; answering decides whether each request gets a reply.
    bool serving = true;
    bool answering = true;
    // Starts serving after this many looks (a server that starts while the module writes).
    int servingAfterLooks = 0;
    // Keys are the registry key and value name joined by |, as Name builds them.
    std::map<std::string, RegistryValue> values;
    std::string problem;

    // Counts looks down from servingAfterLooks, and the look that reaches zero turns serving on:
    // with 2, the first look returns false and the second returns true.
    bool IsServing() override {
        if (servingAfterLooks > 0 && --servingAfterLooks == 0) {
            serving = true;
        }
        return serving;
    }
    // The outer optional is empty when no answer comes; the inner one is empty when the answer is
    // that the value is absent.
    std::optional<std::optional<RegistryValue>> Query(RegistryRoot, std::string_view key,
                                                      std::string_view name) override {
        if (!Answers()) {
            return std::nullopt;
        }
        auto found = values.find(Name(key, name));
        return found == values.end() ? std::optional<RegistryValue>()
                                     : std::optional<RegistryValue>(found->second);
    }
    // While answering, every key exists and every create succeeds.
    std::optional<bool> KeyExists(RegistryRoot, std::string_view) override {
        return Answers() ? std::optional(true) : std::nullopt;
    }
    std::optional<bool> CreateKey(RegistryRoot, std::string_view) override {
        return Answers() ? std::optional(true) : std::nullopt;
    }
    std::optional<bool> SetValue(RegistryRoot, std::string_view key, std::string_view name,
                                 const RegistryValue& value) override {
        if (!Answers()) {
            return std::nullopt;
        }
        values[Name(key, name)] = value;
        return true;
    }
    const std::string& Problem() const override { return problem; }

private:
    // Records the reason before refusing, which is the text the Registry later shows among its
    // Problems.
    bool Answers() {
        if (!answering) {
            problem = "the holder did not answer";
        }
        return answering;
    }
    static std::string Name(std::string_view key, std::string_view name) {
        return std::string(key) + "|" + std::string(name);
    }
};

class RegistryBesideALiveOne : public ::testing::Test {
protected:
    // Every Registry built here gets the live registry along with the prefix's two files, in Live
    // mode unless told otherwise.
    Registry Open(Registry::Mode mode = Registry::Mode::Live) {
        return Registry(prefix.Root() / "system.reg", prefix.Root() / "user.reg", mode, &live);
    }
    // Reads the user hive file back to see what reached disk.
    std::string UserFile() const { return prefix.ReadHostFile("user.reg"); }
    test::TempPrefix prefix;
    FakeLiveRegistry live;
};

TEST_F(RegistryBesideALiveOne, GoesThroughItWhileItServes) {
    prefix.WriteUserReg("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"v\"=\"in the file\"\n");
    // The file and the live registry disagree on v, so the answer shows which one was asked.
    live.values["Software\\A|v"] = RegistryValue::String("held by the server");
    Registry registry = Open();
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, "Software\\A", "v"),
              RegistryValue::String("held by the server"));
    ASSERT_TRUE(
        registry.SetValue(RegistryRoot::CurrentUser, "Software\\A", "w", RegistryValue::Number(7)));
    EXPECT_EQ(live.values["Software\\A|w"], RegistryValue::Number(7));
    EXPECT_EQ(UserFile().find("\"w\""), std::string::npos) << "the file is the server's to write";
}

TEST_F(RegistryBesideALiveOne, UsesTheFilesWhenItDoesNotServe) {
    prefix.WriteUserReg("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"v\"=\"in the file\"\n");
    // While not serving, reads and writes go to the file, and the live values stay untouched even
    // though they hold v.
    live.serving = false;
    live.values["Software\\A|v"] = RegistryValue::String("held by the server");
    Registry registry = Open();
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, "Software\\A", "v"),
              RegistryValue::String("in the file"));
    ASSERT_TRUE(registry.SetValue(RegistryRoot::CurrentUser, "Software\\A", "w",
                                  RegistryValue::String("x")));
    EXPECT_NE(UserFile().find("\"w\"=\"x\""), std::string::npos);
    EXPECT_FALSE(live.values.contains("Software\\A|w"));
}

TEST_F(RegistryBesideALiveOne, AWriteWhileAServerStartsReachesItToo) {
    prefix.WriteUserReg("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n");
    live.serving = false;
    live.servingAfterLooks = 2; // not serving when the write begins, serving when it is done
    Registry registry = Open();
    // The write goes into the file and, because the server is serving by the time the write is
    // done, into the live registry as well.
    ASSERT_TRUE(registry.SetValue(RegistryRoot::CurrentUser, "Software\\A", "w",
                                  RegistryValue::String("x")));
    EXPECT_NE(UserFile().find("\"w\"=\"x\""), std::string::npos);
    EXPECT_EQ(live.values["Software\\A|w"], RegistryValue::String("x"));
}

TEST_F(RegistryBesideALiveOne, FallsBackToTheFilesAndSaysWhyWhenItCannotBeAsked) {
    prefix.WriteUserReg("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n\"v\"=\"in the file\"\n");
    // The server counts as serving but refuses every request, so Registry uses the files and keeps
    // exactly one problem, the reason the refusing side gave.
    live.answering = false;
    Registry registry = Open();
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, "Software\\A", "v"),
              RegistryValue::String("in the file"));
    ASSERT_TRUE(registry.SetValue(RegistryRoot::CurrentUser, "Software\\A", "w",
                                  RegistryValue::String("x")));
    EXPECT_NE(UserFile().find("\"w\"=\"x\""), std::string::npos);
    ASSERT_EQ(registry.Problems().size(), 1U);
    EXPECT_EQ(registry.Problems()[0], "the holder did not answer");
}

TEST_F(RegistryBesideALiveOne, DryRunNeverWritesThroughIt) {
    prefix.WriteUserReg("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\A]\n");
    // In DryRun the live registry gets nothing, yet a query on the same Registry sees the new
    // value.
    Registry registry = Open(Registry::Mode::DryRun);
    ASSERT_TRUE(registry.SetValue(RegistryRoot::CurrentUser, "Software\\A", "w",
                                  RegistryValue::String("x")));
    EXPECT_TRUE(live.values.empty());
    EXPECT_EQ(registry.Query(RegistryRoot::CurrentUser, "Software\\A", "w"),
              RegistryValue::String("x"));
}

TEST(WineRegistryChannelHelper, AMissingHelperIsGivenUpWithItsReason) {
    test::TempPrefix prefix;
    // The helper path names a file that does not exist in the prefix, so the channel cannot run
    // it.
    WineRegistryChannel channel(prefix.Root(), prefix.Root() / "no-helper.exe");
    // The query fails, the reason names the missing file, and afterwards the channel says it is
    // not serving.
    EXPECT_FALSE(channel.Query(RegistryRoot::CurrentUser, "Software", "x"));
    EXPECT_NE(channel.Problem().find("no-helper.exe: there is no such file"), std::string::npos)
        << channel.Problem();
    EXPECT_FALSE(channel.IsServing());
}

} // namespace
} // namespace brook
