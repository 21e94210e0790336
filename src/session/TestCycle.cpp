#include "session/TestCycle.h"

#include "core/FileWaits.h"
#include "core/HostProgram.h"
#include "core/OperatorChoices.h"
#include "core/StartUpConfig.h"
#include "platform/BitmapFile.h"
#include "platform/BmpStructure.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "session/ColourConversion.h"
#include "session/ColourSampler.h"
#include "session/Form1.h"
#include "session/PadLocator.h"
#include "session/ReadingRecord.h"
#include "vb/VbError.h"

namespace brook {

TestCycle::TestCycle(const StartUpConfig& config, OperatorChoices& choices, ReadingRecord& record,
                     Form1& form, Platform& platform, FileWaits& fileWaits, HostProgram& host,
                     PadLocator& locator, ColourSampler& sampler, ColourConversion& conversion)
    : config_(config)
    , choices_(choices)
    , record_(record)
    , form_(form)
    , platform_(platform)
    , fileWaits_(fileWaits)
    , host_(host)
    , locator_(locator)
    , sampler_(sampler)
    , conversion_(conversion) {}

ReadingOutcome TestCycle::RemoveOldScan() {
    ReadingOutcome outcome;
    if (fileWaits_.FileExists(config_.gImageFile) &&
        !fileWaits_.DeleteFileAndSettle(config_.gImageFile)) {
        // The file the host's scan would replace is still there: waiting for "a new image"
        // would find it at once and read the last tray as this one.
        std::string message = std::string(kOldScanKept) + config_.gImageFile +
                              " could not be deleted, so no new scan was taken.";
        platform_.person.ShowMessage(message, "");
        outcome.Note(ReadingOutcome::Kind::ScanNotTaken, message);
    }
    return outcome;
}

ReadingOutcome TestCycle::DoubleScan() {
    choices_.gScanCommand = HostProgram::RunnelScanCommand(config_.gAppFolder);
    if (ReadingOutcome removed = RemoveOldScan(); !removed.HasResults()) {
        return removed;
    }
    host_.StartScan();
    fileWaits_.PumpAndSleep(100);
    if (ReadingOutcome image = WaitForImage(); !image.HasResults()) {
        return image;
    }
    fileWaits_.WaitDelay(config_.gDelay);
    if (config_.gScannerModel == 1) {
        host_.StartEndOfModeOne();
        fileWaits_.PumpAndSleep(100);
    } else {
        choices_.gCalibrate = false;
        choices_.gChartEdited = false;
    }
    return {};
}

ReadingOutcome TestCycle::WaitForImage() {
    ReadingOutcome outcome;
    bool arrived = fileWaits_.WaitForFile(config_.gImageFile, kImageWaitSeconds, [this] {
        return platform_.person.AskYesNo(kNoImageQuestion, "");
    });
    if (!arrived) {
        outcome.Note(ReadingOutcome::Kind::ImageNotArrived, vb::VbError::FileNotFound().what());
        return outcome;
    }
    WaitUntilWhole();
    return outcome;
}

void TestCycle::WaitUntilWhole() {
    // A host may write the scan in pieces: the file exists long before its last byte. It is
    // read once it is as long as its headers say; one that stops growing, or is still short
    // at the bound, is read as it is and refused by the decoder with the reason.
    Clock& clock = platform_.clock;
    const double start = clock.MonotonicSeconds();
    double lastGrowth = start;
    std::uint64_t lastSize = 0;
    for (;;) {
        auto head = platform_.files.ReadHead(config_.gImageFile, kBmpHeadBytes);
        if (!head || !FindBmpShortfall(head->bytes, head->size)) {
            return;
        }
        double now = clock.MonotonicSeconds();
        if (head->size != lastSize) {
            lastSize = head->size;
            lastGrowth = now;
        }
        if (now - start >= kImageWaitSeconds || now - lastGrowth >= kStalledSeconds) {
            return;
        }
        clock.SleepMilliseconds(kWholePollMilliseconds);
    }
}

bool TestCycle::LoadImage(ReadingOutcome& outcome) {
    auto host = platform_.files.HostPath(config_.gImageFile);
    std::string whyNot = "the path cannot be used";
    bool read = false;
    if (host) {
        read = form_.Picture1.LoadFile(*host, whyNot);
    } else {
        form_.Picture1.Clear();
    }
    if (!read) {
        std::string message = std::string(kImageUnreadable) + config_.gImageFile +
                              " could not be read: " + whyNot + ".";
        platform_.person.ShowMessage(message, "");
        outcome.Note(ReadingOutcome::Kind::ImageUnreadable, message);
        return false;
    }
    return true;
}

ReadingOutcome TestCycle::GetResults() {
    ReadingOutcome outcome;
    auto locate = [&] {
        if (locator_.FindPads() == PadLocator::Result::NoWhiteReference) {
            outcome.Note(ReadingOutcome::Kind::NoWhiteReference, PadLocator::kTrayMessage);
        }
    };
    form_.PadTop.fill(std::nullopt);
    // The positions shown are this image's: left from the last reading, they would make a
    // tray without pads look found.
    form_.Text5.fill("");
    if (record_.gStripPhase == 3) {
        record_.gStripPhase = 2;
    }
    if (!LoadImage(outcome)) {
        return outcome;
    }
    form_.PadCount = form_.RightPadCount;
    locate();
    if (form_.Text5[0].empty() && config_.gScanner != 4) {
        platform_.person.ShowMessage(kPadsNotFound, "");
        outcome.Note(ReadingOutcome::Kind::PadsNotFound, kPadsNotFound);
        if (choices_.gCalibrate) {
            return outcome;
        }
        // The new image is not loaded: the reading goes on with the pad tops already found.
        outcome.Note(DoubleScan());
    }
    form_.PadCount = form_.RightPadCount;
    sampler_.GetColor();
    if (record_.gStripPhase == 2) {
        record_.gStripPhase = 3;
        form_.PadCount = form_.LeftPadCount;
        if (form_.PadCount == 0) {
            form_.ManualColor = true;
        }
        locate();
        sampler_.GetColor();
    }
    conversion_.SIXWAY3();
    return outcome;
}

} // namespace brook
