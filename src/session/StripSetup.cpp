#include "session/StripSetup.h"

#include "catalogue/CatalogueError.h"
#include "catalogue/CurrentRecords.h"
#include "catalogue/InstructionName.h"
#include "catalogue/StripLookup.h"
#include "core/FileWaits.h"
#include "core/ProgramState.h"
#include "platform/Platform.h"
#include "session/DevelopmentTimerDisplay.h"
#include "session/Form1.h"
#include "settings/RegistryOperations.h"
#include "settings/SettingKeys.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

namespace brook {
namespace {

constexpr std::int16_t kMostPads = 6;
// Instructions are a few lines; a message box cannot show more than a few thousand characters.
constexpr std::size_t kLongestInstructions = 4096;

constexpr const char* kNoPad = "9999";

// The shortest decimal text of a chart field's leading number ("00.5" gives "0.5").
std::string NumericText(const std::string& field) {
    try {
        return vb::CStr(vb::Val(field));
    } catch (const vb::VbError&) {
        return "0";
    }
}

} // namespace

StripSetup::StripSetup(ProgramState& state, Form1& form, CurrentRecords& records,
                       Platform& platform, StripLookup& lookup, RegistryOperations& registry,
                       FileWaits& fileWaits, DevelopmentTimerDisplay& timer)
    : state_(state)
    , form_(form)
    , records_(records)
    , platform_(platform)
    , lookup_(lookup)
    , registry_(registry)
    , fileWaits_(fileWaits)
    , timer_(timer) {}

void StripSetup::ResetSetup() {
    form_.LeftFirstRow = 0;
    form_.LeftStripName.clear();
    form_.AdjustVal.fill("");
    state_.gTrayOut = false;
    form_.LeftPadCount = 0;
    form_.RightPadCount = 0;
    state_.gStripPhase = 0;
    for (int row = 0; row < Form1::kRows; ++row) {
        form_.Padloc[static_cast<std::size_t>(row)].clear();
        form_.TestName[static_cast<std::size_t>(row)].clear();
        form_.Label3[static_cast<std::size_t>(row)].clear();
        form_.ChartTop[static_cast<std::size_t>(row)].clear();
        form_.ChartBottom[static_cast<std::size_t>(row)].clear();
    }
}

void StripSetup::ReadPadFields(int firstRow, int padCount) {
    const RecordSet& record = records_.gStripRecords;
    for (int pad = 1; pad <= 6; ++pad) {
        if (pad > 1 && padCount <= pad - 1) {
            break;
        }
        auto row = static_cast<std::size_t>(firstRow + pad - 1);
        if (row >= form_.Padloc.size()) {
            throw CatalogueError("The strips chosen have more than 8 tests together; the results "
                                 "grid holds 8.");
        }
        std::string number = std::to_string(pad);
        form_.AdjustVal[row] = record.Text("Adjust" + number);
        form_.TestName[row] = record.Text("TstNam" + number);
        form_.Padloc[row] = record.Text("padloc" + number);
    }
}

void StripSetup::ReadRightStrip() {
    const RecordSet& record = records_.gStripRecords;
    form_.StripName = record.Text("STRIP");
    state_.gStripName = form_.StripName;
    // A strip has one to six pads; any other count would read rows that are not its pads.
    form_.RightPadCount = form_.PadCount = record.WholeNumberIn("PADCOUNT", 1, kMostPads);
    state_.gStripDelay = record.WholeNumber("DELAY");
    form_.Formula = record.Text("FORMULA").substr(
        0, static_cast<std::size_t>(3 * std::max<int>(0, form_.PadCount)));
    ReadPadFields(0, form_.PadCount);
    form_.Label4 = "Right Channel - " + record.Text("STRIP");
}

bool StripSetup::LeftStripTakesPart() {
    const std::string name = records_.gStripRecords.Text("STRIP");
    if (state_.gSetupDone == 1 && !state_.gWantBorate && vb::Contains(name, "Borate")) {
        return false;
    }
    if (state_.gSetupDone == 1 && state_.gSanitizer != 3 && vb::Contains(name, "Peroxide")) {
        return false;
    }
    if (state_.CustomerProfileMode()) {
        return true;
    }
    std::string instruct = records_.gStripRecords.Text("INSTRUCT");
    form_.ResultText.clear();
    if (state_.gCalibrate) {
        return true;
    }
    form_.ResultText = ReadInstructions(instruct);
    if (!platform_.person.AskYesNo(form_.ResultText, "")) {
        return false;
    }
    state_.gStripPhase = 2;
    return true;
}

std::string StripSetup::ReadInstructions(const std::string& instruct) const {
    // The name comes from the catalogue; it may only name a file inside engtxt.
    bool confined = IsInstructionName(instruct);
    std::optional<std::string> content;
    bool cut = false;
    if (confined) {
        // A link may not lead out of engtxt; a text longer than any instruction is cut.
        std::string folder = state_.gWorkFolder + "\\engtxt";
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

void StripSetup::ReadLeftStrip() {
    const RecordSet& record = records_.gStripRecords;
    form_.LeftFirstRow = form_.PadCount;
    form_.PadCount = form_.LeftPadCount = record.WholeNumberIn("PADCOUNT", 1, kMostPads);
    if (form_.RightPadCount + form_.LeftPadCount > Form1::kRows) {
        record.Refuse("PADCOUNT", "with the right strip's " + std::to_string(form_.RightPadCount) +
                                      " pads that makes " +
                                      std::to_string(form_.RightPadCount + form_.LeftPadCount) +
                                      ", more than the " + std::to_string(Form1::kRows) +
                                      " rows of the results");
    }
    form_.Formula += record.Text("FORMULA").substr(
        0, static_cast<std::size_t>(3 * std::max<int>(0, form_.PadCount)));
    ReadPadFields(form_.LeftFirstRow, form_.PadCount);
    form_.StripName = record.Text("STRIP");
    form_.LeftStripName = form_.StripName;
    form_.Label5 = "Left Channel - " + form_.StripName;
    state_.gStripPhase = 2;
}

void StripSetup::SetChartBounds() {
    int rows = form_.RightPadCount + form_.LeftPadCount;
    for (int row = 0; row < rows && row < Form1::kRows; ++row) {
        const std::string& chart = form_.Padloc[static_cast<std::size_t>(row)];
        form_.ChartTop[static_cast<std::size_t>(row)] = NumericText(chart.substr(0, 4));
        form_.ChartBottom[static_cast<std::size_t>(row)] =
            NumericText(chart.size() > 35 ? chart.substr(35, 4) : "");
    }
}

void StripSetup::PointScannerAtSource() {
    const std::string& windows = state_.gWinDir;
    if (state_.gScannerModel == 1) {
        registry_.WriteUserValue(keys::kTwainKey, "Default Source",
                                 windows + "\\twain_32\\scanromp\\Scanromp.ds",
                                 RegistryType::String);
        if (state_.gStripPhase == 2) {
            // A template that cannot be copied leaves the previous one in place.
            if (state_.gDPI == 96) {
                platform_.files.CopyFile(windows + "\\twain_32\\scanromp.ini",
                                         windows + "\\scanromp.ini");
                fileWaits_.PumpAndSleep(100);
                form_.Picture1Left = 480;
                form_.Picture1Width = 3372;
            } else if (state_.gDPI == 120) {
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

LookupOutcome StripSetup::ReadStrips() {
    try {
        ResetSetup();
        if (LookupOutcome right = lookup_.Strips1(0); !right.found()) {
            return right;
        }
        for (std::size_t entry = 0; entry < 12; ++entry) {
            form_.AdjustVal[entry] = kNoPad;
        }
        ReadRightStrip();
        state_.gStripPhase = 2;
        if (LookupOutcome left = lookup_.Strips1(2); !left.found()) {
            return left;
        }
        state_.gStripPhase = 0;
        if (!records_.gStripRecords.IsEmpty() && LeftStripTakesPart()) {
            ReadLeftStrip();
        }
        SetChartBounds();
    } catch (const CatalogueError& error) {
        return LookupOutcome::Failed(LookupOutcome::Kind::CatalogueProblem, error.what());
    }
    return LookupOutcome::Found();
}

LookupOutcome StripSetup::LoadStripSetup() {
    if (LookupOutcome read = ReadStrips(); !read.found()) {
        return read;
    }
    state_.gSetupDone = 1;
    PointScannerAtSource();
    if (!form_.ManualColor && !state_.gSkipTimer) {
        timer_.ShowDevelopmentTimer(
            {state_.gStripName, state_.gStripDelay, state_.gSanitizer, state_.gScannerModel});
    }
    return LookupOutcome::Found();
}

} // namespace brook
