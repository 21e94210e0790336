/*
 * Locates the current strip's pads by running fixed steps in order. FindPads reads and stores the
 * black adjustment, chooses the strip's column, and finds a white reference that sets the black
 * level. It then scores rows, searches them for pad tops, applies the layout rules and shows the
 * tops. The steps share values_, which each search overwrites. The pad tops live on the form, so a
 * left-strip search adds to the tops the right strip left there.
 */
#include "session/PadLocator.h"

#include "core/FileWaits.h"
#include "platform/Dialogs.h"
#include "session/Form1.h"
#include "session/PadSearch.h"
#include "session/PositionSettings.h"
#include "session/ReadingRecord.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

namespace brook {
PadLocator::PadLocator(ReadingRecord& record, Form1& form, Dialogs& person, SettingsStore& settings,
                       FileWaits& fileWaits)
    : record_(record)
    , form_(form)
    , person_(person)
    , settings_(settings)
    , fileWaits_(fileWaits) {}

void PadLocator::StoreBlackAdjustment() {
    // The black adjustment should be a number; anything else keeps the default adjustment.
    auto number = vb::ParseNumber(form_.BlackAdjustment());
    // The default is set first. A value that does not parse, or that CInt rejects as out of range
    // (for example 40000), leaves 100.
    values_.BlkAdj = 100;
    if (number) {
        try {
            values_.BlkAdj = vb::CInt(*number);
        } catch (const vb::VbError&) {
        }
    }
    auto save = [this](std::string_view key, std::int16_t value) {
        settings_.SaveSetting(keys::kAppName, keys::kSection, key, vb::CStr(value));
    };
    // The adjustment actually used is saved, so an unreadable box value is stored as 100.
    save(keys::kBlkAdj.key, values_.BlkAdj);
    // The five position settings are saved only on the first pass of a sample reading.
    if (record_.SamplePass == 1 && record_.SampleFlag) {
        save(keys::kRightStripX.key, form_.RightStripX);
        save(keys::kPadFocus.key, form_.PadFocus);
        save(keys::kLeftStripX.key, form_.LeftStripX);
        save(keys::kPadTargetSize.key, form_.PadTargetSize);
        save(keys::kAltStripX.key, form_.AltStripX);
    }
}

void PadLocator::ChooseColumn() {
    // Phase 3 is the left strip. It is scanned at LeftStripX, and WhiteEnd (0 after FindPads'
    // reset) becomes -28 unless the white search later finds a complete run. A right strip is
    // scanned 120 pixels right of RightStripX, so 300 gives 420.
    if (record_.gStripPhase == 3) {
        form_.StripXOffset = 0;
        form_.ScanX = form_.LeftStripX;
        values_.WhiteEnd = vb::Int16(values_.WhiteEnd - 28L);
    } else {
        form_.StripXOffset = 120;
        form_.ScanX = vb::Int16(form_.RightStripX + 120L);
    }
}

void PadLocator::WhiteReferenceSearch() {
    auto padLine = vb::ValInt16(settings_.GetSetting(
        keys::kAppName, keys::kSection, keys::kPadLine.key, keys::kPadLine.defaultText));
    bool legacyPadFind = LegacyPadFind(settings_);
    // A pad line setting with no leading number falls back to row 25.
    std::int16_t line = padLine.value_or(25);
    if (!legacyPadFind) {
        form_.Picture1.HorizontalLine(20, form_.Picture1.Width() - 1, line, kMarkLine);
    }
    // The legacy pad find starts the white search at the pad focus row; otherwise it starts at the
    // manual pad line, which is also drawn.
    int firstRow = legacyPadFind ? form_.PadFocus : line;
    WhiteReference white = FindWhiteReference(form_.Picture1, form_.ScanX, firstRow);
    values_.RunLength = white.runLength;
    if (white.endRow) {
        values_.WhiteEnd = vb::Int16(*white.endRow);
    }
    // When there is no run at the end, the black level is 0, which FindPads treats as no white
    // reference.
    if (values_.RunLength == 0) {
        values_.BlackLevel = 0;
        return;
    }
    // Means are taken over the run. For example, 66 pixels with a brightness sum of 46200 give
    // 700, and with BlkAdj 100 the black level is 600.
    std::int32_t n = values_.RunLength;
    values_.Brightness = white.sumBrightness / n;
    values_.BlackLevel = vb::Int16(values_.Brightness - values_.BlkAdj);
    values_.SumRed = white.sumRed / n;
    values_.SumGreen = white.sumGreen / n;
    values_.SumBlue = white.sumBlue / n;
    form_.Text9 = vb::Str(values_.SumRed);
    form_.Text10 = vb::Str(values_.SumGreen);
    form_.Text11 = vb::Str(values_.SumBlue);
    values_.WhiteLevel = vb::Int16(values_.Brightness);
    form_.Text6 = vb::Str(values_.WhiteLevel);
}

void PadLocator::ShowPadTops() {
    // Sanitizer code 3 or above with "Rev" in the strip name always shows cells up to pad 5,
    // whatever the search stopped at.
    if (record_.gSanitizer >= 3 && vb::Contains(record_.gStripName, "Rev")) {
        values_.PadNo = 5;
    }
    // PadNo is the pad the search stopped at; at 1 or below there is nothing to show.
    if (values_.PadNo <= 1) {
        return;
    }
    auto text = [](const std::optional<std::int16_t>& entry) {
        return entry ? std::to_string(*entry) : std::string();
    };
    // Cells past the eighth have no place in the window and are left out.
    auto show = [this](int cell, std::string value) {
        if (cell >= 0 && cell < Form1::kRows) {
            form_.Text5[static_cast<std::size_t>(cell)] = std::move(value);
        }
    };
    // For a left strip the tops shown are the right strip's entries, as the window always did.
    if (form_.PadCount == form_.LeftPadCount) {
        for (int j = form_.RightPadCount; j <= values_.PadNo - 1; ++j) {
            // Cell RightPadCount shows entry 1 and each later cell the next entry; an index
            // outside 0..12 shows an empty cell.
            int index = j - form_.RightPadCount + 1;
            show(j, index >= 0 && index <= 12 ? text(form_.PadTop[static_cast<std::size_t>(index)])
                                              : "");
        }
    } else {
        // A right strip shows pad j's top in cell j - 1, up to pad 12.
        for (int j = 1; j <= values_.PadNo - 1 && j <= 12; ++j) {
            show(j - 1, text(form_.PadTop[static_cast<std::size_t>(j)]));
        }
    }
}

PadLocator::Result PadLocator::FindPads() {
    // Reset before ChooseColumn, so the left strip's -28 is taken from 0 on every search.
    values_.WhiteEnd = 0;
    if (form_.WhiteScan) {
        // A white scan seeds pads 1..7 at 35-pixel steps (35, 70, ... 245). These are never
        // cleared below, and the search skips non-zero entries.
        for (int pad = 1; pad <= 7; ++pad) {
            form_.PadTop[static_cast<std::size_t>(pad)] = static_cast<std::int16_t>(35 * pad);
        }
    }
    StoreBlackAdjustment();
    ChooseColumn();
    // A right strip starts with fresh cells and tops. A left strip keeps them, because its pads
    // follow the right strip's.
    if (record_.gStripPhase != 3) {
        form_.Text5.fill("");
        if (!form_.WhiteScan) {
            form_.PadTop.fill(std::nullopt);
        }
    }
    WhiteReferenceSearch();
    // The least black level accepted is 500; gTrayOut records the refusal.
    if (values_.BlackLevel < 500) {
        person_.ShowMessage(kTrayMessage, "");
        record_.gTrayOut = true;
        return Result::NoWhiteReference;
    }
    std::vector<std::int32_t> rowScore =
        ScoreRows(form_.Picture1, form_.ScanX, values_.WhiteEnd, values_.BlackLevel);
    fileWaits_.WaitSeconds(1);
    bool right = record_.gStripPhase != 3;
    PadSearchRange range;
    range.whiteEnd = values_.WhiteEnd;
    // Example with RightPadCount 6 and LeftPadCount 4: a right strip fills pads from 2 and stops
    // at 7; a left strip fills from 7 and stops at 11.
    range.firstPadNo = (right && !form_.WhiteScan) ? 2 : form_.RightPadCount + 1;
    range.stopAtPadNo =
        right ? form_.RightPadCount + 1 : form_.RightPadCount + form_.LeftPadCount + 1;
    // Each found row is shifted by the pad focus plus its scroll bar, less 1.
    range.topOffset = form_.VScroll1[0] - 1 + form_.PadFocus;
    values_.PadNo = SearchPads(form_.PadTop, rowScore, range);
    // Applied after the search, for both strips.
    ApplyLayoutRules(form_.PadTop, record_.gSanitizer, record_.gStripName, form_.Picture1,
                     form_.ScanX, form_.PadFocus);
    ShowPadTops();
    return Result::Searched;
}

bool PadLocator::CountPads() {
    return brook::CountPads(form_.Picture1, form_.ScanX, form_.PadFocus, form_.PadTop);
}

} // namespace brook
