/*
 * Runs one reading request from end to end. The setup is a two-strip catalogue, a tray bitmap that
 * appears a few simulated seconds after the host program starts, and a scripted operator who picks
 * a strip and accepts the Borate instructions. ReadRequest turns the tray into one result line per
 * pad plus an empty line. The host program is then started a second time with -e.
 */
#include "support/CatalogueBuilder.h"
#include "support/SampleTrays.h"
#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

using test::PadColourFor;
using test::TrayBuilder;

// The text of borate.txt. The operator's yes/no answer is matched against this same string, so the
// two must stay equal.
constexpr const char* kInstructions = "Lay the Borate strip in the LEFT channel.\r\n";

// Four-pad biguanide strip on the right, one-pad Borate strip on the left, read by a
// single-pass scanner (model 1) as the host cycle reads a request.
TEST(ReadingScenario, ATwoStripTrayGivesFiveResultLinesAndAnEmptyLine) {
    test::TestMachine machine;
    Module& module = machine.BuildForReading("C:\\calder\\brooksa");
    module.config.gScanner = 1;
    module.config.gScannerModel = 1;
    module.choices.gWantBorate = true;

    // The right strip has four tests, each with a six-point chart. Borate is placed on side L and
    // has an instruction file. The catalogue is written where the module built at
    // C:\calder\brooksa looks for AllStrips.mdb.
    test::CatalogueBuilder()
        .Add({.strip = "Biguanide 4-Way",
              .padCount = 4,
              .stripId = "3",
              .formula = "R UG UR UGRU",
              .bright = 1,
              .adjust = {"9999", "9.99", "9999", "9999"},
              .testName = {"Biguanide", "pH", "Alkalinity", "Hardness"},
              .padloc =
                  {test::Chart({{70, .78}, {50, .64}, {30, .50}, {15, .36}, {5, .22}, {0, .08}},
                               "9999"),
                   test::Chart(
                       {{8.4, .80}, {7.8, .68}, {7.5, .58}, {7.2, .48}, {6.8, .36}, {6.2, .20}},
                       "9.99"),
                   test::Chart({{240, .75}, {180, .62}, {120, .50}, {80, .38}, {40, .25}, {0, .12}},
                               "9999"),
                   test::Chart(
                       {{1000, .70}, {500, .58}, {250, .46}, {100, .34}, {50, .22}, {0, .10}},
                       "9999")}})
        .Add({.strip = "Borate Strip",
              .stripId = "0",
              .instruct = "borate.txt",
              .formula = "R D",
              .side = "L",
              .bright = 1,
              .adjust = {"9999"},
              .testName = {"Borate"},
              .padloc = {test::Chart(
                  {{80, .88}, {60, .74}, {40, .60}, {20, .46}, {10, .32}, {0, .18}}, "9999")}})
        .WriteTo(machine.prefix.Root() / "drive_c/calder/brooksa/speedsys/AllStrips.mdb");
    machine.prefix.WriteHostFile("drive_c/calder/brooksa/engtxt/borate.txt", kInstructions);

    // Each colour is made from a chart's point, so the reading is expected back: .50 gives
    // Biguanide 30, .58 gives pH 7.5, .62 gives alkalinity 180, .46 gives hardness 250 and .60
    // gives Borate 40.
    const std::int32_t biguanide = PadColourFor("R U", .50);
    const std::int32_t ph = PadColourFor("G U", .58);
    const std::int32_t alkalinity = PadColourFor("R U", .62);
    const std::int32_t hardness = PadColourFor("GRU", .46);
    const std::int32_t borate = PadColourFor("R D", .60);
    TrayBuilder tray;
    tray.RightStrip(TrayBuilder::PlainFourPads(), {biguanide, ph, alkalinity, hardness})
        .LeftStrip({TrayBuilder::kFirstPadTop}, {borate});
    // The host scans three seconds after it is started.
    machine.programs.OnStart([&](const test::RecordingProgramStarter::StartRecord& start) {
        // Only the host's plain CLDR start schedules the bitmap. The later start with -e writes
        // nothing.
        if (start.commandLine == "C:\\calder\\brooksa\\Runnel.exe CLDR") {
            machine.clock.ScheduleAfter(3.0, [&] {
                tray.WriteBmp(machine.prefix.Root() / "drive_c/calder/brooksa/TESTOFF.BMP");
            });
        }
    });
    // The operator picks the first strip in the selection window, confirms, and then answers yes
    // to the Borate instructions.
    machine.person
        .InStripSelection([](Form5& window) {
            window.List1_Click(0);
            window.OK_Click();
        })
        .AnswerYesNo(kInstructions, true);

    ReadingOutcome outcome = module.reading.ReadRequest(3);
    ASSERT_TRUE(outcome.HasResults()) << outcome.message;

    // ResultText has no trailing line break, so one is appended before comparing. Each line starts
    // with the test name cut to two letters, followed by the value read from its chart.
    EXPECT_EQ(module.form.ResultText + "\r\n", "Bi,  30,127,120,120\r\n"
                                               "pH, 7.5,120,106,120\r\n"
                                               "Al, 180,96,120,120\r\n"
                                               "Ha, 250,137,137,120\r\n"
                                               "Bo,  40,152,120,120\r\n"
                                               "\r\n");
    EXPECT_TRUE(machine.person.ScriptDone());
    // Two starts are expected: the host with CLDR, then the same command with -e. The strip phase
    // ends at 3.
    ASSERT_EQ(machine.programs.Starts().size(), 2u);
    EXPECT_EQ(machine.programs.Starts()[1].commandLine, "C:\\calder\\brooksa\\Runnel.exe CLDR -e");
    EXPECT_EQ(module.record.gStripPhase, 3);
}

} // namespace
} // namespace brook
