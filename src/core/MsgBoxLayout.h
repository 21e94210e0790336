#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brook {

// Where the module's own message box puts its parts, in twips: the message (wrapped when it
// would be wider than 3/4 of the screen), the rows of buttons (each row centred, a new row
// where the row limit is passed), the "Don't ask me again" box, and which button has the
// focus. Text is measured by the caller, in the window's font.
struct MsgBoxLayout {
    struct Box {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    struct Measure {
        std::function<int(std::string_view)> width;              // one line's width
        std::function<int(std::string_view)> height;             // the unwrapped text's height
        std::function<int(std::string_view, int)> wrappedHeight; // wrapped at that width
    };

    static constexpr std::string_view kDontAsk = "Don't ask me again";
    static constexpr int kLabelTop = 240;
    static constexpr int kButtonHeight = 375;
    static constexpr int kCheckBoxHeight = 255;
    static constexpr int kMinimumWidth = 3330;

    // The captions of a button row by its number (1 Ok|Cancel ... 5 Retry|Cancel, else Ok).
    static std::vector<std::string> ButtonCaptions(std::int32_t buttons);
    // A default button beyond the row becomes the last, 0 or less the first.
    static std::int32_t ClampDefault(std::int32_t defaultBtn, std::size_t buttonCount);
    static MsgBoxLayout For(std::string_view prompt, std::int32_t buttons, bool icon,
                            bool showDontAsk, int screenWidth, const Measure& measure);

    int windowWidth = 0;
    int windowHeight = 0;
    Box label;
    bool wraps = false;
    std::vector<std::string> captions;
    std::vector<Box> buttons;
    Box checkBox;
};

} // namespace brook
