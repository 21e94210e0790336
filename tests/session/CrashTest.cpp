// A process killed with SIGKILL at any moment while it writes leaves every file whole: the
// results file, the registry files and the catalogue read as either what was there before or
// what was being written, never a mixture.

#include "catalogue/CatalogueCheck.h"
#include "catalogue/Database.h"
#include "colour/ChartPoint.h"
#include "session/ChartSaving.h"
#include "support/CatalogueBuilder.h"
#include "support/TestMachine.h"
#include "vb/VbNumber.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace brook {
namespace {

// Rounds per test; each one forks a writer and kills it at a random moment.
constexpr int kKills = 150;

// Runs `writeForever` in a child process and kills it after a random moment, `kKills` times;
// `check` looks at what the child left each time.
void KillWhileWriting(const std::function<void(int)>& writeForever,
                      const std::function<void()>& check) {
    // A fixed seed gives the same kill moments on every run, each between 0 and 15 ms after the
    // fork.
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> microseconds(0, 15000);
    for (int kill = 0; kill < kKills; ++kill) {
        // The child writes through its own copy of the parent's objects, so its in-memory changes
        // never reach the parent; the check sees only what is left in the files.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            writeForever(kill);
            ::_exit(0); // not reached: the writer writes until it is killed
        }
        ::usleep(static_cast<useconds_t>(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The writer loops forever, so a round that did not end by the signal means the child
        // stopped some other way.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was killed, not ended";
        check();
        // Stops at the first failing round, so one broken state is not reported up to 150 times.
        if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) {
            return;
        }
    }
}

// Builds size copies of letter with a newline at every 80th place, indices 79, 159 and so on;
// 300000 bytes give 3750 lines.
std::string Version(char letter, std::size_t size) {
    std::string text(size, letter);
    for (std::size_t at = 79; at < size; at += 80) {
        text[at] = '\n';
    }
    return text;
}

TEST(Crash, TheResultsFileIsAlwaysTheOldOrTheNewOneWhole) {
    test::TestMachine machine;
    FileSystem& files = machine.files;
    // The two versions differ in letter and in length, so a torn, truncated or mixed file equals
    // neither of them.
    const std::string a = Version('a', 300000);
    const std::string b = Version('b', 200000);
    // The file starts as a, so a writer killed before its first write still leaves a valid
    // version.
    ASSERT_TRUE(files.WriteAll("C:\\results.txt", a));
    KillWhileWriting(
        [&](int) {
            for (int i = 0;; ++i) {
                // Alternating b and a makes every write change the content.
                files.WriteAll("C:\\results.txt", i % 2 == 0 ? b : a);
            }
        },
        [&] {
            auto content = files.ReadAll("C:\\results.txt");
            ASSERT_TRUE(content.has_value());
            ASSERT_TRUE(*content == a || *content == b) << content->size() << " bytes";
        });
}

TEST(Crash, TheRegistryFilesAreAlwaysReadable) {
    test::TestMachine machine;
    for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        ASSERT_TRUE(machine.registry.CreateKey(root, "Software\\Brook"));
        // 200 values of 100 bytes each fill both registry files before any kill; v199 is the last
        // one written.
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(machine.registry.SetValue(root, "Software\\Brook", "v" + std::to_string(i),
                                                  RegistryValue::String(std::string(100, 'x'))));
        }
    }
    KillWhileWriting(
        [&](int kill) {
            // Even rounds write LocalMachine and odd rounds CurrentUser, so both files are killed
            // mid-write.
            RegistryRoot root =
                kill % 2 == 0 ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser;
            for (int i = 0;; ++i) {
                machine.registry.SetValue(root, "Software\\Brook", "counter",
                                          RegistryValue::Number(static_cast<std::uint32_t>(i)));
            }
        },
        [&] {
            // A new Registry built on the two files under the prefix sees only what the killed
            // writer left there.
            Registry fresh(machine.prefix.Root() / "system.reg", machine.prefix.Root() / "user.reg",
                           Registry::Mode::Live);
            for (RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
                ASSERT_TRUE(fresh.Query(root, "Software\\Brook", "v199").has_value());
            }
            // The streamed front() is evaluated only when the assertion fails, so it is never
            // called on an empty list.
            ASSERT_TRUE(fresh.Problems().empty()) << fresh.Problems().front();
        });
}

