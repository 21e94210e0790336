#pragma once

#include "session/PadTops.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brook {

class PictureBox;

// The pad locator's steps on the picture, each on its own: they read the picture and what
// they are given, and keep nothing between calls.

// What the white reference search found in a strip's column: the length of the run of
// all-bright rows it ended on (0 when the last row looked at was not bright), the row where a
// complete run ended, and the channel sums over that run.
struct WhiteReference {
    std::int32_t runLength = 0;
    std::optional<int> endRow;
    std::int32_t sumBrightness = 0;
    std::int32_t sumRed = 0;
    std::int32_t sumGreen = 0;
    std::int32_t sumBlue = 0;
};

// From `firstRow` down to row 200: rows whose 11 pixels from `scanX` are all bright (red +
// green + blue above 600) add 11 to the run and their channels to the sums; any other row
// starts both again. A run of 66 completes the reference.
WhiteReference FindWhiteReference(const PictureBox& picture, int scanX, int firstRow);

// The row score table, rows 0 to height - 15: from two rows below the white reference's end,
// 5 points for each of the 13 pixels from `scanX` whose red + green + blue is at or below
// the black level.
std::vector<std::int32_t> ScoreRows(const PictureBox& picture, int scanX, int whiteEnd,
                                    std::int32_t blackLevel);

// Where the pad search goes and what it adds to the pad tops it finds.
struct PadSearchRange {
    int whiteEnd = 0;
    int firstPadNo = 0;
    int stopAtPadNo = 0;
    int topOffset = 0; // pad focus + its scroll bar - 1
};

// Walks the rows from the white reference's end: a row scoring 60 or more whose pad entry is
// empty or 0 becomes that pad's top (plus the offset), and the walk goes on 41 rows further
// with the next pad, until the stop pad or pad 12. Returns the pad number it stopped at.
std::int16_t SearchPads(PadTops& tops, const std::vector<std::int32_t>& rowScore,
                        const PadSearchRange& range);

// The dark-pad counter of two layout rules: from the pad focus row down, the first pixel of
// the 13 from `scanX` whose lightness is below 0.7 counts a pad (the first six give pad tops
// 6 rows lower), and the count goes on 31 rows further. True when it counted a pad.
bool CountPads(const PictureBox& picture, int scanX, int padFocus, PadTops& tops);

// The layout rules chosen by the sanitizer code and the right strip's name, which repair or
// complete the pad tops the search found. The counted chains ("Scan", "5") recount the
// strip's column in the picture.
void ApplyLayoutRules(PadTops& tops, std::int16_t sanitizer, std::string_view stripName,
                      const PictureBox& picture, int scanX, int padFocus);

} // namespace brook
