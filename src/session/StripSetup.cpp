/*
 * Loads the strip set-up for a reading from the catalogue into Form1 and ReadingRecord. The right
 * strip comes first, then an optional left strip whose pads follow the right strip's rows in the
 * results grid. ReadStrips clears the previous set-up, asks StripLookup for each channel, and
 * turns a CatalogueError into a CatalogueProblem outcome. LoadStripSetup then marks the set-up
 * done, points the TWAIN default source at the scanner model's driver and may show the development
 * timer.
 */
#include "session/StripSetup.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/InstructionName.h"
#include "catalogue/StripLookup.h"
#include "core/FileWaits.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/Platform.h"
#include "session/DevelopmentTimerDisplay.h"
#include "session/Form1.h"
#include "session/ReadingRecord.h"
#include "settings/RegistryOperations.h"
#include "settings/SettingKeys.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

namespace brook {
namespace {

// This is the largest PADCOUNT accepted for either strip; both strips together must also fit in
// Form1::kRows.
constexpr std::int16_t kMostPads = 6;
// Instructions are a few lines; a message box cannot show more than a few thousand characters.
constexpr std::size_t kLongestInstructions = 4096;

// This marker goes into all 12 AdjustVal entries before the right strip's pads overwrite their own
// rows.
constexpr const char* kNoPad = "9999";

// The shortest decimal text of a chart field's leading number ("00.5" gives "0.5").
std::string NumericText(const std::string& field) {
    // If Val or CStr throws a VbError, such as a number beyond range, the bound becomes "0".
    try {
        return vb::CStr(vb::Val(field));
    } catch (const vb::VbError&) {
        return "0";
    }
}

} // namespace

StripSetup::StripSetup(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
                       Form1& form, Platform& platform, StripLookup& lookup,
                       RegistryOperations& registry, FileWaits& fileWaits,
                       DevelopmentTimerDisplay& timer)
    : config_(config)
    , choices_(choices)
    , record_(record)
    , form_(form)
    , platform_(platform)
    , lookup_(lookup)
    , registry_(registry)
    , fileWaits_(fileWaits)
    , timer_(timer) {}

// Clears what a previous set-up wrote, so a failed lookup leaves no pads, names or chart bounds
// from the last strip. gStripPhase is set to 0 and gTrayOut to false.
void StripSetup::ResetSetup() {
    form_.LeftFirstRow = 0;
    form_.LeftStripName.clear();
    form_.AdjustVal.fill("");
    record_.gTrayOut = false;
    form_.LeftPadCount = 0;
    form_.RightPadCount = 0;
    record_.gStripPhase = 0;
    for (int row = 0; row < Form1::kRows; ++row) {
        form_.ChartText(row).clear();
        form_.TestName[static_cast<std::size_t>(row)].clear();
        form_.Label3[static_cast<std::size_t>(row)].clear();
        form_.ChartTop[static_cast<std::size_t>(row)].clear();
        form_.ChartBottom[static_cast<std::size_t>(row)].clear();
    }
}

// Copies the numbered fields (Adjust1, TstNam1, padloc1, and so on) into consecutive grid rows
// starting at firstRow. Pad 1 is always read, even when padCount is below 1, and pad p is read
// only when padCount is at least p. For example, firstRow 3 with padCount 4 fills rows 3 to 6. A
// row past the grid throws CatalogueError.
void StripSetup::ReadPadFields(const RecordSet& record, int firstRow, int padCount) {
    for (int pad = 1; pad <= 6; ++pad) {
        if (pad > 1 && padCount <= pad - 1) {
            break;
        }
        int row = firstRow + pad - 1;
        if (row >= Form1::kRows) {
            throw CatalogueError("The strips chosen have more than 8 tests together; the results "
                                 "grid holds 8.");
        }
        std::string number = std::to_string(pad);
        form_.AdjustVal[static_cast<std::size_t>(row)] = record.Text("Adjust" + number);
        form_.TestName[static_cast<std::size_t>(row)] = record.Text("TstNam" + number);
        form_.ChartText(row) = record.Text("padloc" + number);
    }
}

void StripSetup::ReadRightStrip(const RecordSet& record) {
    form_.StripName = record.Text("STRIP");
    record_.gStripName = form_.StripName;
    // A strip has one to six pads; any other count would read rows that are not its pads.
    form_.RightPadCount = form_.PadCount = record.WholeNumberIn("PADCOUNT", 1, kMostPads);
    record_.gStripDelay = record.WholeNumber("DELAY");
    // Each pad has a three-character formula code, so only the first 3 × PadCount characters are
    // kept; for example, 5 pads keep 15.
    form_.Formula = record.Text("FORMULA").substr(
        0, static_cast<std::size_t>(3 * std::max<int>(0, form_.PadCount)));
    ReadPadFields(record, 0, form_.PadCount);
    form_.Label4 = "Right Channel - " + record.Text("STRIP");
}

// After an earlier set-up in this window, a Borate strip is dropped when borate is not wanted, and
// a Peroxide strip is dropped unless the sanitizer is 3. Customer-profile and calibration modes
// then take the strip without asking. Otherwise the operator reads the instructions and answers
// yes or no.
bool StripSetup::LeftStripTakesPart(const RecordSet& record) {
    const std::string name = record.Text("STRIP");
    if (record_.gSetupDone == 1 && !choices_.gWantBorate && vb::Contains(name, "Borate")) {
        return false;
    }
    if (record_.gSetupDone == 1 && record_.gSanitizer != 3 && vb::Contains(name, "Peroxide")) {
        return false;
    }
    if (config_.CustomerProfileMode()) {
        return true;
    }
    std::string instruct = record.Text("INSTRUCT");
    form_.ResultText.clear();
    if (choices_.gCalibrate) {
        return true;
    }
    form_.ResultText = ReadInstructions(instruct);
    if (!platform_.person.AskYesNo(form_.ResultText, "")) {
        return false;
    }
    // gStripPhase 2 marks a left strip accepted; ReadStrips set it to 0 just before this call.
    record_.gStripPhase = 2;
    return true;
}

// A name that IsInstructionName rejects, or a file that ReadInside cannot return, gives a one-line
// message naming the file instead of the text. Lines are rejoined with CRLF, and a text that was
// cut gets a closing note.
std::string StripSetup::ReadInstructions(const std::string& instruct) const {
    // The name comes from the catalogue; it may only name a file inside engtxt.
    bool confined = IsInstructionName(instruct);
    std::optional<std::string> content;
    bool cut = false;
    if (confined) {
        // A link may not lead out of engtxt; a text longer than any instruction is cut.
        std::string folder = config_.gWorkFolder + "\\engtxt";
        content =
            platform_.files.ReadInside(folder + "\\" + instruct, folder, kLongestInstructions, cut);
    }
    if (!content) {
        return "The instructions for this strip (engtxt\\" + instruct + ") could not be read.\r\n";
    }
    std::string text;
    for (std::string_view line : vb::SplitLines(*content)) {
        text += std::string(line) + "\r\n";
    }
    if (cut) {
        text += "(The instructions go on in engtxt\\" + instruct + ".)\r\n";
    }
    return text;
}

void StripSetup::ReadLeftStrip(const RecordSet& record) {
    // The left pads start right after the right strip's; for example, a right strip with 5 pads
    // puts the first left pad at row 5. If the two counts add up to more than kRows, the count
    // goes to Refuse with both counts in the message.
    form_.LeftFirstRow = form_.PadCount;
    form_.PadCount = form_.LeftPadCount = record.WholeNumberIn("PADCOUNT", 1, kMostPads);
    if (form_.RightPadCount + form_.LeftPadCount > Form1::kRows) {
        record.Refuse("PADCOUNT", "with the right strip's " + std::to_string(form_.RightPadCount) +
                                      " pads that makes " +
                                      std::to_string(form_.RightPadCount + form_.LeftPadCount) +
                                      ", more than the " + std::to_string(Form1::kRows) +
                                      " rows of the results");
    }
    // The left codes are appended after the right strip's, so Formula keeps three characters per
    // grid row.
    form_.Formula += record.Text("FORMULA").substr(
        0, static_cast<std::size_t>(3 * std::max<int>(0, form_.PadCount)));
    ReadPadFields(record, form_.LeftFirstRow, form_.PadCount);
    // StripName ends as the left strip's name, while gStripName keeps the right strip's name.
    form_.StripName = record.Text("STRIP");
    form_.LeftStripName = form_.StripName;
    form_.Label5 = "Left Channel - " + form_.StripName;
    record_.gStripPhase = 2;
}

// Each row's bounds come from fixed columns of its padloc text: characters 0–3 give the top and
// characters 35–38 give the bottom. A text of 35 characters or fewer gives an empty bottom field.
void StripSetup::SetChartBounds() {
    int rows = form_.RightPadCount + form_.LeftPadCount;
    for (int row = 0; row < rows && row < Form1::kRows; ++row) {
        const std::string& chart = form_.ChartText(row);
        form_.ChartTop[static_cast<std::size_t>(row)] = NumericText(chart.substr(0, 4));
        form_.ChartBottom[static_cast<std::size_t>(row)] =
            NumericText(chart.size() > 35 ? chart.substr(35, 4) : "");
    }
}

// Model 1 gets the Scanromp source and, in phase 2, the resolution's ini template. Other models
// get the fjtw6400 source and the fixed picture placement 480 and 3372.
void StripSetup::PointScannerAtSource() {
    const std::string& windows = config_.gWinDir;
    if (config_.gScannerModel == 1) {
        registry_.WriteUserValue(keys::kTwainKey, "Default Source",
                                 windows + "\\twain_32\\scanromp\\Scanromp.ds",
                                 RegistryType::String);
        // Here, gStripPhase 2 means a left strip was accepted by LeftStripTakesPart or read by
        // ReadLeftStrip.
        if (record_.gStripPhase == 2) {
            // A template that cannot be copied leaves the previous one in place.
            if (config_.gDPI == 96) {
                platform_.files.CopyFile(windows + "\\twain_32\\scanromp.ini",
                                         windows + "\\scanromp.ini");
                fileWaits_.PumpAndSleep(100);
                form_.Picture1Left = 480;
                form_.Picture1Width = 3372;
            } else if (config_.gDPI == 120) {
                platform_.files.CopyFile(windows + "\\twain_32\\scanromp\\scanromp.ini",
                                         windows + "\\scanromp.ini");
                fileWaits_.PumpAndSleep(100);
            }
        }
        return;
    }
    registry_.WriteUserValue(keys::kTwainKey, "Default Source",
                             windows + "\\twain_32\\fjscan32\\fjtw6400.ds", RegistryType::String);
    form_.Picture1Left = 480;
    form_.Picture1Width = 3372;
}

LookupOutcome StripSetup::ReadStrips(std::int16_t sanitizer) {
    try {
        ResetSetup();
        // gSanitizer holds the request's code during the right lookup and the lookup's folded code
        // afterwards; the left lookup (channel 2) uses the folded code.
        record_.gSanitizer = sanitizer;
        LookupOutcome right = lookup_.Strips1(0, sanitizer);
        record_.gSanitizer = right.sanitizer;
        if (!right.found()) {
            return right;
        }
        choices_.gBarCodeOK = true;
        for (std::size_t entry = 0; entry < 12; ++entry) {
            form_.AdjustVal[entry] = kNoPad;
        }
        ReadRightStrip(right.records);
        // gStripPhase is 2 during the left lookup and back to 0 before LeftStripTakesPart, which
        // sets it to 2 again only when the strip is taken.
        record_.gStripPhase = 2;
        LookupOutcome left = lookup_.Strips1(2, record_.gSanitizer);
        if (!left.found()) {
            return left;
        }
        choices_.gBarCodeOK = true;
        record_.gStripPhase = 0;
        // If the left lookup succeeds but no strip is chosen, the left strip is skipped; chart
        // bounds are still set for the right strip's rows.
        if (left.chosen() && LeftStripTakesPart(left.records)) {
            ReadLeftStrip(left.records);
        }
        SetChartBounds();
    } catch (const CatalogueError& error) {
        // Any CatalogueError becomes a CatalogueProblem outcome carrying its message, and the form
        // keeps whatever had been read before it.
        return LookupOutcome::Failed(LookupOutcome::Kind::CatalogueProblem, error.what());
    }
    return {};
}

LookupOutcome StripSetup::LoadStripSetup(std::int16_t sanitizer) {
    if (LookupOutcome read = ReadStrips(sanitizer); !read.found()) {
        return read;
    }
    // gSetupDone becomes 1 only after a successful read, and that turns on the Borate and Peroxide
    // checks for later set-ups. The timer is skipped when ManualColor is set or gSkipTimer is
    // configured.
    record_.gSetupDone = 1;
    PointScannerAtSource();
    if (!form_.ManualColor && !config_.gSkipTimer) {
        timer_.ShowDevelopmentTimer(
            {record_.gStripName, record_.gStripDelay, record_.gSanitizer, config_.gScannerModel});
    }
    return {};
}

} // namespace brook
