#pragma once

#include <string_view>

namespace brook {

struct Form1;
struct OperatorChoices;
struct StartUpConfig;
class Dialogs;
class ScannerFiles;

// The main window's brightness box: on getting the focus it asks for a new brightness and
// writes it, with the gamma and the pad positions, into the scanner's profiles.
class BrightnessBox {
public:
    static constexpr std::string_view kBrightnessPrompt = "Enter New Brightness Number.";
    static constexpr std::string_view kBrightnessTitle =
        "Adjust Brightness - Zero equals No Change";
    static constexpr std::string_view kFilesUpdated = "Scanner Control Files are Updated.";
    static constexpr std::string_view kFilesNotUpdated =
        "Scanner Control Files are NOT all updated; these could not be written: ";

    BrightnessBox(const StartUpConfig& config, OperatorChoices& choices, Form1& form,
                  Dialogs& person, ScannerFiles& scannerFiles);

    // A new brightness (24..256; anything else changes nothing) is written into the scanner's
    // profiles; the operator is told whether every file took it.
    void Text12_GotFocus();

private:
    const StartUpConfig& config_;
    OperatorChoices& choices_;
    Form1& form_;
    Dialogs& person_;
    ScannerFiles& scannerFiles_;
};

} // namespace brook
