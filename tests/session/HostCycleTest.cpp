/*
 * Tests the host cycle: how a request line is read, and the module's request loop run against a
 * simulated host in virtual time. The fixture builds a catalogue and a four-pad tray image and
 * keeps the image's bytes. It hooks program starts so that each scanner start writes testoff.bmp
 * in the way the test asks. DropAt places request files in the app folder at set virtual times.
 * The loop, entered through NotReady or GoTest_Click, serves them, writes results.txt and shows
 * messages. A Close.txt ends the program with test::ProgramEnded.
 */
#include "session/HostCycle.h"

#include "support/CatalogueBuilder.h"
#include "support/SampleTrays.h"
#include "support/TestMachine.h"
#include "support/TrayBuilder.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <set>
#include <sys/ioctl.h>
#include <unistd.h>

namespace brook {
namespace {

using test::TrayBuilder;

// A capital B anywhere asks for the Borate strip and a lowercase b does not. Codes 7 and 0 fall
// back to 1, and a leading space is passed over. Code 3 sets the wish even without a B.
TEST(ReadRequestLine, TheFirstCharacterGivesTheCodeAndACapitalBTheBorateStrip) {
    const struct {
        const char* line;
        std::int16_t sanitizer;
        bool wantBorate;
    } cases[] = {
        {"2B", 2, true},    {"3", 3, true}, {"7", 1, false},       {"0", 1, false},
        {" 2 b", 2, false}, {"B", 1, true}, {"1 Borate", 1, true},
    };
    for (const auto& c : cases) {
        std::int16_t sanitizer = 0;
        // wantBorate starts opposite to the expected value, so each case proves the call writes
        // it.
        bool wantBorate = !c.wantBorate;
        HostCycle::ReadRequestLine(c.line, sanitizer, wantBorate);
        EXPECT_EQ(sanitizer, c.sanitizer) << '"' << c.line << '"';
        EXPECT_EQ(wantBorate, c.wantBorate) << '"' << c.line << '"';
    }
}

// A blank line still sets code 1 but leaves wantBorate as it was, for both starting values.
TEST(ReadRequestLine, ABlankLineGivesSanitizerOneAndLeavesTheBorateWish) {
    for (bool before : {false, true}) {
        std::int16_t sanitizer = 0;
        bool wantBorate = before;
        HostCycle::ReadRequestLine("   ", sanitizer, wantBorate);
        EXPECT_EQ(sanitizer, 1);
        EXPECT_EQ(wantBorate, before);
    }
}

// The module's request loop with a host in the same virtual time: request files are dropped
// at given times, and every scan writes the four-pad biguanide tray.
class HostCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Module& module = machine.BuildForReading();
        module.config.gScanner = module.config.gScannerModel = 1; // one pass per request
        module.config.gResultsFile = "C:\\app\\results.txt";
        module.config.gGoScanFile = "C:\\app\\GoScan.txt";
        module.config.gGoTestFile = "C:\\app\\GOTEST.txt";
        // Names whose layout rules find the tray's pads for their sanitizer.
        test::CatalogueBuilder builder;
        // All three sanitizer codes get a strip with the same four-pad layout, so any request code
        // finds the tray's pads.
        const std::pair<const char*, const char*> strips[] = {
            {"1", "ScanStrip Chlorine"}, {"2", "ScanStrip Bromine"}, {"3", "Biguanide 4-Way"}};
        for (const auto& [id, name] : strips) {
            builder.Add({.strip = name,
                         .padCount = 4,
                         .stripId = id,
                         .formula = "R UG UR UGRU",
                         .bright = 1,
                         .testName = {"Bi", "pH", "Al", "Ha"}});
        }
        builder.WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
        TrayBuilder tray;
        tray.RightStrip(TrayBuilder::PlainFourPads(),
                        test::PadColours(4, test::Colour(120, 60, 120)));
        // The tray image is written once, kept as bytes and removed, so no scan exists until the
        // host's first scan writes one.
        const auto scanFile = machine.prefix.Root() / "drive_c/app/testoff.bmp";
        tray.WriteBmp(scanFile);
        trayBytes = machine.prefix.ReadHostFile("drive_c/app/testoff.bmp");
        std::filesystem::remove(scanFile);
        // Every program start whose command line ends in CLDR is one scan. It is counted, and the
        // current sanitizer is recorded. Then the scan of the next kind in scanKinds is written,
        // or a whole tray once the list runs out.
        machine.programs.OnStart([this](const test::RecordingProgramStarter::StartRecord& start) {
            if (start.commandLine.ends_with("CLDR")) {
                ++scans;
                scannedFor.push_back(machine.module().choices.gSanitizer);
                // scans is already incremented, so scan n uses scanKinds[n-1].
                Scan(scans <= static_cast<int>(scanKinds.size())
                         ? scanKinds[static_cast<std::size_t>(scans - 1)]
                         : ScanKind::Tray);
            }
        });
    }
    // What the host's scan writes: the tray whole, in three pieces 300 ms apart, an empty
    // file, a tray without strips, or nothing at all.
    enum class ScanKind { Tray, InPieces, Empty, White, None };
    void Scan(ScanKind kind) {
        const std::string scan = "drive_c/app/testoff.bmp";
        switch (kind) {
        case ScanKind::Tray:
            machine.prefix.WriteHostFile(scan, trayBytes);
            break;
        case ScanKind::InPieces: {
            // The pieces are growing prefixes written at 0, 0.3 and 0.6 s: for a 3001-byte tray,
            // 1000 bytes, then 2000, then all 3001.
            std::size_t third = trayBytes.size() / 3;
            for (int piece = 1; piece <= 3; ++piece) {
                std::string part = trayBytes.substr(
                    0, piece == 3 ? trayBytes.size() : third * static_cast<std::size_t>(piece));
                // scan and part are copied into the callback because the locals are gone by the
                // time it runs.
                machine.clock.ScheduleAfter(0.3 * (piece - 1), [this, scan, part] {
                    machine.prefix.WriteHostFile(scan, part);
                });
            }
            break;
        }
        case ScanKind::Empty:
            machine.prefix.WriteHostFile(scan, "");
            break;
        // An all-white image of the tray's size, with no strip on it.
        case ScanKind::White:
            TrayBuilder()
                .Fill(0, 0, TrayBuilder::kWidth, TrayBuilder::kHeight, 0xFFFFFF)
                .WriteBmp(machine.prefix.Root() / scan);
            break;
        case ScanKind::None:
            break;
        }
    }
    void DropAt(double seconds, const std::string& file, const std::string& content) {
        // file and content are copied into the callback, which runs later on the virtual clock.
        machine.clock.ScheduleAfter(seconds, [this, file, content] {
            machine.prefix.WriteHostFile("drive_c/app/" + file, content);
        });
    }
    bool Exists(const std::string& file) { return machine.files.FileExists("C:\\app\\" + file); }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    void RunUntilClosed() {
        // NotReady runs the loop until a Close.txt request ends the program by throwing
        // ProgramEnded.
        EXPECT_THROW(machine.module().hostCycle.NotReady(), test::ProgramEnded);
    }

