/*
 * Checks FileSystem, which maps Windows paths onto the per-drive folders of a prefix and finds
 * existing names regardless of case. Tests build files straight in the prefix and then work
 * through FileSystem, or the reverse, so the mapping is checked from both sides. Writes must
 * replace files whole without leftovers, keep exact names where asked and not follow links.
 * Leftover temporary files carry their writer's process id. Folder listings are kept between
 * looks, so one test changes a folder behind FileSystem's back and expects every change to be
 * seen.
 */
#include "platform/FileSystem.h"

#include "support/TempPrefix.h"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace brook {
namespace {

class FileSystemTest : public ::testing::Test {
protected:
    test::TempPrefix prefix;
    FileSystem files{prefix.GetPrefix()};
};

TEST_F(FileSystemTest, MapsDriveLettersAndBothSeparatorsIntoThePrefix) {
    // A path without a drive starts at C:, .. never climbs above the drive root, and . and a
    // trailing separator vanish. For example, C:\a\..\..\..\b maps to drive_c/b.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\calder\\brooksa\\testoff.bmp", "drive_c/calder/brooksa/testoff.bmp"},
        {"c:/calder/brooksa/testoff.bmp", "drive_c/calder/brooksa/testoff.bmp"},
        {"c:/calder/brooksa\\speedsys\\AllStrips.mdb",
         "drive_c/calder/brooksa/speedsys/AllStrips.mdb"},
        {"D:\\data\\x.txt", "drive_d/data/x.txt"},
        {"\\speedsys", "drive_c/speedsys"},
        {"C:\\a\\..\\..\\..\\b", "drive_c/b"},
        {"C:\\a\\.\\b\\", "drive_c/a/b"},
    };
    for (auto [windows, host] : cases) {
        auto mapped = files.HostPath(windows);
        ASSERT_TRUE(mapped) << windows;
        EXPECT_EQ(*mapped, prefix.Root() / host) << windows;
    }
}

TEST_F(FileSystemTest, RefusesPathsOutsideTheDrives) {
    // Empty paths, UNC server shares and a colon anywhere past the drive letter map to nothing.
    for (const char* path : {"", "\\\\server\\share\\x", "//server/share", "C:\\a\\b:stream"}) {
        EXPECT_FALSE(files.HostPath(path)) << path;
    }
}

TEST_F(FileSystemTest, MatchesExistingNamesWithoutRegardToCase) {
    // The file exists only in this case, and every lookup below uses another.
    prefix.WriteHostFile("drive_c/Calder/BrookSA/TESTOFF.bmp", "BM");
    EXPECT_TRUE(files.FileExists("c:\\calder\\brooksa\\testoff.bmp"));
    // The host path is the existing name, not the case asked for.
    EXPECT_EQ(*files.HostPath("C:/CALDER/brooksa/Testoff.BMP"),
              prefix.Root() / "drive_c/Calder/BrookSA/TESTOFF.bmp");
    EXPECT_TRUE(files.DeleteFile("c:\\calder\\brooksa\\testoff.bmp"));
    EXPECT_FALSE(files.FileExists("C:\\Calder\\BrookSA\\TESTOFF.bmp"));
}

TEST_F(FileSystemTest, NewFilesKeepTheCaseGivenAndReplaceWholly) {
    // Creates the folders as Calder\brooksa; the writes below name them in other cases and must
    // land in them.
    ASSERT_TRUE(files.CreateFolders("C:\\Calder\\brooksa"));
    ASSERT_TRUE(files.WriteAll("c:\\calder\\brooksa\\GoScan1.txt", "first"));
    EXPECT_EQ(prefix.ReadHostFile("drive_c/Calder/brooksa/GoScan1.txt"), "first");
    // The same file in other case is replaced, not joined by a twin.
    ASSERT_TRUE(files.WriteAll("C:\\CALDER\\BROOKSA\\goscan1.txt", "2"));
    EXPECT_EQ(files.ReadAll("c:\\calder\\brooksa\\GOSCAN1.TXT"), "2");
    // Counting entries catches both a case twin and a stray temporary file.
    int entries = 0;
    for ([[maybe_unused]] auto& entry :
         std::filesystem::directory_iterator(prefix.Root() / "drive_c/Calder/brooksa")) {
        ++entries;
    }
    EXPECT_EQ(entries, 1) << "no temporary file may be left beside the target";
}

