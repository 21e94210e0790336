/*
 * Runs the start sequence's scanner check and the CLOSE restore against the scanner sources, the
 * choice display and the machine registry. ScannerCheck lists the devices, loads the stored
 * default's name, lets the operator pick, remembers the first listed device, writes the selection
 * back as the default and probes it, keeping the probe's problem for LastProblem.
 * RestoreFirstSource relies on first_, which only a check that listed at least one device fills.
 */
#include "scanner/ScannerSession.h"

#include "platform/Registry.h"
#include "scanner/ScannerChoiceDisplay.h"
#include "settings/SettingKeys.h"

namespace brook {

ScannerSession::ScannerSession(ScannerSources& sources, ScannerChoiceDisplay& display,
                               Registry& registry)
    : sources_(sources)
    , display_(display)
    , registry_(registry) {}

std::string ScannerSession::ChoiceLine(const ScannerDevice& device) {
    return device.vendor + " " + device.model + " (" + device.name + ")";
}

void ScannerSession::MakeDefault(const ScannerDevice& device) {
    // The key is created before the value is set, so the value has a key to go under on a machine
    // without one.
    registry_.CreateKey(RegistryRoot::LocalMachine, keys::kProductKey);
    registry_.SetValue(RegistryRoot::LocalMachine, keys::kProductKey, kDefaultDeviceValue,
                       RegistryValue::String(device.name));
}

int ScannerSession::ScannerCheck() {
    auto devices = sources_.ListDevices();
    // No answer and an empty list are told apart only in problem_; both return 1 and leave
    // selected_ and first_ as they were.
    if (!devices) {
        problem_ = {ScannerProblem::Kind::NoScannerSystem,
                    "The scanner system cannot be started or does not answer."};
        return 1;
    }
    if (devices->empty()) {
        problem_ = {ScannerProblem::Kind::NoDevice,
                    "No scanner was found: none is connected, switched on and set up."};
        return 1;
    }
    // The default before the choice: a cancelled first check keeps it.
    auto stored =
        registry_.Query(RegistryRoot::LocalMachine, keys::kProductKey, kDefaultDeviceValue);
    // An absent or non-string value leaves default_ unchanged.
    if (stored && stored->IsString()) {
        default_.name = stored->Text();
    }
    std::vector<std::string> lines;
    for (const auto& device : *devices) {
        lines.push_back(ChoiceLine(device));
    }
    // An index past the list counts as no choice: with three devices, 3 falls through to the
    // cancel branch.
    if (auto chosen = display_.ChooseScanner(lines); chosen && *chosen < devices->size()) {
        selected_ = (*devices)[*chosen];
    } else if (selected_.name.empty()) {
        // Cancel keeps the earlier choice: the one stored by an earlier run, if any.
        selected_ = default_;
    }
    // Refreshed on every check that lists devices, even when the operator cancels.
    first_ = devices->front();
    if (!selected_.name.empty()) {
        MakeDefault(selected_);
    }
    problem_ = sources_.Probe(selected_.name);
    return problem_.ok() ? 0 : 1;
}

int ScannerSession::RestoreFirstSource() {
    if (first_.name.empty()) {
        return 1;
    }
    MakeDefault(first_);
    // The probe's result is not looked at: the restore returns 0 once a first scanner is known.
    sources_.Probe(first_.name);
    return 0;
}

} // namespace brook
