#include "app/Module.h"

#include "app/OperatorInterface.h"
#include "platform/Machine.h"

namespace brook {

Module::Module(Machine& machine, OperatorInterface& person_)
    : platform(machine.With(person_))
    , person(person_)
    , settings(platform.registry)
    , registry(platform.registry, settings)
    , password(platform.registry)
    , host(state, platform.programs)
    , fileWaits(platform.clock, platform.files)
    , catalogue(platform.files)
    , approvedStrips(state, platform, records, catalogue)
    , stripSelection(state, records, catalogue)
    , launcher(state, platform, person, settings, strings, password, approvedStrips)
    , shutDown(state, platform, fileWaits, registry, host, launcher)
    , lookup(state, records, catalogue, stripSelection, person)
    , stripSetup(state, form, records, platform, lookup, registry, fileWaits, person)
    , padLocator(state, form, platform.person, settings, fileWaits)
    , sampler(state, form)
    , conversion(state, form)
    , cycle(state, form, platform, fileWaits, host, padLocator, sampler, conversion)
    , reading(state, form, stripSetup, cycle, host, fileWaits)
    , chartSaving(state, form, platform, records, catalogue, fileWaits)
    , hostCycle(state, form, platform, fileWaits, reading, shutDown)
    , scannerFiles(state, platform.files, registry, fileWaits)
    , scanner(platform.scanners, person, platform.registry)
    , mainWindow(state, form, platform, settings, fileWaits, hostCycle, reading, conversion,
                 approvedStrips, person, scanner, scannerFiles, chartSaving, shutDown)
    , startSequence(state, platform, person, fileWaits, host, settings, registry, scannerFiles,
                    scanner, launcher, shutDown)
    , instanceLock(platform.files.GetPrefix().InstanceLockFile())
    , startUp(state, platform.files, person, settings, registry, launcher, mainWindow,
              instanceLock) {
    launcher.SetStartSequence([this] { startSequence.Run(); });
}

} // namespace brook
