#include "platform/DetachedProgramStarter.h"

#include "support/TempPrefix.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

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

} // namespace
} // namespace brook
