#pragma once

#include "platform/Screen.h"

namespace brook {

// A screen of a given size, for runs without a display and for tests.
class FixedScreen : public Screen {
public:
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