    test::TestMachine machine;
    int scans = 0;
    std::vector<std::int16_t> scannedFor; // the sanitizer code of each scan's request
    // A good reading first, so the grid holds values; then a request whose scan is of this
    // kind must send no result lines (the rescan after missing pads is a good tray again).
    void ExpectNoResultLinesAfter(const std::string& request, ScanKind kind,
                                  const std::vector<std::string>& messages) {
        // The third entry is the rescan that follows missing pads; any later scan is a whole tray.
        scanKinds = {ScanKind::Tray, kind, ScanKind::Tray};
        DropAt(10, "GoScan.txt", request + "\r\n");
        DropAt(100, "GoScan.txt", request + "\r\n");
        std::string second;
        // Reads results.txt at 199 s, after the second request is served and before the close at
        // 400 s.
        machine.clock.ScheduleAfter(199, [this, &second] {
            second = machine.prefix.ReadHostFile("drive_c/app/results.txt");
        });
        DropAt(400, "Close.txt", "");
        for (const auto& message : messages) {
            machine.person.ExpectMessage(message);
        }
        RunUntilClosed();
        EXPECT_EQ(second, "\r\n") << "no result lines, only the empty last line";
        EXPECT_TRUE(machine.person.ScriptDone());
    }

    std::vector<ScanKind> scanKinds; // by scan, then whole trays
    std::string trayBytes;
};

