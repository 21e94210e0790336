#include "platform/Machine.h"

namespace brook {

Machine::Machine(const Prefix& prefix, Registry::Mode registryMode, MachineParts parts)
    : files(prefix)
    , registry(prefix.SystemRegistryFile(), prefix.UserRegistryFile(), registryMode)
    , parts_(parts) {}

Platform Machine::With(Dialogs& person) {
    return Platform{parts_.clock ? *parts_.clock : virtualClock_,
                    files,
                    registry,
                    parts_.programs ? *parts_.programs : detachedStarter_,
                    person,
                    parts_.screen ? *parts_.screen : standardScreen_,
                    parts_.scanners ? *parts_.scanners : saneScanners_,
                    parts_.exit ? *parts_.exit : processExit_};
}

} // namespace brook
