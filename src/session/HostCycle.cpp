#include "session/HostCycle.h"

#include "core/FileWaits.h"
#include "core/HostHandBack.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/Platform.h"
#include "session/Form1.h"
#include "session/StripReading.h"
#include "vb/VbError.h"
#include "vb/VbText.h"

namespace brook {
namespace {

constexpr int kPauseMilliseconds = 100;

// The first line of a file's text; nothing for a file without a line.
std::optional<std::string> FirstLine(const std::string& content) {
    auto lines = vb::SplitLines(content);
    return lines.empty() ? std::nullopt : std::optional<std::string>(lines.front());
}

} // namespace

HostCycle::HostCycle(const StartUpConfig& config, OperatorChoices& choices, Form1& form,
                     Platform& platform, FileWaits& fileWaits, StripReading& reading,
                     HostHandBack& handBack)
    : config_(config)
    , choices_(choices)
    , form_(form)
    , platform_(platform)
    , fileWaits_(fileWaits)
    , reading_(reading)
    , handBack_(handBack) {}

void HostCycle::Pause() {
    fileWaits_.PumpAndSleep(kPauseMilliseconds);
}

std::string HostCycle::RequestFile(std::string_view name) const {
    return config_.gAppFolder + "\\" + std::string(name);
}

void HostCycle::GoTest_Click() {
    choices_.gCalibrate = false;
    if (choices_.gBarCodeOK) {
        GoTest1();
    } else {
        platform_.person.ShowMessage(kBarCodeNotAccepted, "");
        choices_.gCalibrate = true;
    }
}

void HostCycle::GoTest1() {
    // The ready file is created empty and closed a delay later: the host sees it at once.
    if (!config_.gGoTestFile.empty()) {
        platform_.files.WriteUnderExactName(config_.gGoTestFile, "");
    }
    Pause();
    fileWaits_.WaitDelay(config_.gDelay);
    Pause();
    fileWaits_.WaitDelay(config_.gDelay);
    form_.Picture1.Clear();
    fileWaits_.WaitDelay(config_.gDelay);
    NotReady();
}

void HostCycle::ReadRequestLine(std::string_view line, std::int16_t& sanitizer, bool& wantBorate) {
    std::string trimmed = vb::Trim(line);
    if (trimmed.empty()) {
        sanitizer = 1;
        return;
    }
    char first = trimmed.front();
    sanitizer = (first >= '1' && first <= '3') ? static_cast<std::int16_t>(first - '0') : 1;
    wantBorate = vb::Contains(line, "B") || sanitizer == 3;
}

HostCycle::Request HostCycle::WaitForRequest() {
    const std::string goScan = RequestFile("GoScan.txt");
    const std::string goScan1 = RequestFile("GoScan1.txt");
    const std::string goScan2 = RequestFile("GoScan2.txt");
    const std::string close = RequestFile("Close.txt");
    // The module waits here most of its life: one look at the folder a round, and between
    // two looks it sleeps until the folder changes (a second at most), so it neither burns a
    // core nor waits longer than the host takes to write.
    auto folder = platform_.files.HostPath(config_.gAppFolder);
    while (!platform_.files.AnyFileExists(
        config_.gAppFolder, {"GoScan.txt", "Close.txt", "GoScan1.txt", "GoScan2.txt"})) {
        platform_.clock.PumpEvents();
        if (folder) {
            platform_.clock.SleepUntilFolderChanges(folder->string(), kRequestLookMilliseconds);
        } else {
            Pause();
        }
    }
    fileWaits_.WaitDelay(config_.gDelay);
    if (fileWaits_.FileExists(goScan)) {
        return ReadGoScanFile();
    }
    if (fileWaits_.FileExists(goScan2)) {
        choices_.gSanitizer = 2;
        form_.GoScanLine = "2";
    } else if (fileWaits_.FileExists(close)) {
        return {Request::Kind::Close};
    }
    return {};
}

HostCycle::Request HostCycle::ReadGoScanFile() {
    Pause();
    // Only the first line is used: a huge request file is not read into memory.
    auto head = platform_.files.ReadHead(RequestFile("GoScan.txt"), kMostRequestBytes);
    Pause();
    if (!head) {
        return Request::Failed(vb::VbError::FileNotFound()); // gone since the look
    }
    choices_.gSanitizer = 1;
    form_.GoScanLine = "1";
    auto line = FirstLine(head->bytes);
    if (!line) {
        return Request::Failed(vb::VbError::InputPastEndOfFile());
    }
    form_.GoScanLine = *line;
    ReadRequestLine(*line, choices_.gSanitizer, choices_.gWantBorate);
    return {};
}

void HostCycle::StopOnFileError(const vb::VbError& error) {
    StopServing();
    platform_.person.ShowMessage(error.Said() + " " + config_.gGoScanFile, "");
}

void HostCycle::StopServing() {
    // The window is the operator's again: no request is waited for until START TESTS.
    handBack_.WithdrawReadyFile();
}

void HostCycle::DeleteRequestFiles() {
    for (std::string_view name : {"goscan1.txt", "goscan2.txt", "goscan.txt"}) {
        std::string file = RequestFile(name);
        if (fileWaits_.FileExists(file)) {
            fileWaits_.DeleteFileAndSettle(file);
        }
    }
}

void HostCycle::WriteResults(const ReadingOutcome& outcome) {
    // A reading that evaluated nothing sends no lines: the grid may still hold the previous
    // request's values or the left strip's instructions, which a host would take as a reading.
    std::string content = (outcome.HasResults() ? form_.ResultText : std::string()) + "\r\n";
    if (!outcome.HasResults()) {
        platform_.person.ShowMessage(
            std::string(kNoResultsSent) + "\"" + form_.GoScanLine + "\": " + outcome.message, "");
    }
    // Written whole under a temporary name and renamed, so the host never reads half of it.
    if (!platform_.files.WriteUnderExactName(config_.gResultsFile, content)) {
        platform_.person.ShowMessage(
            "The results could not be written to " + config_.gResultsFile + ".", "");
    }
}

ReadingOutcome HostCycle::ServeRequest() {
    Pause();
    fileWaits_.WaitDelay(config_.gDelay);
    if (choices_.gSanitizer == 0) {
        choices_.gSanitizer = 1;
    }
    choices_.gCalibrate = false;
    ReadingOutcome outcome = reading_.ReadRequest(choices_.gSanitizer);
    if (outcome.NeedsHandBack()) {
        handBack_.GiveUp(outcome.message);
    }
    return outcome;
}

void HostCycle::NotReady() {
    form_.Visible = false;
    fileWaits_.WaitDelay(config_.gDelay + 2);
    if (fileWaits_.FileExists(config_.gResultsFile)) {
        fileWaits_.DeleteFileAndSettle(config_.gResultsFile);
    }
    Pause();
    for (;;) {
        ReadingOutcome outcome;
        try {
            choices_.gSanitizer = 0;
            Request request = WaitForRequest();
            if (request.kind == Request::Kind::Close) {
                fileWaits_.DeleteFileAndSettle(RequestFile("Close.txt"));
                handBack_.ReturnToHost();
            }
            if (request.kind == Request::Kind::FileError) {
                StopOnFileError(vb::VbError(request.errorNumber, request.errorText));
                return;
            }
            DeleteRequestFiles();
            outcome = ServeRequest();
        } catch (const vb::VbError& error) {
            // A fault inside a reading (a number beyond range) takes the loop's error path.
            StopOnFileError(error);
            return;
        }
        if (outcome.kind == ReadingOutcome::Kind::ImageNotArrived) {
            StopOnFileError(vb::VbError::FileNotFound());
            return;
        }
        if (config_.gScannerModel != 1 && choices_.gCalibrate) {
            StopServing();
            return;
        }
        if (!choices_.gCalibrate) {
            form_.Picture1.Clear();
            Pause();
        }
        choices_.gCalibrate = false;
        WriteResults(outcome);
        Pause();
        fileWaits_.WaitDelay(config_.gDelay);
    }
}

} // namespace brook
