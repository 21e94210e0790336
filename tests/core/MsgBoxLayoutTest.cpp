/*
 * Checks MsgBoxLayout::For, which places a message box's label, buttons and check box in twips. It
 * works from the prompt, a button-set number, whether there is an icon and a check box, and the
 * screen width, using the measuring functions it is given.
 */
#include "core/MsgBoxLayout.h"

#include <gtest/gtest.h>

namespace brook {
namespace {

// 100 twips a character, 240 a line; a wrapped text takes as many lines as its width needs.
const MsgBoxLayout::Measure kMeasure{
    [](std::string_view text) { return static_cast<int>(text.size()) * 100; },
    [](std::string_view) { return 240; },
    [](std::string_view text, int width) {
        // At least one character a line, so narrow widths never divide by zero; the line count
        // rounds up.
        int perLine = std::max(1, width / 100);
        return 240 * ((static_cast<int>(text.size()) + perLine - 1) / perLine);
    }};
// At 15 twips a pixel.
constexpr int kScreen = 15360; // 1024 pixels at 96 dpi

// The 18 characters measure 1800. The Ok button's top is 720 and its left is (3330 - 400) / 2 - 30
// = 1435.
TEST(MsgBoxLayout, AShortMessageKeepsTheMinimumWidthAndCentresItsButton) {
    auto layout = MsgBoxLayout::For("Incorrect Password", 0, false, false, kScreen, kMeasure);
    EXPECT_EQ(layout.label.left, 180);
    EXPECT_EQ(layout.label.width, 1800);
    EXPECT_EQ(layout.windowWidth, 3330);
    EXPECT_FALSE(layout.wraps);
    ASSERT_EQ(layout.captions, std::vector<std::string>{"Ok"});
    const auto& ok = layout.buttons[0];
    EXPECT_EQ(ok.width, 400) << "the width of \"WW\" and the caption";
    EXPECT_EQ(ok.top, 2 * 240 + 240);
    EXPECT_EQ(ok.left, (3330 - 400) / 2 - 30);
    EXPECT_EQ(layout.windowHeight, ok.top + 375 + 630);
}

TEST(MsgBoxLayout, AMessageWiderThanThreeQuartersOfTheScreenWrapsAndTakesItsWidth) {
    std::string prompt(200, 'x');
    auto layout = MsgBoxLayout::For(prompt, 4, true, true, kScreen, kMeasure);
    EXPECT_TRUE(layout.wraps);
    EXPECT_EQ(layout.label.left, 780);
    // The 200 characters measure 20000, past 11520, three quarters of the screen. So the label is
    // cut to 11520 less its left of 780 and a further 120, giving 10620, which holds 106
    // characters a line.
    EXPECT_EQ(layout.label.width, kScreen * 3 / 4 - (780 + 120));
    EXPECT_EQ(layout.label.height, 240 * 2) << "106 characters a line";
    EXPECT_EQ(layout.windowWidth, kScreen);
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.buttons[0].top, layout.buttons[1].top) << "one row";
    EXPECT_EQ(layout.buttons[1].left, layout.buttons[0].left + layout.buttons[0].width + 120);
    EXPECT_EQ(layout.checkBox.top, layout.buttons[0].top + 375 + 120);
    EXPECT_EQ(layout.checkBox.width, 1800 + 360) << "its caption is never cut off";
    EXPECT_EQ(layout.windowHeight, layout.checkBox.top + 255 + 630);
}

TEST(MsgBoxLayout, AnIconRaisesTheButtonsAndARowPastItsLimitBreaks) {
    // A screen hardly wider than the window: the row limit is 3/4 of it, 2550, and the third
    // button would end at 2680.
    auto layout = MsgBoxLayout::For("Hi", 2, true, false, 3400, kMeasure);
    // With an icon the buttons start at 900, not the 720 that a one-line message without one gets.
    EXPECT_EQ(layout.buttons[0].top, 900);
    ASSERT_EQ(layout.buttons.size(), 3u);
    EXPECT_EQ(layout.buttons[1].top, 900);
    EXPECT_EQ(layout.buttons[2].top, 900 + 375 + 120) << "Ignore starts a new row";
    EXPECT_EQ(layout.buttons[2].left, (3330 - 800) / 2 - 30) << "centred on its own";
}

// ClampDefault keeps the default button between 1 and the number of buttons.
TEST(MsgBoxLayout, TheDefaultButtonIsClampedToTheRow) {
    EXPECT_EQ(MsgBoxLayout::ClampDefault(0, 2), 1);
    EXPECT_EQ(MsgBoxLayout::ClampDefault(9, 2), 2);
    EXPECT_EQ(MsgBoxLayout::ClampDefault(2, 3), 2);
    EXPECT_EQ(MsgBoxLayout::ButtonCaptions(3), (std::vector<std::string>{"Yes", "No", "Cancel"}));
    EXPECT_EQ(MsgBoxLayout::ButtonCaptions(0), std::vector<std::string>{"Ok"});
}

} // namespace
} // namespace brook
