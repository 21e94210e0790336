/*
 * Lays out the message box in one pass from text sizes the caller measures. The label comes first,
 * because its width sets the window's starting width and its height sets the first button row's
 * top. The buttons then flow into rows under a limit picked from the window's width. The window
 * widens to the widest row and the check box, and only then are the rows centred, since centring
 * needs the final width. The height follows from the lowest part placed.
 */
#include "core/MsgBoxLayout.h"

#include <algorithm>
#include <cmath>

namespace brook {
namespace {

constexpr int kGap = 120;
constexpr int kIconLabelLeft = 780;
constexpr int kPlainLabelLeft = 180;
constexpr int kIconButtonTop = 900;
constexpr int kBottomMargin = 630;
constexpr int kCheckBoxMark = 360; // the box itself and the gap before its caption

// Splits at each '|' and keeps empty pieces. On the last piece find gives npos, and substr with a
// count past the end takes the rest, so a row without a bar gives one caption.
std::vector<std::string> Split(std::string_view row) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = row.find('|', start);
        parts.emplace_back(row.substr(start, bar - start));
        if (bar == std::string_view::npos) {
            return parts;
        }
        start = bar + 1;
    }
}

} // namespace

std::vector<std::string> MsgBoxLayout::ButtonCaptions(std::int32_t buttons) {
    switch (buttons) {
    case 1:
        return Split("Ok|Cancel");
    case 2:
        return Split("Abort|Retry|Ignore");
    case 3:
        return Split("Yes|No|Cancel");
    case 4:
        return Split("Yes|No");
    case 5:
        return Split("Retry|Cancel");
    default:
        return Split("Ok");
    }
}

// For example 5 with two buttons gives 2, and 0 or -1 gives 1.
std::int32_t MsgBoxLayout::ClampDefault(std::int32_t defaultBtn, std::size_t buttonCount) {
    auto count = static_cast<std::int32_t>(buttonCount);
    if (defaultBtn > count) {
        return count;
    }
    return defaultBtn <= 0 ? 1 : defaultBtn;
}

MsgBoxLayout MsgBoxLayout::For(std::string_view prompt, std::int32_t buttonRow, bool icon,
                               bool showDontAsk, int screenWidth, const Measure& measure) {
    MsgBoxLayout layout;
    Box& label = layout.label;
    label.left = icon ? kIconLabelLeft : kPlainLabelLeft;
    label.top = kLabelTop;
    label.width = measure.width(prompt);
    label.height = measure.height(prompt);
    layout.windowWidth = std::max(label.left + label.width + 240, kMinimumWidth);
    // On a 15360-twip screen the limit is 11520, so a plain label 12000 wide (180 + 12000 + 240 =
    // 12420) is wrapped at 11520 - 300 = 11220, and the window takes the full screen width.
    if (label.left + label.width + 240 > screenWidth * 3 / 4) {
        layout.wraps = true;
        label.width = screenWidth * 3 / 4 - (label.left + kGap);
        label.height = measure.wrappedHeight(prompt, label.width);
        layout.windowWidth = screenWidth;
    }

    layout.captions = ButtonCaptions(buttonRow);
    int firstTop = static_cast<int>(std::lround(2.0 * label.top + label.height));
    if (icon && firstTop < kIconButtonTop) {
        firstTop = kIconButtonTop;
    }
    int rowLimit = layout.windowWidth < screenWidth / 4   ? screenWidth / 4
                   : layout.windowWidth < screenWidth / 2 ? screenWidth / 2
                                                          : screenWidth * 3 / 4;
    std::vector<std::vector<std::size_t>> rows(1);
    for (std::size_t i = 0; i < layout.captions.size(); ++i) {
        Box button{kGap, firstTop, measure.width("WW" + layout.captions[i]), kButtonHeight};
        if (i > 0) {
            const Box& previous = layout.buttons.back();
            button.left = previous.left + previous.width + kGap;
            button.top = previous.top;
            // A button whose right edge plus the gap would pass the limit starts a new row at the
            // first button's left, one button height and gap lower.
            if (button.left + button.width + kGap > rowLimit) {
                button.left = layout.buttons.front().left;
                button.top = previous.top + previous.height + kGap;
                rows.emplace_back();
            }
        }
        layout.buttons.push_back(button);
        rows.back().push_back(i);
    }
    auto rowWidth = [&](const std::vector<std::size_t>& row) {
        int width = 0;
        for (std::size_t i : row) {
            width += layout.buttons[i].width + kGap;
        }
        return width;
    };
    for (const auto& row : rows) {
        layout.windowWidth = std::max(layout.windowWidth, rowWidth(row) + kGap);
    }
    // The check box and its caption, as wide as they need under the centred buttons.
    int checkBoxWidth = measure.width(kDontAsk) + kCheckBoxMark;
    if (showDontAsk) {
        layout.windowWidth = std::max(layout.windowWidth, checkBoxWidth + 2 * kGap);
    }
    for (const auto& row : rows) {
        // Two 900-wide buttons in a 3330 window span 1920, so the first starts at (3330 - 1920) /
        // 2 - 30 = 675 and the second at 675 + 1020 = 1695.
        int left = (layout.windowWidth - (rowWidth(row) - kGap)) / 2 - 30;
        for (std::size_t i : row) {
            layout.buttons[i].left = left;
            left += layout.buttons[i].width + kGap;
        }
    }

    const Box& last = layout.buttons.back();
    if (showDontAsk) {
        layout.checkBox = {layout.buttons.front().left, last.top + last.height + kGap,
                           checkBoxWidth, kCheckBoxHeight};
        layout.windowHeight = layout.checkBox.top + layout.checkBox.height + kBottomMargin;
    } else {
        layout.windowHeight = last.top + last.height + kBottomMargin;
    }
    return layout;
}

} // namespace brook
