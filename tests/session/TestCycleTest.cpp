/*
 * Runs the scan-and-evaluate cycle against one catalogue strip loaded for sanitizer 1. SetUp hooks
 * every CLDR host start to write the next tray from trays as the scanned bitmap, so a test lists
 * the trays its scans will see. DoubleScan starts the host scanner and waits. GetResults then
 * reads the bitmap. When no pads are found, it either stops, under calibration, or converts the
 * reading and scans again.
 */
#include "support/CatalogueBuilder.h"
#include "support/TestMachine.h"
#include "support/TrayBuilder.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

using test::TrayBuilder;

class TestCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Module& module = machine.BuildForReading();
        test::CatalogueBuilder()
            // No layout rule gives this strip its first pad, so an empty tray finds none.
            .Add({.strip = "Generic Chlorine",
                  .padCount = 4,
                  .stripId = "1",
                  .formula = "G UG UG UG U",
                  .testName = {"Bi", "pH", "Al", "Ha"}})
            .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
        module.stripSetup.LoadStripSetup(1);
        // Every scan writes the next tray, or the last one again.
        machine.programs.OnStart([this](const test::RecordingProgramStarter::StartRecord& start) {
            if (start.commandLine.ends_with("CLDR")) {
                // scans counts the starts, and past the last tray the last one is reused. With
                // trays A and B, three scans see A, B and B.
                const TrayBuilder& tray = trays.at(std::min(scans++, trays.size() - 1));
                tray.WriteBmp(machine.prefix.Root() / "drive_c/app/testoff.bmp");
            }
        });
    }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    TestCycle& cycle() { return machine.module().cycle; }

    test::TestMachine machine;
    std::vector<TrayBuilder> trays;
    std::size_t scans = 0;
};

TrayBuilder EmptyTray() {
    return TrayBuilder().Fill(192, 20, 23, 250, TrayBuilder::kStripWhite);
}

TEST_F(TestCycleTest, DoubleScanReplacesTheImageThroughTheHost) {
    trays = {EmptyTray()};
    machine.prefix.WriteHostFile("drive_c/app/TestOff.BMP", "old");
    double before = machine.clock.MonotonicSeconds();
    cycle().DoubleScan();
    ASSERT_EQ(machine.programs.Starts().size(), 1u);
    EXPECT_EQ(machine.programs.Starts()[0].commandLine, "C:\\app\\Runnel.exe CLDR");
    EXPECT_EQ(machine.programs.Starts()[0].state, WindowState::NormalFocus);
    // The bitmap no longer holds the old contents, so the scanner's write reached the file.
    EXPECT_NE(machine.prefix.ReadHostFile("drive_c/app/testoff.bmp"), "old");
    // At least 1.1 + 0.1 + 0.5 = 1.7 seconds of the test clock must pass during one DoubleScan.
    EXPECT_GE(machine.clock.MonotonicSeconds() - before, 1.1 + 0.1 + 0.5)
        << "settle, pause and gDelay";
}

TEST_F(TestCycleTest, InOperatorModeMissingPadsStopTheEvaluation) {
    trays = {EmptyTray()};
    // Calibration is set both before the scan and before GetResults. In that mode missing pads end
    // the evaluation after one scan, with no converted result.
    choices().gCalibrate = true;
    cycle().DoubleScan();
    choices().gCalibrate = true;
    machine.person.ExpectMessage("Did Not Find Pad Locations! Reposition Test Strip.");
    EXPECT_EQ(cycle().GetResults().kind, ReadingOutcome::Kind::PadsNotFound);
    EXPECT_TRUE(machine.module().form.ResultText.empty());
    EXPECT_TRUE(machine.module().form.Results[0].empty()) << "nothing was converted";
    EXPECT_EQ(machine.programs.Starts().size(), 1u);
}

// Without calibration, the conversion still fills Results[0] and a second scan is started, which
// gives two starts in all.
TEST_F(TestCycleTest, InTheCycleMissingPadsBringAnotherScanAndTheReadingGoesOn) {
    trays = {EmptyTray(), EmptyTray()};
    cycle().DoubleScan();
    machine.person.ExpectMessage("Did Not Find Pad Locations! Reposition Test Strip.");
    ReadingOutcome outcome = cycle().GetResults();
    EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::PadsNotFound);
    EXPECT_EQ(outcome.message, "Did Not Find Pad Locations! Reposition Test Strip.");
    EXPECT_FALSE(machine.module().form.Results[0].empty()) << "the conversion ran";
    EXPECT_EQ(machine.programs.Starts().size(), 2u);
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(TestCycleTest, AnImageThatIsNotABitmapIsNamed) {
    // There are no trays and no scan. The file holds plain text, so GetResults fails on the image
    // and names its Windows path.
    machine.prefix.WriteHostFile("drive_c/app/testoff.bmp", "scanner error");
    const char* told =
        "The scanned image C:\\app\\testoff.bmp could not be read: Unsupported image format.";
    machine.person.ExpectMessage(told);
    ReadingOutcome outcome = cycle().GetResults();
    EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::ImageUnreadable);
    EXPECT_EQ(outcome.message, told);
}

} // namespace
} // namespace brook
