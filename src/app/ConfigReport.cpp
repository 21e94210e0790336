/*
 * Writes the start-up configuration and the operator choices as name=value lines in a fixed order,
 * one line per setting. gSanitizer, gWantBorate and gCalibrate come from the choices; every other
 * setting comes from the configuration.
 */
#include "app/ConfigReport.h"

#include "core/OperatorChoices.h"
#include "core/PrintableText.h"
#include "core/StartUpConfig.h"
#include "vb/VbNumber.h"

#include <cstdio>
#include <sstream>

namespace brook {
namespace {

const char* Boolean(bool value) {
    // Booleans print as "True" or "False" rather than the stream's 1 or 0.
    return value ? "True" : "False";
}

} // namespace

std::string ConfigReport(const StartUpConfig& s, const OperatorChoices& choices) {
    std::ostringstream out;
    // Text settings pass through PrintableText and gDelay through vb::CStr; numeric settings go to
    // the stream as they are.
    out << "gScanner=" << s.gScanner << '\n'
        << "gScannerModel=" << s.gScannerModel << '\n'
        << "gSanitizer=" << choices.gSanitizer << '\n'
        << "gWantBorate=" << Boolean(choices.gWantBorate) << '\n'
        << "gSkipTimer=" << Boolean(s.gSkipTimer) << '\n'
        << "gLaunchMode=" << PrintableText(s.gLaunchMode) << '\n'
        << "gAppFolder=" << PrintableText(s.gAppFolder) << '\n'
        << "gAppFolderDefaulted=" << Boolean(s.gAppFolderDefaulted) << '\n'
        << "gStripDb=" << PrintableText(s.gStripDb) << '\n'
        << "gWinDir=" << PrintableText(s.gWinDir) << '\n'
        << "gDPI=" << s.gDPI << '\n'
        << "gBrandWord=" << PrintableText(s.gBrandWord) << '\n'
        << "gBrandOffset=" << s.gBrandOffset << '\n'
        << "gDelay=" << vb::CStr(s.gDelay) << '\n'
        << "gCalibrate=" << Boolean(choices.gCalibrate) << '\n';
    return out.str();
}

} // namespace brook
