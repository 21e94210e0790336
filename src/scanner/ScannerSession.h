#pragma once

#include "platform/ScannerSources.h"

#include <string>
#include <string_view>

namespace brook {

class Registry;
class ScannerChoiceDisplay;

// The scanner check of the start sequence and the restoring of the first scanner at CLOSE, on
// the machine's scanner system. The default scanner is the machine registry value
// "ScannerDevice" under Software\BrookIII. The scanners found stay known between the check
// and the restore. Results are 0 for success and 1 for failure.
class ScannerSession {
public:
    static constexpr std::string_view kDefaultDeviceValue = "ScannerDevice";

    ScannerSession(ScannerSources& sources, ScannerChoiceDisplay& display, Registry& registry);

    // Lists the scanners (none, or no scanner system: 1 without asking), lets the operator
    // choose one (cancel keeps the earlier choice, this run's or the stored one; the stored
    // default is never replaced by no choice), remembers the first listed, makes the chosen
    // one the default and opens it (1 when it cannot be opened).
    int ScannerCheck();
    // Makes the first scanner of the last check the default again and opens it; 1 when no
    // check found one.
    int RestoreFirstSource();
    // Why the last check failed, for the operator and support; no problem after a success.
    const ScannerProblem& LastProblem() const { return problem_; }

    const ScannerDevice& Selected() const { return selected_; }
    const ScannerDevice& First() const { return first_; }

    // "vendor model (device name)", the line the operator chooses from.
    static std::string ChoiceLine(const ScannerDevice& device);

private:
    void MakeDefault(const ScannerDevice& device);

    ScannerSources& sources_;
    ScannerChoiceDisplay& display_;
    Registry& registry_;
    ScannerDevice default_;
    ScannerDevice selected_;
    ScannerDevice first_;
    ScannerProblem problem_;
};

} // namespace brook
