/*
 * Drives PadLocator::FindPads and CountPads through a module built by TestMachine. Each test
 * paints a synthetic tray with TrayBuilder into Form1's Picture1, then checks the pad tops, the
 * Text5 display cells and the locator's values. SetUp fixes the strip columns, pad focus and
 * target size. Locate then sets the sanitizer code, strip name and pad counts before it calls
 * FindPads, and every expectation depends on those inputs. The cases cover the layout rules chosen
 * by name, counted chains, the white reference, the black-level threshold, the left strip and the
 * legacy switch.
 */
#include "session/PadLocator.h"

#include "colour/ColourChannels.h"
#include "support/TestMachine.h"
#include "support/TrayBuilder.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

using test::TrayBuilder;
using Tops = std::vector<std::optional<std::int16_t>>;

// The channels sum to 300, well below the black levels of 600 and 650 seen in these tests, so
// every band painted in this colour scores as dark.
const std::int32_t kPad = Rgb(120, 60, 120);

class PadLocatorTest : public ::testing::Test {
protected:
    // The expected rows and columns below were worked out from these values. The picture matches
    // the size TrayBuilder draws.
    void SetUp() override {
        machine.Build();
        form().RightStripX = 77;
        form().LeftStripX = 40;
        form().PadFocus = 7;
        form().PadTargetSize = 6;
        form().VScroll1 = {7, 6};
        form().Picture1 = PictureBox(TrayBuilder::kWidth, TrayBuilder::kHeight);
    }
    Form1& form() { return machine.module().form; }
    const LocatorValues& locator() { return machine.module().padLocator.Values(); }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    void Show(const TrayBuilder& tray) { form().Picture1.LoadBitmap(tray.Build()); }
    // Sets every input FindPads reads, then runs it. PadCount is copied from the right-strip
    // count, so a plain call locates the right strip. The sanitizer and the name select the layout
    // rule that is applied after the search.
    void Locate(int sanitizer, const std::string& name, int rightPads, int leftPads = 0) {
        record().gSanitizer = static_cast<std::int16_t>(sanitizer);
        record().gStripName = name;
        form().RightPadCount = static_cast<std::int16_t>(rightPads);
        form().LeftPadCount = static_cast<std::int16_t>(leftPads);
        form().PadCount = form().RightPadCount;
        machine.module().padLocator.FindPads();
    }
    // Inclusive of both ends, so PadTops(1, 6) yields six entries, with nullopt for each pad that
    // has no top.
    Tops PadTops(int first, int last) {
        Tops tops;
        for (int i = first; i <= last; ++i) {
            tops.push_back(form().PadTop[static_cast<std::size_t>(i)]);
        }
        return tops;
    }
    test::TestMachine machine;
};

// The search column 197 is the right strip column 77 plus the offset 120. Pads 5 and 6 come from
// the six-pad layout. The black level 650 is the white figure 750 shown in Text6 less the default
// adjustment of 100, which is stored as BLKADJ.
TEST_F(PadLocatorTest, SixPadStripsOfTheAquachLayoutAreCompletedFromPadFour) {
    Show(TrayBuilder().RightStrip(TrayBuilder::AquachSixPads(), test::PadColours(6, kPad)));
    Locate(1, "Aquachrome Chlorine 6-Way", 6);
    EXPECT_EQ(locator().WhiteEnd, 49) << "the white gap below pad 1";
    EXPECT_EQ(form().ScanX, 197);
    EXPECT_EQ(form().StripXOffset, 120);
    EXPECT_EQ(PadTops(1, 6), (Tops{33, 78, 123, 168, 213, 260}));
    EXPECT_EQ(form().Text5[0], "33");
    EXPECT_EQ(form().Text5[5], "260");
    EXPECT_EQ(form().Text6, " 750");
    EXPECT_EQ(locator().BlackLevel, 650);
    EXPECT_EQ(machine.module().settings.GetSetting("Brook III Module", "Settings", "BLKADJ", ""),
              "100");
}

