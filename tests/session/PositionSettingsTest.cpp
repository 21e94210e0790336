/*
 * Checks LoadPositionSettings, which copies stored positions onto the form's scroll bars, stores
 * the values back (defaults included) and reports an unsupported DPI to the person. Each test
 * builds a fresh module, seeds the settings store and then calls the loader.
 */
#include "session/PositionSettings.h"

#include "support/TestMachine.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// Reads a key back from the store; <missing> marks a key that was never written.
std::string Stored(test::TestMachine& machine, const char* key) {
    return machine.module().settings.GetSetting("Brook III Module", "Settings", key, "<missing>");
}

// At 120 DPI the stored LR and BLKADJ are taken, UD2 rounds to 6, the unset keys fall back to 7
// and 40, and the picture height becomes 407.
TEST(PositionSettings, StoredPositionsGoOnTheScrollBarsAndAreStoredAgain) {
    test::TestMachine machine;
    Module& module = machine.Build();
    module.settings.SaveSetting("Brook III Module", "Settings", "LR", "150");
    module.settings.SaveSetting("Brook III Module", "Settings", "UD2", "6.5");
    module.settings.SaveSetting("Brook III Module", "Settings", "BLKADJ", "120");
    module.config.gDPI = 120;
    LoadPositionSettings(module.form, module.config.gDPI, module.settings, machine.person);
    EXPECT_EQ(module.form.RightStripX, 150);
    EXPECT_EQ(module.form.HScroll1[0], 150);
    EXPECT_EQ(module.form.PadTargetSize, 6) << "6.5 rounds to even";
    EXPECT_EQ(module.form.VScroll1, (std::array<std::int16_t, 2>{7, 6}));
    EXPECT_EQ(module.form.LeftStripX, 40);
    EXPECT_EQ(module.form.BlackAdjustment(), "120");
    EXPECT_EQ(Stored(machine, "LR"), "150");
    EXPECT_EQ(Stored(machine, "LR3"), "40") << "defaults are stored as the bars take them";
    EXPECT_EQ(module.form.Picture1.Height(), 407);
}

// At 144 DPI only the message is expected, and the bars stay at their minimums: 0 for the right
// strip and 5 for pad focus.
TEST(PositionSettings, AnotherResolutionIsReportedAndLeavesTheBarsAtTheirMinimums) {
    test::TestMachine machine;
    Module& module = machine.Build();
    module.config.gDPI = 144;
    machine.person.ExpectMessage("Wrong Screen Font Setting - S/B either 96 or 120 DPI");
    LoadPositionSettings(module.form, module.config.gDPI, module.settings, machine.person);
    EXPECT_EQ(module.form.RightStripX, 0);
    EXPECT_EQ(module.form.PadFocus, 5) << "the pad-focus bar starts at 5";
    EXPECT_TRUE(machine.person.ScriptDone());
}

} // namespace
} // namespace brook
