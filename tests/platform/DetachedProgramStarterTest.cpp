#include "platform/DetachedProgramStarter.h"

#include "support/TempPrefix.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <vector>

namespace brook {
namespace {

// A stand-in host that writes what it was given, then renames the file into place so the
// test never reads half of it.
constexpr const char* kRecorder = R"(#!/bin/sh
out="$PWD/started.txt"
{ pwd; echo "$BROOK_WINDOW_STATE"; for a in "$@"; do echo "[$a]"; done; } > "$out.part"
mv "$out.part" "$out"
)";

std::string WaitForFile(const std::filesystem::path& file) {
    for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(file);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(DetachedProgramStarter, StartsTheProgramWithItsWordsAndNoShell) {
    test::TempPrefix prefix;
    prefix.WriteHostFile("drive_c/calder/brooksa/Runnel.exe", kRecorder);
    auto program = prefix.Root() / "drive_c/calder/brooksa/Runnel.exe";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    FileSystem files(prefix.GetPrefix());
    ASSERT_TRUE(files.SetCurrentFolder("C:\\calder\\brooksa"));
    DetachedProgramStarter starter(files);

    ASSERT_TRUE(starter.Start("C:\\CALDER\\brooksa\\runnel.exe CLDR $(id) ;x",
                              WindowState::MinimizedFocus));

    std::string expected = (prefix.Root() / "drive_c/calder/brooksa").string() +
                           "\nMinimizedFocus\n[CLDR]\n[$(id)]\n[;x]\n";
    EXPECT_EQ(WaitForFile(prefix.Root() / "drive_c/calder/brooksa/started.txt"), expected);
}

TEST(DetachedProgramStarter, ReportsProgramsThatCannotStart) {
    test::TempPrefix prefix;
    prefix.WriteHostFile("drive_c/app/NotExecutable.exe", "data");
    FileSystem files(prefix.GetPrefix());
    DetachedProgramStarter starter(files);
    EXPECT_FALSE(starter.Start("C:\\app\\Missing.exe", WindowState::NormalFocus));
    EXPECT_FALSE(starter.Start("C:\\app\\NotExecutable.exe", WindowState::NormalFocus));
}

// A program that writes its process id, its session and its blocked signals, then ends.
// Started as NAME.exe it writes self-NAME.txt.
constexpr const char* kSelfReport = R"(#!/bin/sh
# Shell builtins only until everything is read: the shell blocks signals around a fork.
while read -r key value; do [ "$key" = SigBlk: ] && blocked=$value; done </proc/$$/status
read -r stat </proc/$$/stat
set -- $stat
printf '%s\n%s\nSigBlk:\t%s\n' "$$" "$6" "$blocked" >"$PWD/self.part"
mv "$PWD/self.part" "$PWD/self-$(basename "$0" .exe).txt"
)";

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The state letter of a process, or ' ' when there is no such process any more.
char ProcessState(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    auto close = text.rfind(')');
    return close == std::string::npos || close + 2 >= text.size() ? ' ' : text[close + 2];
}

TEST(DetachedProgramStarter, AProgramLeadsItsOwnSessionWithNoSignalBlockedAndIsCollected) {
    test::TempPrefix prefix;
    for (const char* name : {"drive_c/app/First.exe", "drive_c/app/Second.exe"}) {
        prefix.WriteHostFile(name, kSelfReport);
        std::filesystem::permissions(prefix.Root() / name, std::filesystem::perms::owner_all);
    }
    FileSystem files(prefix.GetPrefix());
    ASSERT_TRUE(files.SetCurrentFolder("C:\\app"));
    DetachedProgramStarter starter(files);
    // The module blocks signals of its own; a program it starts must not inherit that.
    sigset_t blocked;
    sigset_t before;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &blocked, &before);
    bool started = starter.Start("C:\\app\\First.exe", WindowState::Hide);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ASSERT_TRUE(started);

