/*
 * Handles the brightness box getting the focus: it asks for a number, checks it, stores it in
 * Text12, and has ScannerFiles rewrite the profiles for scanner kinds 2 and 4. Scanner kind 1 is
 * never asked. Files that could not be written are gathered into the one closing message.
 */
#include "session/BrightnessBox.h"

#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/Dialogs.h"
#include "scanner/ProfileRewriter.h"
#include "scanner/ScannerFiles.h"
#include "session/Form1.h"
#include "vb/VbNumber.h"

namespace brook {

BrightnessBox::BrightnessBox(const StartUpConfig& config, OperatorChoices& choices, Form1& form,
                             Dialogs& person, ScannerFiles& scannerFiles)
    : config_(config)
    , choices_(choices)
    , form_(form)
    , person_(person)
    , scannerFiles_(scannerFiles) {}

void BrightnessBox::Text12_GotFocus() {
    if (config_.gScanner == 1) {
        return;
    }
    auto answer = person_.InputBox(kBrightnessPrompt, kBrightnessTitle, "0");
    // Letters, a cancelled box or a number out of range change nothing.
    auto number = answer ? vb::ParseNumber(*answer) : std::nullopt;
    // The wider bounds let a number that rounds into 24..256 through: 23.7 becomes 24 and is kept,
    // 23.4 stops here, and the default answer 0 stops here too.
    if (!number || *number < 23.5 || *number > 256.5) {
        return;
    }
    std::int16_t brightness = vb::CInt(*number);
    if (brightness < 24 || brightness > 256) {
        return;
    }
    form_.Text12 = vb::Str(brightness);
    // Taken after Text12 is set, so the profiles get the new brightness with the form's present
    // gamma and pad positions.
    ProfileInputs inputs{form_.Text12,
                         form_.Gamma,
                         {form_.HScroll1[0], form_.HScroll1[1], form_.HScroll2, form_.VScroll1[0],
                          form_.VScroll1[1]}};
    std::string notWritten;
    // Builds a comma-separated list of the files whose rewrite returned false.
    auto note = [&notWritten](bool written, const std::string& file) {
        if (!written) {
            notWritten += (notWritten.empty() ? "" : ", ") + file;
        }
    };
    if (config_.gScanner == 2) {
        const std::string& windows = config_.gWinDir;
        for (const std::string& folder :
             {ScannerFiles::ScanUtilityFolder(config_.gOsName, windows), windows + "\\twain_32",
              windows + "\\twain_32\\scanromp"}) {
            // Set before each rewrite; after the loop it names the last folder, twain_32\scanromp.
            choices_.gScannerFilesFolder = folder;
            note(scannerFiles_.Scandall3(folder, inputs), folder + "\\Scandall.fts");
        }
    }
    // Kind 4 on Windows XP gets no rewrite; with nothing noted, the message says the files are
    // updated.
    if (config_.gScanner == 4 && config_.gOsName != "Windows XP") {
        choices_.gScannerFilesFolder = scannerFiles_.DriverSettingsFile();
        note(scannerFiles_.scandall4(choices_.gScannerFilesFolder, inputs),
             choices_.gScannerFilesFolder);
    }
    // "Updated" only when it is true: a scanner left on its old brightness must be told.
    person_.ShowMessage(notWritten.empty() ? std::string(kFilesUpdated)
                                           : std::string(kFilesNotUpdated) + notWritten + ".",
                        "");
}

} // namespace brook
