#include "app/Module.h"

#include "platform/Platform.h"

namespace brook {

Module::Module(Platform& platform_)
    : platform(platform_)
    , settings(platform.registry)
    , registry(platform.registry, settings)
    , password(platform.registry)
    , host(state, platform.programs)
    , helpers(platform.clock, platform.files)
    , catalogue(platform.files)
    , approvedStrips(state, platform, catalogue)
    , stripSelection(state, catalogue)
    , launcher(state, platform, settings, strings, password, approvedStrips)
    , shutDown(platform, registry, host, launcher)
    , lookup(state, platform, catalogue, stripSelection, helpers, shutDown)
    , stripSetup(state, form, platform, lookup, registry, helpers)
    , padLocator(state, form, platform, settings, helpers)
    , sampler(state, form)
    , conversion(state, form)
    , cycle(state, form, platform, helpers, host, padLocator, sampler, conversion)
    , instanceLock(platform.files.GetPrefix().InstanceLockFile())
    , startUp(state, platform, settings, registry, launcher, instanceLock) {}

} // namespace brook
