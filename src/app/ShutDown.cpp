#include "app/ShutDown.h"

#include "app/frmRegister.h"
#include "core/FileWaits.h"
#include "core/HostProgram.h"
#include "core/StartUpConfig.h"
#include "platform/Platform.h"
#include "settings/RegistryOperations.h"

#include <cstdlib>

namespace brook {

ShutDown::ShutDown(const StartUpConfig& config, Platform& platform, FileWaits& fileWaits,
                   RegistryOperations& registry, HostProgram& host, frmRegister& launcher)
    : config_(config)
    , platform_(platform)
    , fileWaits_(fileWaits)
    , registry_(registry)
    , host_(host)
    , launcher_(launcher) {}

void ShutDown::WithdrawReadyFile() {
    if (!config_.gGoTestFile.empty()) {
        platform_.files.DeleteFile(config_.gGoTestFile);
    }
}

void ShutDown::EndOnSignal(int signal) {
    WithdrawReadyFile();
    platform_.files.WriteUnderExactName(config_.gAppFolder + "\\Close.txt", "");
    platform_.exit.EndProgramWithStatus(kSignalStatusBase + signal);
    std::abort(); // not reached: the compiler does not follow [[noreturn]] through a virtual
}

void ShutDown::ReturnToHost() {
    // Every step is best effort: the host must get control back whatever fails on the way.
    WithdrawReadyFile();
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

void ShutDown::GiveUp(std::string_view message) {
    platform_.person.ShowMessage(message, "");
    // The host waits for Close.txt; it is created empty and left for the delay before the
    // module hands back, so the host never waits for a module that has gone.
    platform_.files.WriteUnderExactName(config_.gAppFolder + "\\Close.txt", "");
    fileWaits_.WaitDelay(config_.gDelay);
    fileWaits_.WaitSeconds(1);
    ReturnToHost();
    std::abort(); // not reached: the compiler does not follow [[noreturn]] through a virtual
}

} // namespace brook