TEST_F(FileSystemTest, AFileForAnotherProgramGetsItsExactNameAndNoTwinInOtherCase) {
    // Two twins that differ only in case; both must go, so only the exact name asked for remains.
    prefix.WriteHostFile("drive_c/App/RESULTS.TXT", "old");
    prefix.WriteHostFile("drive_c/App/Results.txt", "older");
    ASSERT_TRUE(files.WriteUnderExactName("c:\\app\\results.txt", "new"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(prefix.Root() / "drive_c/App")) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"results.txt"});
    EXPECT_EQ(prefix.ReadHostFile("drive_c/App/results.txt"), "new");
}

TEST_F(FileSystemTest, AFileForAnotherProgramReplacesALinkInsteadOfWritingThroughIt) {
    // A file outside the drives, reached through a link inside one.
    prefix.WriteHostFile("outside/secret.txt", "keep");
    files.CreateFolders("C:\\app");
    std::filesystem::create_symlink(prefix.Root() / "outside/secret.txt",
                                    prefix.Root() / "drive_c/app/Close.txt");
    // Writing replaces the link itself with a plain file, so the link's target keeps its contents.
    ASSERT_TRUE(files.WriteUnderExactName("C:\\app\\Close.txt", "Done\r\n"));
    EXPECT_EQ(prefix.ReadHostFile("outside/secret.txt"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(prefix.Root() / "drive_c/app/Close.txt"));
    EXPECT_EQ(prefix.ReadHostFile("drive_c/app/Close.txt"), "Done\r\n");
    // A folder under the file's name makes the write fail instead of being removed.
    files.CreateFolders("C:\\app\\GOTEST.txt");
    EXPECT_FALSE(files.WriteUnderExactName("C:\\app\\GOTEST.txt", "")) << "a folder in its place";
}

TEST_F(FileSystemTest, RelativeNamesStartFromTheCurrentFolder) {
    ASSERT_TRUE(files.CreateFolders("C:\\calder\\brooksa"));
    EXPECT_FALSE(files.SetCurrentFolder("C:\\missing"));
    EXPECT_EQ(files.CurrentFolder(), "C:\\");
    // The folder is stored with backslashes and no trailing separator, whatever form it was given
    // in.
    ASSERT_TRUE(files.SetCurrentFolder("c:/calder/brooksa/"));
    EXPECT_EQ(files.CurrentFolder(), "C:\\calder\\brooksa");
    EXPECT_EQ(files.FullPath("results.txt"), "C:\\calder\\brooksa\\results.txt");
    EXPECT_EQ(files.FullPath("..\\x"), "C:\\calder\\x");
    // C: with no separator is relative to the current folder of that drive.
    EXPECT_EQ(files.FullPath("C:results.txt"), "C:\\calder\\brooksa\\results.txt");
    EXPECT_EQ(files.FullPath("\\x"), "C:\\x");
}

TEST_F(FileSystemTest, MissingFilesAreNoErrorToDeleteButCannotBeReadOrCopied) {
    // Deleting a file that is not there counts as done, while reading or copying it fails, and the
    // failed copy creates nothing.
    EXPECT_TRUE(files.DeleteFile("C:\\nothing.txt"));
    EXPECT_FALSE(files.ReadAll("C:\\nothing.txt"));
    EXPECT_FALSE(files.CopyFile("C:\\nothing.txt", "C:\\copy.txt"));
    EXPECT_FALSE(files.FileExists("C:\\copy.txt"));
    // A drive root is a folder, never a file.
    EXPECT_FALSE(files.FileExists("C:\\"));
    EXPECT_TRUE(files.FolderExists("C:\\"));
}

TEST_F(FileSystemTest, CopiesByteForByte) {
    // A NUL, CR LF and a 0xff byte: a copy that treated the data as text would change at least one
    // of them.
    std::string bytes("a\0b\r\n\xff", 6);
    prefix.WriteHostFile("drive_c/windows/twain_32/Scandall.fts", bytes);
    ASSERT_TRUE(files.CreateFolders("C:\\target"));
    ASSERT_TRUE(files.CopyFile("C:\\WINDOWS\\twain_32\\Scandall.fts", "C:\\target\\Scandall.fts"));
    EXPECT_EQ(prefix.ReadHostFile("drive_c/target/Scandall.fts"), bytes);
}

// The id of a process that has ended.
pid_t DeadProcess() {
    // The child exits at once and is reaped, so the id returned names no running process.
    pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FileSystemTest, OnlyTheTemporaryFilesOfDeadWritersAreRemoved) {
    // Temporaries are named name.tmp-pid-count, and only those whose pid is not running may go.
    const std::string dead = std::to_string(DeadProcess());
    const std::string alive = std::to_string(::getpid());
    // Kept files: a live writer's temporary, a non-numeric pid, an empty count, text after the
    // count, and a name with no temporary part.
    const std::string kept[] = {"results.txt.tmp-" + alive + "-1", // a writer at work
                                "notes.tmp-abc-1", "x.tmp-" + dead + "-", "results.txt",
                                "user.reg.tmp-" + dead + "-2.bak"};
    for (const auto& name : kept) {
        prefix.WriteHostFile("drive_c/app/" + name, "x");
    }
    prefix.WriteHostFile("drive_c/app/results.txt.tmp-" + dead + "-7", "half");
    // One temporary below a subfolder and one that is a link, both with a dead pid, must also
    // stay.
    prefix.WriteHostFile("drive_c/app/sub/GOTEST.txt.tmp-" + dead + "-0", "below");
    std::filesystem::create_symlink(prefix.Root() / "drive_c/app/results.txt",
                                    prefix.Root() / ("drive_c/app/link.tmp-" + dead + "-1"));

    // Only results.txt.tmp-dead-7 matches, so exactly one file is removed.
    EXPECT_EQ(files.RemoveLeftoverTemporaries("C:\\app"), 1);
    EXPECT_FALSE(files.FileExists("C:\\app\\results.txt.tmp-" + dead + "-7"));
    for (const auto& name : kept) {
        EXPECT_TRUE(files.FileExists("C:\\app\\" + name)) << name;
    }
    EXPECT_TRUE(files.FileExists("C:\\app\\sub\\GOTEST.txt.tmp-" + dead + "-0"))
        << "only the folder itself";
    EXPECT_TRUE(
        std::filesystem::is_symlink(prefix.Root() / ("drive_c/app/link.tmp-" + dead + "-1")));
}

TEST_F(FileSystemTest, ANameInOtherCaseIsFoundTheMomentItComesOrGoes) {
    // Folder listings are kept between looks; every change of the folder must still be seen.
    ASSERT_TRUE(files.CreateFolders("C:\\app"));
    const auto folder = prefix.Root() / "drive_c/app";
    for (int i = 0; i < 50; ++i) {
        prefix.WriteHostFile("drive_c/app/other" + std::to_string(i) + ".txt", "");
    }
    // Setting the folder's time a minute back makes it look settled, the case where its listing is
    // kept.
    auto age = [&] { // a folder untouched for a minute: its listing is kept
        std::filesystem::last_write_time(folder, std::filesystem::file_time_type::clock::now() -
                                                     std::chrono::minutes(1));
    };
    age();
    // This look builds the kept listing, which has no goscan.txt.
    EXPECT_FALSE(files.FileExists("C:\\app\\GoScan.txt"));
    prefix.WriteHostFile("drive_c/app/goscan.txt", "1");
    EXPECT_TRUE(files.FileExists("C:\\app\\GoScan.txt")) << "made after a kept listing";
    // Aged again after the file came, so the next look works from a kept listing that holds it.
    age();
    EXPECT_TRUE(files.FileExists("C:\\app\\GoScan.txt"));
    std::filesystem::remove(folder / "goscan.txt");
    EXPECT_FALSE(files.FileExists("C:\\app\\GoScan.txt")) << "gone after a kept listing";
    // Within the same second as the listing, too.
    prefix.WriteHostFile("drive_c/app/GOSCAN.TXT", "2");
    // ReadAll must find the name in its new case, as FileExists does.
    EXPECT_EQ(files.ReadAll("C:\\app\\GoScan.txt"), "2");
}

TEST_F(FileSystemTest, AnyFileExistsLooksOnceForSeveralNamesInAnyCase) {
    // A folder called close.txt must not count as the file Close.txt.
    ASSERT_TRUE(files.CreateFolders("C:\\App\\close.txt")); // a folder is no file
    // One call takes a list of names and matches each in any case.
    EXPECT_FALSE(files.AnyFileExists("c:\\app", {"GoScan.txt", "Close.txt"}));
    prefix.WriteHostFile("drive_c/App/GOSCAN2.TXT", "");
    EXPECT_TRUE(files.AnyFileExists("c:\\app", {"GoScan.txt", "GoScan2.txt"}));
    EXPECT_FALSE(files.AnyFileExists("c:\\app", {"GoScan.txt", "GoScan1.txt"}));
    // A missing folder gives false, not an error.
    EXPECT_FALSE(files.AnyFileExists("c:\\nowhere", {"GoScan2.txt"}));
}

} // namespace
} // namespace brook
