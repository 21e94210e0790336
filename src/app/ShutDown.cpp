#include "app/ShutDown.h"

#include "app/HostProgram.h"
#include "app/frmRegister.h"
#include "platform/Platform.h"
#include "settings/RegistryOperations.h"

#include <cstdlib>

namespace brook {

ShutDown::ShutDown(Platform& platform, RegistryOperations& registry, HostProgram& host,
                   frmRegister& launcher)
    : platform_(platform)
    , registry_(registry)
    , host_(host)
    , launcher_(launcher) {}

void ShutDown::ReturnToHost() {
    // Every step is best effort: the host must get control back whatever fails on the way.
    for (const char* option : {"FileDlgUI", "FtpDlgUI", "MailDlgUI", "PrintDlgUI", "TwainUI"}) {
        registry_.SetScanUtilityOption(option, 1);
    }
    launcher_.ReleaseLogo();
    host_.RelaunchHost();
    platform_.clock.PumpEvents();
    platform_.clock.SleepMilliseconds(500);
    platform_.exit.EndProgram();
    std::abort(); // EndProgram never returns; this keeps the promise visible to the compiler
}

} // namespace brook
