#include "platform/SaneScannerSources.h"

#include "platform/SaneScan.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace brook {
namespace {

// SANE's test backend, configured by the tests' own SANE_CONFIG_DIR (two devices, small white
// colour frames); SANE reads the variable in the child each call makes.
class SaneTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("SANE_CONFIG_DIR", BROOK_SANE_CONFIG, 1); }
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
    EXPECT_TRUE(sources.Probe("test:0"));
    EXPECT_FALSE(sources.Probe("test:9"));
    EXPECT_FALSE(sources.Probe(""));
}

TEST_F(SaneTest, AScanIsAWhitePicture) {
    std::string why;
    auto picture = ScanWithSane("test:0", why);
    ASSERT_TRUE(picture) << why;
    EXPECT_GT(picture->width, 0);
    EXPECT_GT(picture->height, 0);
    EXPECT_EQ(picture->At(0, 0), 0x00FFFFFF);
    EXPECT_FALSE(ScanWithSane("test:9", why));
    EXPECT_NE(why.find("cannot be opened"), std::string::npos) << why;
}

TEST(SaneWithoutBackends, NoScannerIsListed) {
    ::setenv("SANE_CONFIG_DIR", BROOK_SANE_CONFIG "/none", 1);
    SaneScannerSources sources;
    auto devices = sources.ListDevices();
    EXPECT_TRUE(!devices || devices->empty());
    ::unsetenv("SANE_CONFIG_DIR");
}

} // namespace
} // namespace brook
