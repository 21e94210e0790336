#include "app/Module.h"

#include "platform/Platform.h"

namespace brook {

Module::Module(Platform& platform_)
    : platform(platform_)
    , settings(platform.registry)
    , registry(platform.registry, settings)
    , password(platform.registry)
    , host(state, platform.programs)
    , launcher(state, platform, settings, strings, password)
    , shutDown(platform, registry, host, launcher)
    , instanceLock(platform.files.GetPrefix().InstanceLockFile())
    , startUp(state, platform, settings, registry, launcher, instanceLock) {}

} // namespace brook