TEST(Crash, TheCatalogueKeepsTheOldOrTheNewChartAndStaysSound) {
    test::TestMachine machine;
    Module& module = machine.BuildForReading();
    const std::string oldChart =
        test::Chart({{9, .9}, {8, .8}, {7, .7}, {6, .6}, {5, .5}, {4, .4}});
    // Compared byte for byte with what the save stores, as is oldChart.
    const std::string newChart = "20.0.9018.0.8016.0.7014.0.6012.0.5010.0.40";
    const auto file = machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb";
    // Both strips start with oldChart, so a kill before the first save must still find oldChart in
    // both rows.
    test::CatalogueBuilder()
        .Add({.strip = "Biguanide",
              .padCount = 1,
              .stripId = "3",
              .formula = "G U",
              .padloc = {oldChart}})
        .Add({.strip = "Borate Strip",
              .stripId = "0",
              .instruct = "borate.txt",
              .side = "L",
              .padloc = {oldChart}})
        .WriteTo(file);
    Form1& form = module.form;
    form.RightPadCount = 1;
    form.LeftPadCount = 1;
    form.LeftStripName = "Borate Strip";
    for (std::size_t row = 0; row < 2; ++row) {
        form.AdjustVal[row] = "99.9";
    }
    KillWhileWriting(
        [&](int) {
            for (int i = 0;; ++i) {
                // The new chart and the old one in turn, both strips in one save.
                const std::string& chart = i % 2 == 0 ? newChart : oldChart;
                // Both grid rows get the same six points read with ReadChartPoint, values as text
                // and colours formatted with two decimals.
                for (int row = 0; row < 2; ++row) {
                    for (int h = 1; h <= 6; ++h) {
                        ChartPoint point = ReadChartPoint(chart, h);
                        form.ChartValue(row, h) = vb::CStr(point.value);
                        form.ChartColourIndex(row, h) = vb::Format(point.colour, ".00");
                    }
                }
                // Set on every round so each save starts from the same state.
                module.record.gSanitizer = 3;
                module.record.gStripPhase = 2;
                module.choices.gChartEdited = true;
                module.chartSaving.Clear1_Click();
            }
        },
        [&] {
            // Reopens the catalogue file and runs SQLite's own consistency check, which answers a
            // single row "ok" when the file is sound.
            auto database = Database::Open(file, Database::Access::ReadWrite, file.string());
            Database::Rows check = database->Query("PRAGMA integrity_check");
            ASSERT_EQ(std::get<std::string>(check.rows.at(0).at(0)), "ok");
            // Rows come back ordered by id; the first is taken as the right strip's, which was
            // added first.
            Database::Rows charts = database->Query("SELECT padloc1 FROM Strips ORDER BY id");
            ASSERT_EQ(charts.rows.size(), 2u);
            std::string right = std::get<std::string>(charts.rows[0][0]);
            std::string left = std::get<std::string>(charts.rows[1][0]);
            ASSERT_TRUE(right == oldChart || right == newChart) << right;
            ASSERT_EQ(left, right) << "both strips' charts are stored together or not at all";
            // The catalogue is also read through the module and checked with CheckCatalogue, which
            // must report no problems.
            RecordSet all = module.catalogue.Run(module.config.gStripDb, "Select * FROM Strips");
            ASSERT_TRUE(CheckCatalogue(all).empty()) << CheckCatalogue(all).front();
        });
}

} // namespace
} // namespace brook