    auto first = Lines(WaitForFile(prefix.Root() / "drive_c/app/self-First.txt"));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1], first[0]) << "the session is the program's own";
    EXPECT_EQ(first[2], "SigBlk:\t0000000000000000");

    // Once it has ended it is collected at the next start, not left a zombie.
    for (int i = 0; i < 500 && ProcessState(first[0]) != 'Z'; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(ProcessState(first[0]), 'Z');
    ASSERT_TRUE(starter.Start("C:\\app\\Second.exe", WindowState::Hide));
    EXPECT_EQ(ProcessState(first[0]), ' ');
    WaitForFile(prefix.Root() / "drive_c/app/self-Second.txt");
}

// A stand-in for "wine" on the PATH: writes its prefix and words to the folder it runs in.
constexpr const char* kWineRecorder = R"(#!/bin/sh
out="$PWD/wine.txt"
{ printf '%s\n' "$WINEPREFIX"; for a in "$@"; do printf '[%s]\n' "$a"; done; } > "$out.part"
mv "$out.part" "$out"
)";

// PATH with a folder in front for one test.
class PathInFront {
public:
    explicit PathInFront(const std::filesystem::path& folder)
        : old_(std::getenv("PATH") ? std::getenv("PATH") : "") {
        ::setenv("PATH", (folder.string() + ":" + old_).c_str(), 1);
    }
    ~PathInFront() { ::setenv("PATH", old_.c_str(), 1); }
    PathInFront(const PathInFront&) = delete;
    PathInFront& operator=(const PathInFront&) = delete;

private:
    std::string old_;
};

TEST(DetachedProgramStarter, AWindowsProgramStartsUnderWineInTheModulesPrefix) {
    test::TempPrefix prefix;
    prefix.WriteHostFile("bin/wine", kWineRecorder);
    std::filesystem::permissions(prefix.Root() / "bin/wine", std::filesystem::perms::owner_all);
    prefix.WriteHostFile("drive_c/calder/brooksa/Runnel.exe", "MZ windows program");
    PathInFront path(prefix.Root() / "bin");
    FileSystem files(prefix.GetPrefix());
    ASSERT_TRUE(files.SetCurrentFolder("C:\\calder\\brooksa"));
    const auto folder = prefix.Root() / "drive_c/calder/brooksa";
    const std::string line = "C:\\calder\\brooksa\\Runnel.exe CLDR -e";

    // With the module's Windows helper: the command line as it stands, folder and state.
    DetachedProgramStarter withHelper(files, "/opt/brook/brook-wine.exe");
    ASSERT_TRUE(withHelper.Start(line, WindowState::MinimizedFocus));
    EXPECT_EQ(WaitForFile(folder / "wine.txt"),
              prefix.Root().string() +
                  "\n[/opt/brook/brook-wine.exe]\n[start]\n[2]\n[C:\\calder\\brooksa]\n"
                  "[C:\\calder\\brooksa\\Runnel.exe]\n[" +
                  line + "]\n");
    std::filesystem::remove(folder / "wine.txt");

    // Without it: the program by its path and its words.
    DetachedProgramStarter plain(files);
    ASSERT_TRUE(plain.Start(line, WindowState::MinimizedFocus));
    EXPECT_EQ(WaitForFile(folder / "wine.txt"), prefix.Root().string() + "\n[" +
                                                    (folder / "Runnel.exe").string() +
                                                    "]\n[CLDR]\n[-e]\n");
}

TEST(DetachedProgramStarter, AWindowsProgramIsToldByItsFirstTwoBytes) {
    test::TempPrefix prefix;
    const struct {
        const char* content;
        bool windows;
    } cases[] = {{"MZ\x90\x00", true},
                 {"MZ", true},
                 {"\x7f"
                  "ELF",
                  false},
                 {"#!/bin/sh\n", false},
                 {"M", false},
                 {"", false}};
    for (const auto& c : cases) {
        prefix.WriteHostFile("drive_c/app/Program.exe", c.content);
        EXPECT_EQ(
            DetachedProgramStarter::IsWindowsProgram(prefix.Root() / "drive_c/app/Program.exe"),
            c.windows)
            << c.content;
    }
    EXPECT_FALSE(DetachedProgramStarter::IsWindowsProgram(prefix.Root() / "missing.exe"));
}

} // namespace
} // namespace brook
