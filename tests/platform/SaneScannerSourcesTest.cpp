/*
 * Checks the SANE scanner source against SANE's test backend: listing its devices, probing device
 * names, scanning one picture, and turning SANE status codes into problem kinds and sentences. The
 * fixture sets SANE_CONFIG_DIR before each test and removes it afterwards, so every
 * SaneScannerSources call in it sees the two test devices. DescribeSaneStatus is checked on its
 * own, without any device, by feeding it each status together with sane_strstatus's text. The last
 * test points SANE at a folder with no backends instead.
 */
#include "platform/SaneScannerSources.h"

#include "platform/SaneScan.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sane/sane.h>

namespace brook {
namespace {

// SANE's test backend, configured by the tests' own SANE_CONFIG_DIR (two devices, small white
// colour frames); SANE reads the variable in the child each call makes.
class SaneTest : public ::testing::Test {
protected:
    // The final argument 1 overwrites any value already in the environment, so a developer's own
    // SANE setup cannot reach these tests.
    void SetUp() override { ::setenv("SANE_CONFIG_DIR", BROOK_SANE_CONFIG, 1); }
    // Unsetting keeps this configuration away from tests outside the fixture that run in the same
    // process, such as SaneStatus.
    void TearDown() override { ::unsetenv("SANE_CONFIG_DIR"); }
    SaneScannerSources sources;
};

TEST_F(SaneTest, TheTestBackendsDevicesAreListedAndOpen) {
    auto devices = sources.ListDevices();
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 2u);
    EXPECT_EQ((*devices)[0].name, "test:0");
    EXPECT_EQ((*devices)[1].name, "test:1");
    EXPECT_EQ((*devices)[0].vendor, "Noname");
    EXPECT_TRUE(sources.Probe("test:0").ok());
    // An unknown name still gives a problem rather than throwing; its kind is NoDevice and its
    // text carries SANE's own status words after the "(SANE: " marker.
    ScannerProblem missing = sources.Probe("test:9");
    EXPECT_EQ(missing.kind, ScannerProblem::Kind::NoDevice) << missing.text;
    EXPECT_NE(missing.text.find("(SANE: "), std::string::npos) << "the system's own words";
    // An empty name gives NoDevice as well.
    EXPECT_EQ(sources.Probe("").kind, ScannerProblem::Kind::NoDevice);
}

TEST_F(SaneTest, AScanIsAWhitePicture) {
    std::string why;
    auto picture = ScanWithSane("test:0", why);
    ASSERT_TRUE(picture) << why;
    EXPECT_GT(picture->width, 0);
    EXPECT_GT(picture->height, 0);
    // The frames are white, so the top-left pixel reads 0x00FFFFFF: the top byte stays zero and
    // the three lower bytes are all set.
    EXPECT_EQ(picture->At(0, 0), 0x00FFFFFF);
    // A failed scan returns nothing and leaves the reason in why, using the same wording
    // DescribeSaneStatus gives NoDevice.
    EXPECT_FALSE(ScanWithSane("test:9", why));
    EXPECT_NE(why.find("There is no scanner test:9"), std::string::npos) << why;
}

TEST(SaneStatus, BusyJammedCoverOpenOfflineAndMissingAreNamedApart) {
    const struct {
        SANE_Status status;
        ScannerProblem::Kind kind;
        const char* said;
    } cases[] = {
        {SANE_STATUS_DEVICE_BUSY, ScannerProblem::Kind::Busy,
         "The scanner s:1 is busy: another program is using it"},
        {SANE_STATUS_JAMMED, ScannerProblem::Kind::Jammed,
         "The paper is jammed in the scanner s:1"},
        {SANE_STATUS_COVER_OPEN, ScannerProblem::Kind::CoverOpen,
         "The cover of the scanner s:1 is open"},
        {SANE_STATUS_IO_ERROR, ScannerProblem::Kind::Offline,
         "The scanner s:1 does not answer: it is offline, switched off or its cable is loose"},
        {SANE_STATUS_INVAL, ScannerProblem::Kind::NoDevice,
         "There is no scanner s:1: it is not connected, not switched on or not set up"},
        {SANE_STATUS_NO_DOCS, ScannerProblem::Kind::NoDocument,
         "There is no document in the feeder of the scanner s:1"},
        {SANE_STATUS_ACCESS_DENIED, ScannerProblem::Kind::AccessDenied,
         "This user may not use the scanner s:1"},
        {SANE_STATUS_NO_MEM, ScannerProblem::Kind::Other,
         "The scanner s:1 could not start the scan"},
    };
    // Every case uses the same action and device name, so only the status changes the sentence;
    // the Other case shows the action text worked into its general sentence.
    for (const auto& c : cases) {
        ScannerProblem problem =
            DescribeSaneStatus(c.status, sane_strstatus(c.status), "start the scan", "s:1");
        EXPECT_EQ(problem.kind, c.kind) << c.said;
        // The system's own words close the sentence, in whatever language it speaks.
        EXPECT_EQ(problem.text, std::string(c.said) + " (SANE: " + sane_strstatus(c.status) + ").");
    }
    // SANE_STATUS_GOOD yields a problem whose ok() holds.
    EXPECT_TRUE(DescribeSaneStatus(SANE_STATUS_GOOD, "Success", "open", "s:1").ok());
}

TEST(SaneWithoutBackends, NoScannerIsListed) {
    ::setenv("SANE_CONFIG_DIR", BROOK_SANE_CONFIG "/none", 1);
    SaneScannerSources sources;
    auto devices = sources.ListDevices();
    // With no backends, SANE may either fail the listing or list nothing; the test accepts both as
    // no scanner.
    EXPECT_TRUE(!devices || devices->empty());
    ::unsetenv("SANE_CONFIG_DIR");
}

} // namespace
} // namespace brook
