#pragma once

namespace brook {

class Teststrips;

// Shows the approved-strips window (the launcher's and the main window's "Strips").
class ApprovedStripsDisplay {
public:
    virtual ~ApprovedStripsDisplay() = default;
    // Shows the window modally; the window's load runs first.
    virtual void ShowApprovedStrips(Teststrips& window) = 0;
};

} // namespace brook
