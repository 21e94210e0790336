#pragma once

#include "platform/Screen.h"

namespace brook {

// The primary screen's size as Qt reports it, in twips at the screen's logical resolution.
class QtScreen : public Screen {
public:
    int WidthTwips() override;
    int HeightTwips() override;
};

} // namespace brook
