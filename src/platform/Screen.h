#pragma once

namespace brook {

// The screen the module's windows appear on, in twips (1/1440 inch).
class Screen {
public:
    virtual ~Screen() = default;
    virtual int WidthTwips() = 0;
    virtual int HeightTwips() = 0;
};

} // namespace brook
