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
    , helpers(platform.clock, platform.files)
    , catalogue(platform.files)
    , approvedStrips(state, platform, records, catalogue)
    , stripSelection(state, records, catalogue)
    , launcher(state, platform, person, settings, strings, password, approvedStrips)
    , shutDown(state, platform, helpers, registry, host, launcher)
    , lookup(state, records, catalogue, stripSelection, person)
    , stripSetup(state, form, records, platform, lookup, registry, helpers, person)
    , padLocator(state, form, platform.person, settings, helpers)
    , sampler(state, form)
    , conversion(state, form)
    , cycle(state, form, platform, helpers, host, padLocator, sampler, conversion)
    , reading(state, form, stripSetup, cycle, host, helpers)
    , chartSaving(state, form, platform, records, catalogue, helpers)
    , hostCycle(state, form, platform, helpers, reading, shutDown)
    , scannerFiles(state, platform.files, registry, helpers)
    , scanner(platform.scanners, person, platform.registry)
    , mainWindow(state, form, platform, settings, helpers, hostCycle, reading, conversion,
                 approvedStrips, person, scanner, scannerFiles, chartSaving, shutDown)
    , startSequence(state, platform, person, helpers, host, settings, registry, scannerFiles,
                    scanner, launcher, shutDown)
    , instanceLock(platform.files.GetPrefix().InstanceLockFile())
    , startUp(state, platform.files, person, settings, registry, launcher, mainWindow,
              instanceLock) {
    launcher.SetStartSequence([this] { startSequence.Run(); });
}

} // namespace brook