// Four painted pads yield six chained tops. The steps are 50, 45, 47, 48 and 49 rows, the same
// chain as in CountedChainsAreCheckedOnTheirLastPad.
TEST_F(PadLocatorTest, ScanStripsAreCountedAndChained) {
    Show(TrayBuilder().RightStrip(TrayBuilder::ScanStripFourPads(), test::PadColours(4, kPad)));
    Locate(2, "ScanStrip Bromine 4-Way", 4);
    EXPECT_EQ(PadTops(1, 6), (Tops{26, 76, 121, 168, 216, 265}));
    EXPECT_EQ(form().Text5[0], "26");
}

// Pad 1 is placed 48 rows above the found pad 2: 81 - 48 = 33. PadNo ends at 5, one past the
// fourth pad.
TEST_F(PadLocatorTest, ASanitizerThreeStripGetsPadOneFortyEightAbovePadTwo) {
    Show(TrayBuilder().RightStrip(TrayBuilder::PlainFourPads(), test::PadColours(4, kPad)));
    Locate(3, "Biguanide 4-Way", 4);
    EXPECT_EQ(PadTops(1, 4), (Tops{33, 81, 126, 171}));
    EXPECT_EQ(locator().PadNo, 5);
}

// A plain name falls back to the sanitizer-3 rule, 81 - 48 = 33. A negative top is written to
// Text5 as it stands.
TEST_F(PadLocatorTest, LayoutRulesByNameForBiguanide) {
    const struct {
        const char* name;
        std::optional<std::int16_t> padOne;
        const char* firstCell;
    } cases[] = {
        {"Biguanide Rev", -23, "-23"}, // 81 - 104; the display shows pads 1..4
        {"Blue Biguanide", -23, "-23"},
        {"Plain", 33, "33"},
    };
    for (const auto& c : cases) {
        Show(TrayBuilder().RightStrip(TrayBuilder::PlainFourPads(), test::PadColours(4, kPad)));
        Locate(3, c.name, 4);
        EXPECT_EQ(form().PadTop[1], c.padOne) << c.name;
        EXPECT_EQ(form().Text5[0], c.firstCell) << c.name;
    }
}

// Both pads are derived from pad 3 at 126: pad 2 is 126 - 45 = 81 and pad 1 is 126 - 90 = 36.
TEST_F(PadLocatorTest, PlusStripsTakePadsOneAndTwoFromPadThree) {
    Show(TrayBuilder().RightStrip(TrayBuilder::PlainFourPads(), test::PadColours(4, kPad)));
    Locate(3, "Biguanide Plus", 4);
    EXPECT_EQ(PadTops(1, 4), (Tops{36, 81, 126, 171}));
}

// The single dark band is pad 1, six rows below the painted row (20 becomes 26). The chain then
// adds 50, 45, 47, 48 and 49 rows. When the pad the rule checks falls outside, every top of the
// chain is left empty, not just the last one.
TEST_F(PadLocatorTest, CountedChainsAreCheckedOnTheirLastPad) {
    const struct {
        int sanitizer;
        const char* name;
        int firstPadRow;
        Tops tops;
    } cases[] = {
        {3, "Biguanide 5-Way", 20, {26, 76, 121, 168, 216, 265}},
        {1, "ScanStrip", 20, {26, 76, 121, 168, 216, 265}},
        {3, "Biguanide 5-Way", 80, {86, 136, 181, 228, 276, 325}}, // pad 5 at 276 is inside
        {1, "ScanStrip", 80, {{}, {}, {}, {}, {}, {}}},            // pad 6 at 325 is not
    };
    for (const auto& c : cases) {
        TrayBuilder tray;
        // A column of white 300 rows tall starting at row 7, with one 24-row pad band inside it.
        tray.Fill(192, 7, 23, 300, TrayBuilder::kStripWhite).Fill(192, c.firstPadRow, 23, 24, kPad);
        Show(tray);
        Locate(c.sanitizer, c.name, 4);
        EXPECT_EQ(PadTops(1, 6), c.tops) << c.name << " from row " << c.firstPadRow;
    }
}

