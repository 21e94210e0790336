#include "app/ConfigReport.h"

#include "core/ProgramState.h"
#include "vb/VbNumber.h"

#include <sstream>

namespace brook {
namespace {

const char* Boolean(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string ConfigReport(const ProgramState& s) {
    std::ostringstream out;
    out << "gScanner=" << s.gScanner << '\n'
        << "gScannerModel=" << s.gScannerModel << '\n'
        << "gSanitizer=" << s.gSanitizer << '\n'
        << "gWantBorate=" << Boolean(s.gWantBorate) << '\n'
        << "gSkipTimer=" << Boolean(s.gSkipTimer) << '\n'
        << "gLaunchMode=" << s.gLaunchMode << '\n'
        << "gAppFolder=" << s.gAppFolder << '\n'
        << "gAppFolderDefaulted=" << Boolean(s.gAppFolderDefaulted) << '\n'
        << "gStripDb=" << s.gStripDb << '\n'
        << "gWinDir=" << s.gWinDir << '\n'
        << "gDPI=" << s.gDPI << '\n'
        << "gBrandWord=" << s.gBrandWord << '\n'
        << "gBrandOffset=" << s.gBrandOffset << '\n'
        << "gDelay=" << vb::CStr(s.gDelay) << '\n'
        << "gCalibrate=" << Boolean(s.gCalibrate) << '\n';
    return out.str();
}

} // namespace brook
