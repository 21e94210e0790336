#pragma once

#include "catalogue/StripSelectionDisplay.h"
#include "platform/Dialogs.h"
#include "session/DevelopmentTimerDisplay.h"

namespace brook {

class Teststrips;
class frmRegister;

// Everything that asks or tells the person at the screen, and the module's modal windows:
// the dialogs every layer may use, the windows the catalogue and session steps open, and the
// windows only the program's own flow opens. The Qt implementation shows real windows; tools
// answer without a person, tests from a script.
class OperatorInterface : public Dialogs,
                          public StripSelectionDisplay,
                          public DevelopmentTimerDisplay {
public:
    // Shows the launcher modally; returns when it has closed. The launcher's model is loaded.
    virtual void ShowLauncher(frmRegister& launcher) = 0;
    // Shows the approved-strips window modally; the window's load runs first.
    virtual void ShowApprovedStrips(Teststrips& window) = 0;
    // Shows the main scan window modally; returns when it has closed.
    virtual void ShowMainWindow() = 0;
};

} // namespace brook
