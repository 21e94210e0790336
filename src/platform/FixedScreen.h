#pragma once

#include "platform/Screen.h"

namespace brook {

// A screen of a given size, for runs without a display and for tests.
class FixedScreen : public Screen {
public:
    // 1024 x 768 pixels at 96 dpi, the screen the window layouts were designed on.
    static constexpr int kStandardWidthTwips = 15360;
    static constexpr int kStandardHeightTwips = 11520;
    static FixedScreen Standard() { return {kStandardWidthTwips, kStandardHeightTwips}; }

    FixedScreen(int widthTwips, int heightTwips)
        : width_(widthTwips)
        , height_(heightTwips) {}
    int WidthTwips() override { return width_; }
    int HeightTwips() override { return height_; }

private:
    int width_;
    int height_;
};

} // namespace brook
