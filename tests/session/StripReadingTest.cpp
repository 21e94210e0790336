/*
 * Drives one strip reading end to end through the test machine and checks the outcome kind, its
 * message, whether it must be handed back, and how many scans ran. SetUp hooks every host start
 * whose command line ends in CLDR. That hook stamps the clock into scanTimes and writes the test's
 * image bytes as the scanned bitmap, so each test picks the scan result by setting image before it
 * calls Read. WriteCatalogue stores a single four-pad strip with strip id 1. A test that skips it
 * exercises the missing-catalogue path.
 */
#include "support/CatalogueBuilder.h"
#include "support/TestMachine.h"
#include "support/TrayBuilder.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

using test::TrayBuilder;

// Kept here because the module both shows this text to the operator and returns it as the outcome
// message, and the tests check it in both places.
constexpr const char* kPadsNotFound = "Did Not Find Pad Locations! Reposition Test Strip.";

// A request read the way the host cycle reads it, with a host that writes the tray the test
// gives (or any bytes) each time it is started to scan, and notes the time.
class StripReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.BuildForReading();
        machine.programs.OnStart([this](const test::RecordingProgramStarter::StartRecord& start) {
            if (start.commandLine.ends_with("CLDR")) {
                scanTimes.push_back(machine.clock.MonotonicSeconds());
                machine.prefix.WriteHostFile("drive_c/app/testoff.bmp", image);
            }
        });
    }
    // Writes a one-row catalogue at the path the module reads. brightnessClass lets a test match a
    // scanner model other than the default one.
    void WriteCatalogue(std::int16_t brightnessClass = 0) {
        test::CatalogueBuilder()
            // No layout rule gives this strip its first pad, so an empty tray finds none.
            .Add({.strip = "Generic Chlorine",
                  .padCount = 4,
                  .stripId = "1",
                  .formula = "G UG UG UG U",
                  .bright = brightnessClass,
                  .testName = {"Bi", "pH", "Al", "Ha"}})
            .WriteTo(machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    // Reads with the operator's current sanitizer code, so a test must set gSanitizer before
    // calling this.
    ReadingOutcome Read() { return machine.module().reading.ReadRequest(choices().gSanitizer); }

    test::TestMachine machine;
    std::string image;
    std::vector<double> scanTimes;
};

TEST_F(StripReadingTest, WithoutAStripNothingIsScannedAndTheCallerIsToldWhy) {
    WriteCatalogue();
    // Code 3 matches no strip, because the only row has strip id 1. The lookup therefore fails
    // before any scanner program is started.
    choices().gSanitizer = 3;
    ReadingOutcome outcome = Read();
    EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::NoStrip);
    EXPECT_EQ(outcome.message, "No Strips found!");
    EXPECT_TRUE(outcome.NeedsHandBack());
    EXPECT_TRUE(machine.programs.Starts().empty());
    EXPECT_TRUE(machine.person.Transcript().empty()) << "the caller tells the operator";
}

TEST_F(StripReadingTest, AMissingCatalogueIsNamedForTheCaller) {
    // WriteCatalogue is not called here, so the catalogue file is absent and the outcome names its
    // Windows path.
    ReadingOutcome outcome = Read();
    EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::CatalogueProblem);
    EXPECT_EQ(outcome.message,
              "The strip catalogue C:\\app\\speedsys\\AllStrips.mdb was not found.");
    EXPECT_TRUE(outcome.NeedsHandBack());
    EXPECT_TRUE(machine.programs.Starts().empty());
}

TEST_F(StripReadingTest, AnUnreadableImageEndsTheReadingAtItsPass) {
    WriteCatalogue();
    image = "scanner error";
    machine.person.ExpectMessage(
        "The scanned image C:\\app\\testoff.bmp could not be read: Unsupported image format.");
    ReadingOutcome outcome = Read();
    EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::ImageUnreadable);
    // Unlike the lookup failures, the module tells the operator about this one itself, so nothing
    // is handed back to the caller.
    EXPECT_FALSE(outcome.NeedsHandBack());
    EXPECT_EQ(scanTimes.size(), 1u) << "no second pass after an image that could not be read";
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(StripReadingTest, TwoPassesFiveSecondsApartKeepTheFirstFailure) {
    WriteCatalogue();
    TrayBuilder()
        .Fill(192, 20, 23, 250, TrayBuilder::kStripWhite)
        .WriteBmp(machine.prefix.Root() / "tray.bmp");
    image = machine.prefix.ReadHostFile("tray.bmp");
    // Each pass finds no pads, says so, and scans again to go on.
    machine.person.ExpectMessage(kPadsNotFound).ExpectMessage(kPadsNotFound);
    ReadingOutcome outcome = Read();
    EXPECT_EQ(outcome.kind, ReadingOutcome::Kind::PadsNotFound);
    EXPECT_EQ(outcome.message, kPadsNotFound);
    // There are four scans in all. Each of the two passes scans, fails, shows the message and then
    // scans once more to go on.
    ASSERT_EQ(scanTimes.size(), 4u);
    // Index 1 is the first pass's closing scan and index 2 is the second pass's opening scan, so
    // the gap between them is the wait.
    EXPECT_GE(scanTimes[2] - scanTimes[1], 5.0) << "the second pass waits five seconds";
    EXPECT_TRUE(record().gSecondPass);
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST_F(StripReadingTest, ModelOneScansOnce) {
    WriteCatalogue(1); // the class scanner model 1 reads
    config().gScannerModel = 1;
    TrayBuilder()
        .Fill(192, 20, 23, 250, TrayBuilder::kStripWhite)
        .WriteBmp(machine.prefix.Root() / "tray.bmp");
    image = machine.prefix.ReadHostFile("tray.bmp");
    machine.person.ExpectMessage(kPadsNotFound);
    EXPECT_EQ(Read().kind, ReadingOutcome::Kind::PadsNotFound);
    EXPECT_EQ(scanTimes.size(), 2u) << "one pass: its scan and the scan to go on";
    EXPECT_FALSE(record().gSecondPass);
}

} // namespace
} // namespace brook
