#pragma once

namespace brook {

class Form5;

// Shows the Strip Selection window for the left-channel lookup.
class StripSelectionDisplay {
public:
    virtual ~StripSelectionDisplay() = default;
    // Shows the window modally; the model is loaded already.
    virtual void ShowStripSelection(Form5& window) = 0;
};

} // namespace brook