// Two-row bands every 31 rows from row 10 make ten bands, but only six tops are recorded, each six
// rows below its band (10 becomes 16). An all-white tray returns false.
TEST_F(PadLocatorTest, CountPadsRecordsSixPadsAtMost) {
    TrayBuilder tray;
    for (int row = 10; row < 320; row += 31) {
        tray.Fill(192, row, 23, 2, kPad);
    }
    Show(tray);
    // CountPads is called on its own, so ScanX is set by hand to the column FindPads would derive,
    // 77 + 120.
    form().ScanX = 197;
    EXPECT_TRUE(machine.module().padLocator.CountPads());
    EXPECT_EQ(PadTops(1, 7), (Tops{16, 47, 78, 109, 140, 171, {}}));
    Show(TrayBuilder().Fill(0, 0, TrayBuilder::kWidth, TrayBuilder::kHeight,
                            TrayBuilder::kStripWhite));
    form().PadTop.fill(std::nullopt);
    EXPECT_FALSE(machine.module().padLocator.CountPads());
}

// Sanitizer 1 with a name that matches no layout leaves pad 1 unset, and its Text5 cell is blank
// while pad 2 still shows.
TEST_F(PadLocatorTest, WithoutAKnownLayoutSanitizerOneFindsNoFirstPad) {
    Show(TrayBuilder().RightStrip(TrayBuilder::PlainFourPads(), test::PadColours(4, kPad)));
    Locate(1, "Generic Chlorine", 4);
    EXPECT_FALSE(form().PadTop[1]);
    EXPECT_EQ(form().Text5[0], "");
    EXPECT_EQ(form().Text5[1], "81");
}

// No band is found, yet pad 1 is still placed 48 rows above pad 2, giving 0 - 48 = -48.
TEST_F(PadLocatorTest, NoDarkBandForSanitizerThreeShowsMinusFortyEight) {
    Show(TrayBuilder().RightStrip({}, {}).Fill(192, 20, 23, 200, TrayBuilder::kStripWhite));
    Locate(3, "Biguanide 4-Way", 4);
    EXPECT_EQ(form().PadTop[1], -48);
    EXPECT_EQ(form().Text5[0], "-48");
}

// The right pad count is 2. The first two cells show pads 1 and 2, cells three and four are blank,
// and PadNo still reaches 5.
TEST_F(PadLocatorTest, RevStripsShowFourPadTops) {
    Show(TrayBuilder().RightStrip(TrayBuilder::PlainFourPads(), test::PadColours(4, kPad)));
    Locate(3, "Rev Biguanide", 2);
    EXPECT_EQ(locator().PadNo, 5);
    EXPECT_EQ(form().Text5[0], "-23");
    EXPECT_EQ(form().Text5[1], "81");
    EXPECT_EQ(form().Text5[2], "");
    EXPECT_EQ(form().Text5[3], "");
}

// With WhiteScan on, the first seven tops are fixed values rather than found bands: 22, then one
// step of 48 and steps of 35.
TEST_F(PadLocatorTest, WhiteScanStartsFromSevenFixedPads) {
    Show(TrayBuilder().RightStrip(TrayBuilder::PlainFourPads(), test::PadColours(4, kPad)));
    form().WhiteScan = true;
    Locate(3, "Biguanide 4-Way", 4);
    EXPECT_EQ(PadTops(1, 7), (Tops{22, 70, 105, 140, 175, 210, 245}));
}

// Everything above row 150 is frame, so the first white run begins at 150 and completes on its
// sixth row, 155. The pad is reported relative to the first scored row, 157, not the painted row
// 156.
TEST_F(PadLocatorTest, AWhiteStretchFromRow150EndsTheSearchAt155) {
    TrayBuilder tray;
    tray.Fill(0, 0, TrayBuilder::kWidth, 150, TrayBuilder::kFrame)
        .Fill(192, 150, 23, 6, TrayBuilder::kStripWhite)
        .Fill(192, 156, 23, 24, kPad)
        .Fill(192, 180, 23, 60, TrayBuilder::kStripWhite);
    Show(tray);
    Locate(3, "Biguanide 4-Way", 2);
    EXPECT_EQ(locator().WhiteEnd, 155);
    EXPECT_EQ(form().PadTop[2], 157 + 13) << "scoring starts two rows below the white";
}

