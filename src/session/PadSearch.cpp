/*
 * Free functions that read a PictureBox for the pad locator. FindWhiteReference measures a bright
 * run in an 11-pixel column, and ScoreRows scores dark pixels in a 13-pixel column. SearchPads
 * turns high-scoring rows into pad tops, CountPads counts dark pixels by lightness, and
 * ApplyLayoutRules adjusts the tops by sanitizer code and strip name. Brightness is always the sum
 * of the three channels, and an empty top and a 0 top are both treated as not found.
 */
#include "session/PadSearch.h"

#include "colour/ColourChannels.h"
#include "core/PictureBox.h"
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
constexpr int kLastPadIndex = 12;

// Empty reads as 0, so every test treats a missing top like a top at row 0.
std::int16_t ValueOf(const std::optional<std::int16_t>& entry) {
    return entry.value_or(0);
}

std::int32_t Brightness(std::int32_t colour) {
    return ExtractR(colour) + ExtractG(colour) + ExtractB(colour);
}

// Pad 1 counted, the others at fixed steps from it; all emptied when pad 1 is missing or the
// checked pad lies below the picture.
void CountedChain(PadTops& top, int checkedPad, const PictureBox& picture, int scanX,
                  int padFocus) {
    // Cleared first so the count fills pads from 1 with nothing left over.
    top.fill(std::nullopt);
    CountPads(picture, scanX, padFocus, top);
    if (ValueOf(top[1]) != 0) {
        // Example: pad 1 counted at 40 gives pads 2..6 at 90, 135, 182, 230 and 279.
        const int steps[] = {50, 45, 47, 48, 49};
        for (int pad = 2; pad <= 6; ++pad) {
            top[static_cast<std::size_t>(pad)] =
                vb::Int16(ValueOf(top[static_cast<std::size_t>(pad - 1)]) +
                          static_cast<long>(steps[pad - 2]));
        }
    }
    // The checked pad is 6 for "Scan" strips and 5 for "5" strips; if it reaches the picture
    // height, the whole chain is dropped.
    if (ValueOf(top[1]) == 0 ||
        ValueOf(top[static_cast<std::size_t>(checkedPad)]) >= picture.Height()) {
        top.fill(std::nullopt);
    }
}

} // namespace

WhiteReference FindWhiteReference(const PictureBox& picture, int scanX, int firstRow) {
    WhiteReference white;
    // The search covers row 200 itself.
    for (int y = firstRow; y <= kWhiteSearchLastRow; ++y) {
        int brightCount = 0;
        for (int x = scanX; x < scanX + kWhiteColumnWidth; ++x) {
            std::int32_t colour = picture.Point(x, y);
            std::int32_t sum = Brightness(colour);
            if (sum > kBrightPixel) {
                white.sumBrightness += sum;
                white.sumRed += ExtractR(colour);
                white.sumGreen += ExtractG(colour);
                white.sumBlue += ExtractB(colour);
                ++brightCount;
            }
        }
        // A row with even one dark pixel resets the run and the sums, so the sums cover only the
        // current run. The run completes on its sixth all-bright row (6 × 11 = 66), which becomes
        // endRow. A run cut short at row 200 leaves a non-zero runLength but no endRow.
        if (brightCount == kWhiteColumnWidth) {
            white.runLength += kWhiteColumnWidth;
            if (white.runLength >= kWhiteRunComplete) {
                white.endRow = y;
                break;
            }
        } else {
            white.runLength = 0;
            white.sumBrightness = white.sumRed = white.sumGreen = white.sumBlue = 0;
        }
    }
    return white;
}

std::vector<std::int32_t> ScoreRows(const PictureBox& picture, int scanX, int whiteEnd,
                                    std::int32_t blackLevel) {
    int height = picture.Height();
    // Example: a picture 300 rows high gives 286 entries; a picture under 15 rows gives none.
    std::vector<std::int32_t> rowScore(
        static_cast<std::size_t>(std::max(0, height - kBottomMargin + 1)), 0);
    // A left strip's search starts above the picture; those rows have nothing to score.
    for (int y = std::max(0, whiteEnd + 2); y <= height - kBottomMargin; ++y) {
        for (int x = scanX; x < scanX + kScanColumnWidth; ++x) {
            if (Brightness(picture.Point(x, y)) <= blackLevel) {
                // A fully dark row scores 65, so a row needs 12 of its 13 pixels dark to reach the
                // pad score of 60.
                rowScore[static_cast<std::size_t>(y)] += 5;
            }
        }
    }
    return rowScore;
}

