/*
 * Builds every part of the module over one machine and ties the parts together by reference, so
 * each part reaches the shared state and services only through what it is handed here. The run
 * itself starts from startUp, and the launcher's Continue reaches startSequence through the
 * callback set at the end.
 */
#include "app/Module.h"

#include "app/OperatorInterface.h"
#include "platform/Machine.h"

namespace brook {

// Members are built in the order Module.h declares them, not in the order of this list, so a part
// that uses a neighbour while being built must be declared after it. The platform is built from
// the parameter person_, because the member person is declared after platform.
Module::Module(Machine& machine, OperatorInterface& person_)
    : platform(machine.With(person_))
    , person(person_)
    , settings(platform.registry)
    , registry(platform.registry, settings)
    , password(platform.registry)
    , host(config, choices, platform.programs)
    , fileWaits(platform.clock, platform.files)
    , catalogue(platform.files)
    , approvedStrips(config, choices, platform, catalogue)
    , stripSelection(config, catalogue)
    , launcher(config, choices, platform, person, settings, strings, password, approvedStrips)
    , shutDown(config, platform, fileWaits, registry, host, launcher)
    , lookup(config, catalogue, stripSelection, person)
    , stripSetup(config, choices, record, form, platform, lookup, registry, fileWaits, person)
    , padLocator(record, form, platform.person, settings, fileWaits)
    , sampler(record, form)
    , conversion(config, choices, record, form)
    , cycle(config, choices, record, form, platform, fileWaits, host, padLocator, sampler,
            conversion)
    , reading(config, choices, record, form, stripSetup, cycle, host, fileWaits)
    , chartSaving(config, choices, record, form, platform, catalogue, fileWaits)
    , hostCycle(config, choices, form, platform, fileWaits, reading, shutDown)
    , scannerFiles(config, choices, platform.files, registry, fileWaits)
    , scanner(platform.scanners, person, platform.registry)
    , positionBars(form, settings)
    , brightnessBox(config, choices, form, platform.person, scannerFiles)
    , manualPadLine(config, form, platform, settings, reading)
    , mainWindow(config, choices, record, form, platform, fileWaits, hostCycle, reading, conversion,
                 approvedStrips, person, scanner, chartSaving, shutDown,
                 {positionBars, brightnessBox, manualPadLine})
    , startSequence(config, choices, platform, person, fileWaits, host, settings, registry,
                    scannerFiles, scanner, launcher, shutDown)
    , instanceLock(platform.files.GetPrefix().InstanceLockFile())
    , startUp(config, choices, platform.files, person, settings, registry, launcher, mainWindow,
              instanceLock) {
    // The launcher is built before the start sequence, and the start sequence needs the launcher,
    // so the sequence is handed in afterwards as a callback that calls it only when run.
    launcher.SetStartSequence([this] { startSequence.Run(); });
}

} // namespace brook