TEST_F(HostCycleTest, ARequestIsAnsweredWithAResultsFileAndACloseRequestHandsBack) {
    DropAt(10, "GoScan.txt", "2B\r\n");
    DropAt(200, "Close.txt", "");
    RunUntilClosed();
    EXPECT_EQ(scannedFor, (std::vector<std::int16_t>{2})) << "scanner model 1 scans once";
    EXPECT_TRUE(choices().gWantBorate);
    std::string results = machine.prefix.ReadHostFile("drive_c/app/results.txt");
    // The results file is the form's ResultText with a CRLF appended.
    EXPECT_EQ(results, machine.module().form.ResultText + "\r\n");
    EXPECT_EQ(std::count(results.begin(), results.end(), '\n'), 5) << "four lines and an empty one";
    EXPECT_FALSE(Exists("GoScan.txt"));
    EXPECT_FALSE(Exists("Close.txt"));
    // The last program start is the scanner run with CLDR -e.
    EXPECT_EQ(machine.programs.Starts().back().commandLine, "C:\\app\\Runnel.exe CLDR -e");
}

// Request files that arrive together: which one is served, and which are gone afterwards.
struct PrecedenceCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // dropped together at 5 s
    std::vector<std::int16_t> scannedFor;                   // the sanitizer code of each scan
    // Request files that must be gone once the loop has ended.
    std::vector<std::string> gone;
};

class HostCyclePrecedenceTest : public HostCycleTest,
                                public ::testing::WithParamInterface<PrecedenceCase> {};

