#pragma once

#include "catalogue/ApprovedStripsDisplay.h"
#include "catalogue/StripSelectionDisplay.h"
#include "platform/Dialogs.h"
#include "scanner/ScannerChoiceDisplay.h"
#include "session/DevelopmentTimerDisplay.h"

namespace brook {

class ScanWindow;
class frmRegister;

// Everything that asks or tells the person at the screen, and the module's modal windows:
// the dialogs every layer may use, the windows the catalogue and session steps open, and the
// windows only the program's own flow opens. The Qt implementation shows real windows; tools
// answer without a person, tests from a script.
class OperatorInterface : public Dialogs,
                          public StripSelectionDisplay,
                          public ApprovedStripsDisplay,
                          public ScannerChoiceDisplay,
                          public DevelopmentTimerDisplay {
public:
    // Shows the launcher modally; returns when it has closed. The launcher's model is loaded.
    virtual void ShowLauncher(frmRegister& launcher) = 0;
    // Opens the main scan window: its load runs first (in automatic mode the test cycle runs
    // inside it, the window hidden); returns when the window has closed.
    virtual void ShowMainWindow(ScanWindow& window) = 0;
};

} // namespace brook