TEST_F(PadLocatorTest, APixelAtTheBlackLevelIsDarkAndOneAboveIsNot) {
    // White of mean 700 and the default adjustment of 100: the black level is 600.
    for (auto [level, found] : {std::pair{600, true}, std::pair{601, false}}) {
        TrayBuilder tray;
        // The level is split over three channels with the remainder on blue, so the pad's channel
        // sum is exactly the level. At 600 the pad is found and at 601 it is not, which makes the
        // threshold inclusive.
        int third = level / 3;
        std::int32_t pad = Rgb(third, third, level - 2 * third);
        tray.Fill(0, 20, TrayBuilder::kWidth, 280, Rgb(234, 233, 233)).Fill(192, 60, 23, 24, pad);
        Show(tray);
        Locate(3, "Biguanide 4-Way", 2);
        EXPECT_EQ(locator().BlackLevel, 600);
        EXPECT_EQ(form().PadTop[2].has_value(), found) << level;
    }
}

// A uniform grey tray has no bright run, so FindPads shows the tray message, sets gTrayOut and
// leaves the display empty. ScriptDone confirms that the message appeared.
TEST_F(PadLocatorTest, WithoutWhiteTheTrayMessageShowsAndNothingIsFound) {
    Show(TrayBuilder().Fill(0, 0, TrayBuilder::kWidth, TrayBuilder::kHeight, Rgb(100, 100, 100)));
    machine.person.ExpectMessage("Make sure the scanner tray is pushed in all the way!");
    Locate(1, "Aquachrome Chlorine 6-Way", 6);
    EXPECT_TRUE(record().gTrayOut);
    EXPECT_EQ(form().Text5[0], "");
    EXPECT_TRUE(machine.person.ScriptDone());
}

// The first call locates the right strip. The second, at phase 3 with a pad count of 1, searches
// column 40 with no offset. The left band is stored as pad 5, 13 rows below its painted row, and
// pads 1 to 4 keep their right-strip tops.
TEST_F(PadLocatorTest, TheLeftStripIsSearchedInItsOwnColumnAndKeepsTheRightTops) {
    Show(TrayBuilder()
             .RightStrip(TrayBuilder::PlainFourPads(), test::PadColours(4, kPad))
             .LeftStrip({20, 100}, {kPad, kPad}));
    Locate(3, "Biguanide 4-Way", 4, 1);
    record().gStripPhase = 3;
    form().PadCount = 1;
    machine.module().padLocator.FindPads();
    EXPECT_EQ(form().ScanX, 40);
    EXPECT_EQ(form().StripXOffset, 0);
    EXPECT_EQ(PadTops(1, 5), (Tops{33, 81, 126, 171, 113})) << "the band at 100 becomes pad 5";
}

// The stored PadLine 44.6 becomes row 45. The line is drawn there in kMarkLine before the search
// begins.
TEST_F(PadLocatorTest, TheLegacySwitchOffDrawsThePadLineAndStartsThereInstead) {
    machine.module().settings.SaveSetting("Brook III Module", "Settings", "LegacyPadFind", "False");
    machine.module().settings.SaveSetting("Brook III Module", "Settings", "PadLine", "44.6");
    Show(TrayBuilder().RightStrip(TrayBuilder::PlainFourPads(), test::PadColours(4, kPad)));
    Locate(3, "Biguanide 4-Way", 4);
    EXPECT_EQ(form().Picture1.Point(20, 45), PadLocator::kMarkLine);
    EXPECT_EQ(locator().WhiteEnd, 51) << "the search starts on the line at row 45";
}

} // namespace
} // namespace brook