TEST_P(HostCyclePrecedenceTest, TheFirstRequestFileOfTheOrderIsServed) {
    const PrecedenceCase& c = GetParam();
    for (const auto& [file, content] : c.files) {
        DropAt(5, file, content);
    }
    DropAt(300, "Close.txt", ""); // ends the cases that test something first
    RunUntilClosed();
    EXPECT_EQ(scannedFor, c.scannedFor);
    for (const auto& file : c.gone) {
        EXPECT_FALSE(Exists(file)) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, HostCyclePrecedenceTest,
    ::testing::Values(PrecedenceCase{"GoScan2BeforeCloseIsTestedFirst",
                                     {{"GoScan2.txt", ""}, {"Close.txt", ""}},
                                     {2},
                                     {"GoScan2.txt", "Close.txt"}},
                      PrecedenceCase{"CloseWinsOverGoScan1",
                                     {{"GoScan1.txt", ""}, {"Close.txt", ""}},
                                     {},
                                     {"Close.txt"}},
                      PrecedenceCase{"GoScanWithGoScan1IsOneTestWithGoScansCode",
                                     {{"GoScan.txt", "3\r\n"}, {"GoScan1.txt", ""}},
                                     {3},
                                     {"GoScan.txt", "GoScan1.txt"}}),
    [](const ::testing::TestParamInfo<PrecedenceCase>& info) { return info.param.name; });

TEST_F(HostCycleTest, AnEmptyRequestFileTakesTheErrorPath) {
    // An empty GoScan.txt is reported as error 62; NotReady then returns without throwing, and no
    // scan is started.
    DropAt(5, "GoScan.txt", "");
    machine.person.ExpectMessage(" 62  Input past end of file C:\\app\\GoScan.txt");
    machine.module().hostCycle.NotReady();
    EXPECT_EQ(scans, 0);
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(HostCycleTest, AHostThatNeverScansIsWaitedForAsLongAsTheOperatorWants) {
    scanKinds = {ScanKind::None};
    DropAt(5, "GoScan.txt", "1\r\n");
    // Each question comes after a two-minute wait. Yes once and then no means at least 240 s pass
    // before the error 53 message.
    machine.person.AnswerYesNo("No image arrived from the scanner. Keep waiting?", true)
        .AnswerYesNo("No image arrived from the scanner. Keep waiting?", false)
        .ExpectMessage(" 53  File not found C:\\app\\GoScan.txt");
    double before = machine.clock.MonotonicSeconds();
    machine.module().hostCycle.NotReady();
    EXPECT_GE(machine.clock.MonotonicSeconds() - before, 240) << "two bounds of two minutes";
    EXPECT_FALSE(Exists("results.txt"));
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(HostCycleTest, AResultsFileThatCannotBeWrittenIsSaidAndTheLoopGoesOn) {
    // A folder with the results file's name makes the write fail.
    machine.files.CreateFolders("C:\\app\\results.txt"); // a folder in its place
    DropAt(5, "GoScan.txt", "1\r\n");
    DropAt(200, "Close.txt", "");
    machine.person.ExpectMessage("The results could not be written to C:\\app\\results.txt.");
    RunUntilClosed();
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(HostCycleTest, StartTestsWithoutTheBarCodeSaysSoAndWritesNothing) {
    // Without a good bar code, GoTest_Click shows the message, sets gCalibrate and writes no ready
    // file.
    choices().gBarCodeOK = false;
    machine.person.ExpectMessage("The Bar Code did not scan correctly!");
    machine.module().hostCycle.GoTest_Click();
    EXPECT_TRUE(choices().gCalibrate);
    EXPECT_FALSE(Exists("GOTEST.txt"));
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(HostCycleTest, StartTestsWritesTheReadyFileBeforeTheLoopAndTheCloseTakesItAway) {
    choices().gBarCodeOK = true;
    bool readyWhileWaiting = false;
    // At 1 s the loop is waiting, so the ready file must exist then.
    machine.clock.ScheduleAfter(1, [&] { readyWhileWaiting = Exists("GOTEST.txt"); });
    DropAt(2, "Close.txt", "");
    EXPECT_THROW(machine.module().hostCycle.GoTest_Click(), test::ProgramEnded);
    EXPECT_TRUE(readyWhileWaiting);
    EXPECT_FALSE(Exists("GOTEST.txt")) << "a later start must not find this run's ready file";
    // After the close the form is hidden.
    EXPECT_FALSE(machine.module().form.Visible);
}

TEST_F(HostCycleTest, HandOffFilesCarryTheirExactNamesAndReplaceTheNameInOtherCase) {
    // A host on a case-sensitive file system opens "results.txt" and "GOTEST.txt" by name.
    machine.prefix.WriteHostFile("drive_c/app/RESULTS.TXT", "old\r\n");
    machine.prefix.WriteHostFile("drive_c/app/gotest.txt", "");
    choices().gBarCodeOK = true;
    DropAt(20, "GoScan.txt", "3\r\n");
    std::set<std::string> names;
    // Lists the folder at 399 s, after the request is answered and before the close at 400 s, with
    // names in their exact case.
    machine.clock.ScheduleAfter(399, [&] {
        for (const auto& entry :
             std::filesystem::directory_iterator(machine.prefix.Root() / "drive_c/app")) {
            names.insert(entry.path().filename().string());
        }
    });
    DropAt(400, "Close.txt", "");
    EXPECT_THROW(machine.module().hostCycle.GoTest_Click(), test::ProgramEnded);
    EXPECT_TRUE(names.contains("results.txt"));
    EXPECT_TRUE(names.contains("GOTEST.txt"));
    EXPECT_FALSE(names.contains("RESULTS.TXT"));
    EXPECT_FALSE(names.contains("gotest.txt"));
}

TEST_F(HostCycleTest, AScanWrittenInPiecesIsReadOnceWhole) {
    // The second scan arrives in three growing pieces 0.3 s apart. The results after it must equal
    // the first request's five lines, so no partial image was read as the scan.
    scanKinds = {ScanKind::Tray, ScanKind::InPieces};
    DropAt(10, "GoScan.txt", "3\r\n");
    DropAt(100, "GoScan.txt", "3\r\n");
    std::string first;
    machine.clock.ScheduleAfter(
        99, [this, &first] { first = machine.prefix.ReadHostFile("drive_c/app/results.txt"); });
    DropAt(300, "Close.txt", "");
    RunUntilClosed();
    EXPECT_EQ(scans, 2);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 5) << first;
    EXPECT_EQ(machine.prefix.ReadHostFile("drive_c/app/results.txt"), first);
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(HostCycleTest, AnUnreadableScanSendsNoResultLinesAndSaysWhy) {
    ExpectNoResultLinesAfter(
        "3", ScanKind::Empty,
        {"The scanned image C:\\app\\testoff.bmp could not be read: the file is empty.",
         "The host was sent no results for request \"3\": The scanned image "
         "C:\\app\\testoff.bmp could not be read: the file is empty."});
}

TEST_F(HostCycleTest, ATrayWithoutPadsSendsNoResultLinesAndSaysWhy) {
    ExpectNoResultLinesAfter(
        "1", ScanKind::White,
        {"Did Not Find Pad Locations! Reposition Test Strip.",
         "The host was sent no results for request \"1\": Did Not Find Pad Locations! "
         "Reposition Test Strip."});
}

// Sets or clears the file system's immutable flag: a file even root cannot delete, as a scan
// held by another program or on a read-only share would be. False where that is not allowed.
bool SetImmutable(const std::filesystem::path& file, bool immutable) {
    // A read-only open is enough for the flag ioctls.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    // The current flags are read first, so only the immutable bit changes.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    // When the read failed, done is already false and the set is skipped. Setting the bit can also
    // be refused, for example without CAP_LINUX_IMMUTABLE.
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

TEST_F(HostCycleTest, AnOldScanThatCannotBeDeletedIsNeverReadAsTheNewOne) {
    const auto scan = machine.prefix.Root() / "drive_c/app/testoff.bmp";
    DropAt(10, "GoScan.txt", "3\r\n");
    bool heldScan = false;
    // At 90 s, after the first request is answered, the old scan is made undeletable; the second
    // request at 100 s must then refuse to scan.
    machine.clock.ScheduleAfter(90, [&] { heldScan = SetImmutable(scan, true); });
    DropAt(100, "GoScan.txt", "3\r\n");
    std::string second;
    machine.clock.ScheduleAfter(199, [&] {
        // The flag is cleared before the results are read, so the file can be removed again.
        SetImmutable(scan, false);
        second = machine.prefix.ReadHostFile("drive_c/app/results.txt");
    });
    DropAt(400, "Close.txt", "");
    const std::string kept = "The last scan C:\\app\\testoff.bmp could not be deleted, so no new "
                             "scan was taken.";
    machine.person.ExpectMessage(kept).ExpectMessage(
        "The host was sent no results for request \"3\": " + kept);
    RunUntilClosed();
    // Where the flag could not be set, the old scan stayed deletable, so the checks below do not
    // apply.
    if (!heldScan) {
        GTEST_SKIP() << "the file system's immutable flag cannot be set here";
    }
    EXPECT_EQ(scans, 1) << "no scan is started over an old one";
    EXPECT_EQ(second, "\r\n");
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(HostCycleTest, OnlyTheFirstLineOfAHugeRequestFileIsRead) {
    // 10 MB in one line: the code and the Borate wish come from its first 4 KB.
    constexpr std::size_t kHugeRequestBytes = 10'000'000;
    std::string huge = "2B";
    huge.resize(kHugeRequestBytes, 'x');
    DropAt(5, "GoScan.txt", huge);
    DropAt(200, "Close.txt", "");
    RunUntilClosed();
    EXPECT_EQ(scannedFor, (std::vector<std::int16_t>{2}));
    EXPECT_TRUE(choices().gWantBorate);
    // The stored request line is cut at kMostRequestBytes.
    EXPECT_EQ(machine.module().form.GoScanLine.size(), HostCycle::kMostRequestBytes);
}

TEST_F(HostCycleTest, TheReadyFileGoesWhenTheLoopReturnsToTheOperator) {
    choices().gBarCodeOK = true;
    // An empty request takes the error path and GoTest_Click returns; by then the ready file must
    // already be gone.
    DropAt(20, "GoScan.txt", "");
    machine.person.ExpectMessage(" 62  Input past end of file C:\\app\\GoScan.txt");
    machine.module().hostCycle.GoTest_Click();
    EXPECT_FALSE(Exists("GOTEST.txt")) << "no request is waited for now";
    EXPECT_TRUE(machine.person.ScriptDone());
}

} // namespace
} // namespace brook
