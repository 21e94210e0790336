#include "session/PadLocator.h"

#include "app/Helpers.h"
#include "app/ProgramState.h"
#include "colour/ColourChannels.h"
#include "platform/Platform.h"
#include "session/Form1.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"
#include "vb/VbText.h"

#include <algorithm>

namespace brook {
namespace {

constexpr int kWhiteSearchLastRow = 200;
constexpr int kWhiteColumnWidth = 11;
constexpr int kScanColumnWidth = 13;
constexpr std::int32_t kBrightPixel = 600;
constexpr std::int32_t kWhiteRunComplete = 66;
constexpr std::int32_t kPadRowScore = 60;
constexpr int kBottomMargin = 15;

// Pad-top arithmetic happens in 16 bits; a result that does not fit is an error, not a wrap.
std::int16_t Int16(long value) {
    if (value < -32768 || value > 32767) {
        throw vb::VbError::Overflow();
    }
    return static_cast<std::int16_t>(value);
}

std::int16_t ValueOf(const std::optional<std::int16_t>& entry) {
    return entry.value_or(0);
}

} // namespace

PadLocator::PadLocator(ProgramState& state, Form1& form, Platform& platform,
                       SettingsStore& settings, Helpers& helpers)
    : state_(state)
    , form_(form)
    , platform_(platform)
    , settings_(settings)
    , helpers_(helpers) {}

std::int32_t PadLocator::Brightness(int x, int y) const {
    std::int32_t colour = form_.Picture1.Point(x, y);
    return ExtractR(colour) + ExtractG(colour) + ExtractB(colour);
}

void PadLocator::StoreBlackAdjustment() {
    // Text13 should hold a number; anything else keeps the default adjustment.
    auto number = vb::ParseNumber(form_.Text13);
    form_.BlkAdj = 100;
    if (number) {
        try {
            form_.BlkAdj = vb::CInt(*number);
        } catch (const vb::VbError&) {
        }
    }
    auto save = [this](std::string_view key, std::int16_t value) {
        settings_.SaveSetting(keys::kAppName, keys::kSection, key, vb::CStr(value));
    };
    save(keys::kBlkAdj.key, form_.BlkAdj);
    if (form_.SamplePass == 1 && form_.SampleFlag) {
        save(keys::kRightStripX.key, form_.RightStripX);
        save(keys::kPadFocus.key, form_.PadFocus);
        save(keys::kLeftStripX.key, form_.LeftStripX);
        save(keys::kPadTargetSize.key, form_.PadTargetSize);
        save(keys::kAltStripX.key, form_.AltStripX);
    }
}

void PadLocator::ChooseColumn() {
    if (state_.gStripPhase == 3) {
        form_.StripXOffset = 0;
        form_.ScanX = form_.LeftStripX;
        form_.WhiteEnd = Int16(form_.WhiteEnd - 28L);
    } else {
        form_.StripXOffset = 120;
        form_.ScanX = Int16(form_.RightStripX + 120L);
    }
}

void PadLocator::WhiteReferenceSearch() {
    auto padLine = vb::ValInt16(settings_.GetSetting(
        keys::kAppName, keys::kSection, keys::kPadLine.key, keys::kPadLine.defaultText));
    std::string legacy = settings_.GetSetting(
        keys::kAppName, keys::kSection, keys::kLegacyPadFind.key, keys::kLegacyPadFind.defaultText);
    bool legacyPadFind =
        !(legacy == "False" || legacy == "false" || legacy == "FALSE" || legacy == "0");
    std::int16_t line = padLine.value_or(25);
    if (!legacyPadFind) {
        form_.Picture1.HorizontalLine(20, form_.Picture1.Width() - 1, line, kMarkLine);
    }
    std::int32_t sumBrightness = 0;
    std::int32_t sumRed = 0;
    std::int32_t sumGreen = 0;
    std::int32_t sumBlue = 0;
    form_.RunLength = 0;
    int firstRow = legacyPadFind ? form_.PadFocus : line;
    for (int y = firstRow; y <= kWhiteSearchLastRow; ++y) {
        int brightCount = 0;
        for (int x = form_.ScanX; x < form_.ScanX + kWhiteColumnWidth; ++x) {
            std::int32_t colour = form_.Picture1.Point(x, y);
            std::int32_t sum = ExtractR(colour) + ExtractG(colour) + ExtractB(colour);
            if (sum > kBrightPixel) {
                sumBrightness += sum;
                sumRed += ExtractR(colour);
                sumGreen += ExtractG(colour);
                sumBlue += ExtractB(colour);
                ++brightCount;
            }
        }
        if (brightCount == kWhiteColumnWidth) {
            form_.RunLength += kWhiteColumnWidth;
            if (form_.RunLength >= kWhiteRunComplete) {
                form_.WhiteEnd = Int16(y);
                break;
            }
        } else {
            form_.RunLength = 0;
            sumBrightness = sumRed = sumGreen = sumBlue = 0;
        }
    }
    if (form_.RunLength == 0) {
        form_.BlackLevel = 0;
        return;
    }
    std::int32_t n = form_.RunLength;
    form_.Brightness = sumBrightness / n;
    form_.BlackLevel = Int16(form_.Brightness - form_.BlkAdj);
    form_.SumRed = sumRed / n;
    form_.SumGreen = sumGreen / n;
    form_.SumBlue = sumBlue / n;
    form_.Text9 = vb::Str(form_.SumRed);
    form_.Text10 = vb::Str(form_.SumGreen);
    form_.Text11 = vb::Str(form_.SumBlue);
    form_.WhiteLevel = Int16(form_.Brightness);
    form_.Text6 = vb::Str(form_.WhiteLevel);
}

std::vector<std::int32_t> PadLocator::ScoreRows(int height) const {
    std::vector<std::int32_t> rowScore(
        static_cast<std::size_t>(std::max(0, height - kBottomMargin + 1)), 0);
    // A left strip's search starts above the picture; those rows have nothing to score.
    for (int y = std::max(0, form_.WhiteEnd + 2); y <= height - kBottomMargin; ++y) {
        for (int x = form_.ScanX; x < form_.ScanX + kScanColumnWidth; ++x) {
            if (Brightness(x, y) <= form_.BlackLevel) {
                rowScore[static_cast<std::size_t>(y)] += 5;
            }
        }
    }
    return rowScore;
}

void PadLocator::SearchPads(const std::vector<std::int32_t>& rowScore, int height) {
    bool right = state_.gStripPhase != 3;
    form_.PadNo = (right && !form_.WhiteScan) ? 2 : Int16(form_.RightPadCount + 1L);
    int stopAt = right ? form_.RightPadCount + 1 : form_.RightPadCount + form_.LeftPadCount + 1;
    constexpr int kLastPadIndex = 12;
    for (int y = std::max<int>(0, form_.WhiteEnd); y <= height - kBottomMargin; ++y) {
        if (form_.PadNo > kLastPadIndex) {
            break;
        }
        auto& entry = form_.PadTop[static_cast<std::size_t>(form_.PadNo)];
        if (rowScore[static_cast<std::size_t>(y)] >= kPadRowScore && ValueOf(entry) == 0) {
            entry = Int16(y + form_.VScroll1[0] - 1L + form_.PadFocus);
            y += 40;
            form_.PadNo = Int16(form_.PadNo + 1L);
            if (form_.PadNo == stopAt) {
                break;
            }
        }
    }
}

void PadLocator::CountedChain(int checkedPad, int height) {
    auto& top = form_.PadTop;
    top.fill(std::nullopt);
    CountPads();
    if (ValueOf(top[1]) != 0) {
        const int steps[] = {50, 45, 47, 48, 49};
        for (int pad = 2; pad <= 6; ++pad) {
            top[static_cast<std::size_t>(pad)] =
                Int16(ValueOf(top[static_cast<std::size_t>(pad - 1)]) +
                      static_cast<long>(steps[pad - 2]));
        }
    }
    if (ValueOf(top[1]) == 0 || ValueOf(top[static_cast<std::size_t>(checkedPad)]) >= height) {
        top.fill(std::nullopt);
    }
}

void PadLocator::ApplyLayoutRules(int height) {
    auto& top = form_.PadTop;
    const std::string& name = state_.gStripName;
    std::int16_t sanitizer = state_.gSanitizer;
    auto firstAtOrBelow = [&](std::int16_t limit) -> int {
        for (int i = 2; i <= 6; ++i) {
            if (ValueOf(top[static_cast<std::size_t>(i)]) >= limit) {
                return i;
            }
        }
        return 0;
    };
    bool chlorineGroup = sanitizer == 1 || sanitizer == 2 || sanitizer == 4 || sanitizer == 5 ||
                         sanitizer == 6 || sanitizer == 7 || sanitizer == 9;
    if (chlorineGroup) {
        if (vb::Contains(name, "Aquach")) {
            if (int i = firstAtOrBelow(164); i != 0) {
                top[5] = top[static_cast<std::size_t>(i + 1)];
                top[4] = top[static_cast<std::size_t>(i)];
                top[3] = Int16(ValueOf(top[4]) - 45L);
                top[2] = Int16(ValueOf(top[4]) - 90L);
                top[1] = Int16(ValueOf(top[4]) - 135L);
                top[6] = Int16(ValueOf(top[4]) + 92L);
            }
        } else if (vb::Contains(name, "Scan")) {
            CountedChain(6, height);
        }
    } else if (sanitizer == 3) {
        if (vb::Contains(name, "Rev") || vb::Contains(name, "Blue")) {
            top[1] = Int16(ValueOf(top[2]) - 104L);
        } else if (vb::Contains(name, "Plus")) {
            if (int i = firstAtOrBelow(126); i != 0) {
                top[4] = top[static_cast<std::size_t>(i + 1)];
                top[2] = Int16(ValueOf(top[3]) - 45L);
                top[1] = Int16(ValueOf(top[3]) - 90L);
            }
        } else if (vb::Contains(name, "5")) {
            CountedChain(5, height);
        } else {
            top[1] = Int16(ValueOf(top[2]) - 48L);
        }
    }
}

void PadLocator::ShowPadTops() {
    if (state_.gSanitizer >= 3 && vb::Contains(state_.gStripName, "Rev")) {
        form_.PadNo = 5;
    }
    if (form_.PadNo <= 1) {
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
    if (form_.PadCount == form_.LeftPadCount) {
        for (int j = form_.RightPadCount; j <= form_.PadNo - 1; ++j) {
            int index = j - form_.RightPadCount + 1;
            show(j, index >= 0 && index <= 12 ? text(form_.PadTop[static_cast<std::size_t>(index)])
                                              : "");
        }
    } else {
        for (int j = 1; j <= form_.PadNo - 1 && j <= 12; ++j) {
            show(j - 1, text(form_.PadTop[static_cast<std::size_t>(j)]));
        }
    }
}

void PadLocator::FindPads() {
    form_.WhiteEnd = 0;
    if (form_.WhiteScan) {
        for (int pad = 1; pad <= 7; ++pad) {
            form_.PadTop[static_cast<std::size_t>(pad)] = static_cast<std::int16_t>(35 * pad);
        }
    }
    StoreBlackAdjustment();
    ChooseColumn();
    if (state_.gStripPhase != 3) {
        form_.Text5.fill("");
        if (!form_.WhiteScan) {
            form_.PadTop.fill(std::nullopt);
        }
    }
    WhiteReferenceSearch();
    if (form_.BlackLevel < 500) {
        platform_.person.ShowMessage(kTrayMessage, "");
        state_.gTrayOut = true;
        return;
    }
    int height = form_.Picture1.Height();
    std::vector<std::int32_t> rowScore = ScoreRows(height);
    helpers_.WaitSeconds(1);
    SearchPads(rowScore, height);
    ApplyLayoutRules(height);
    ShowPadTops();
}

bool PadLocator::CountPads() {
    int count = 0;
    int height = form_.Picture1.Height();
    for (int y = form_.PadFocus; y < height; ++y) {
        for (int x = form_.ScanX; x < form_.ScanX + kScanColumnWidth; ++x) {
            std::int32_t colour = form_.Picture1.Point(x, y);
            double r = ExtractR(colour) / 255.0;
            double g = ExtractG(colour) / 255.0;
            double b = ExtractB(colour) / 255.0;
            double lightness = (std::min({r, g, b}) + std::max({r, g, b})) / 2;
            if (lightness >= 0.7) {
                continue;
            }
            ++count;
            if (count < 7) {
                form_.PadTop[static_cast<std::size_t>(count)] = Int16(y + 6L);
            }
            y += 30;
        }
    }
    return count != 0;
}

} // namespace brook