std::int16_t SearchPads(PadTops& tops, const std::vector<std::int32_t>& rowScore,
                        const PadSearchRange& range) {
    auto padNo = static_cast<std::int16_t>(range.firstPadNo);
    auto lastRow = static_cast<int>(rowScore.size()) - 1;
    // The walk starts at the white reference's end, clamped to row 0.
    for (int y = std::max(0, range.whiteEnd); y <= lastRow; ++y) {
        // Checked before indexing, so no pad past 12 is touched.
        if (padNo > kLastPadIndex) {
            break;
        }
        auto& entry = tops[static_cast<std::size_t>(padNo)];
        // padNo moves on only when it fills an entry. While the current pad already holds a
        // non-zero top, later rows can only be tested against that same pad.
        if (rowScore[static_cast<std::size_t>(y)] >= kPadRowScore && ValueOf(entry) == 0) {
            entry = vb::Int16(y + static_cast<long>(range.topOffset));
            // Together with the loop's ++y, a top found at row 50 sends the next look to row 91.
            y += 40;
            padNo = vb::Int16(padNo + 1L);
            if (padNo == range.stopAtPadNo) {
                break;
            }
        }
    }
    // One past the last pad filled, or firstPadNo when none was filled.
    return padNo;
}

bool CountPads(const PictureBox& picture, int scanX, int padFocus, PadTops& tops) {
    int count = 0;
    int height = picture.Height();
    for (int y = padFocus; y < height; ++y) {
        for (int x = scanX; x < scanX + kScanColumnWidth; ++x) {
            std::int32_t colour = picture.Point(x, y);
            double r = ExtractR(colour) / 255.0;
            double g = ExtractG(colour) / 255.0;
            double b = ExtractB(colour) / 255.0;
            // HSL lightness: the mean of the smallest and largest channel, each scaled to 0..1.
            double lightness = (std::min({r, g, b}) + std::max({r, g, b})) / 2;
            if (lightness >= 0.7) {
                continue;
            }
            ++count;
            // Counts past six are still counted but stored nowhere.
            if (count < 7) {
                tops[static_cast<std::size_t>(count)] = vb::Int16(y + 6L);
            }
            // The jump happens inside the pixel loop, so the column's remaining pixels are read on
            // the new row.
            y += 30;
        }
    }
    return count != 0;
}

void ApplyLayoutRules(PadTops& top, std::int16_t sanitizer, std::string_view name,
                      const PictureBox& picture, int scanX, int padFocus) {
    // Returns the first pad from 2 to 6 whose top is at or below the limit row, or 0 when there is
    // none.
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
            // Sequential on purpose, as the layout was defined: with i = 5, pad 4 takes the
            // value pad 5 has just been given.
            if (int i = firstAtOrBelow(164); i != 0) {
                top[5] = top[static_cast<std::size_t>(i + 1)];
                top[4] = top[static_cast<std::size_t>(i)];
                // Example: pad 4 at 200 gives pad 3 at 155, pad 2 at 110, pad 1 at 65 and pad 6 at
                // 292.
                top[3] = vb::Int16(ValueOf(top[4]) - 45L);
                top[2] = vb::Int16(ValueOf(top[4]) - 90L);
                top[1] = vb::Int16(ValueOf(top[4]) - 135L);
                top[6] = vb::Int16(ValueOf(top[4]) + 92L);
            }
        } else if (vb::Contains(name, "Scan")) {
            CountedChain(top, 6, picture, scanX, padFocus);
        }
    } else if (sanitizer == 3) {
        // Names are tested in order, so a name with both "Rev" and "Plus" takes this rule.
        // Sanitizer codes outside both groups leave the tops as found.
        if (vb::Contains(name, "Rev") || vb::Contains(name, "Blue")) {
            top[1] = vb::Int16(ValueOf(top[2]) - 104L);
        } else if (vb::Contains(name, "Plus")) {
            if (int i = firstAtOrBelow(126); i != 0) {
                top[4] = top[static_cast<std::size_t>(i + 1)];
                // Pads 2 and 1 are placed 45 and 90 rows above pad 3.
                top[2] = vb::Int16(ValueOf(top[3]) - 45L);
                top[1] = vb::Int16(ValueOf(top[3]) - 90L);
            }
        } else if (vb::Contains(name, "5")) {
            CountedChain(top, 5, picture, scanX, padFocus);
        } else {
            // Any other sanitizer-3 strip places pad 1 48 rows above pad 2.
            top[1] = vb::Int16(ValueOf(top[2]) - 48L);
        }
    }
}

} // namespace brook
