/*
 * Samples one colour per pad from the picture and writes it into that pad's row of the Text1 grid
 * and its swatch. GetColor scans the right strip from pad 1, or the left strip when gStripPhase is
 * 3. For each pad it sums the lowest-green pixel of every pixel row in a 13-pixel window and hands
 * the sums to ShowRowColour. SamplePass is 1 while a window is read and 2 once it is done.
 */
#include "colour/ColourSampler.h"

#include "app/ProgramState.h"
#include "colour/ColourChannels.h"
#include "session/Form1.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"

#include <algorithm>
#include <cmath>

namespace brook {
namespace {

constexpr int kWindowWidth = 13;

int CellChannel(const std::string& text) {
    // The swatch follows the cell's text, typed or sampled; RGB takes at most 255.
    return std::clamp<int>(vb::CInt(vb::Val(text)), 0, 255);
}

} // namespace

ColourSampler::ColourSampler(ProgramState& state, Form1& form)
    : state_(state)
    , form_(form) {}

void ColourSampler::ShowRowColour(int row, std::int32_t sumRed, std::int32_t sumGreen,
                                  std::int32_t sumBlue, std::int32_t rows) {
    // Rows beyond the grid, and a window that summed no rows, change nothing.
    if (row < 0 || row >= Form1::kRows || rows == 0) {
        return;
    }
    auto cell = [this, row](int channel) -> std::string& {
        return form_.Text1[static_cast<std::size_t>(3 * row + channel)];
    };
    // Hand-typed colours keep their cells; otherwise each cell gets the integer mean, capped at
    // 255, so a red sum of 500 over 3 rows writes 166.
    if (!form_.ManualColor) {
        cell(0) = std::to_string(std::min(sumRed / rows, 255));
        cell(1) = std::to_string(std::min(sumGreen / rows, 255));
        cell(2) = std::to_string(std::min(sumBlue / rows, 255));
    }
    try {
        form_.Swatch[static_cast<std::size_t>(row)] =
            Rgb(CellChannel(cell(0)), CellChannel(cell(1)), CellChannel(cell(2)));
    } catch (const vb::VbError&) {
        // A cell the operator filled with something unreadable leaves the swatch as it was.
    }
}

void ColourSampler::GetColor() {
    int firstPad = 1;
    bool left = state_.gStripPhase == 3;
    if (left) {
        form_.StripXOffset = 0;
        form_.ScanX = form_.LeftStripX;
        firstPad = form_.LeftPadCount;
    } else if (!form_.ManualColor) {
        // Right-strip readings start all 24 cells, eight rows of three, at 255.
        for (int i = 0; i < 24; ++i) {
            form_.Text1[static_cast<std::size_t>(i)] = "255";
        }
    }
    std::int32_t sumRed = 0;
    std::int32_t sumGreen = 0;
    std::int32_t sumBlue = 0;
    std::int32_t rows = 0;
    // Declared outside the loops, so a row of colour-0 pixels repeats the pixel chosen in an
    // earlier row or pad.
    int chosenRed = 0;
    int chosenGreen = 0;
    int chosenBlue = 0;
    for (int pad = firstPad; pad <= firstPad + form_.PadCount - 1; ++pad) {
        int depth = form_.VScroll1[1];
        form_.SamplePass = 1;
        form_.SampleFlag = true;
        int top =
            pad >= 0 && pad <= 12 ? form_.PadTop[static_cast<std::size_t>(pad)].value_or(0) : 0;
        for (int y = top; y <= top + depth; ++y) {
            int lowestGreen = 255;
            for (int x = form_.ScanX; x < form_.ScanX + kWindowWidth; ++x) {
                std::int32_t colour = form_.Picture1.Point(x, y);
                form_.Picture1.PSet(x, y, kMarkColour);
                if (colour == 0) {
                    continue;
                }
                // Taken apart arithmetically, a point outside the picture (-1) comes out black
                // rather than red.
                int blue = std::max(0, static_cast<int>(std::floor(colour / 65536.0)));
                int green =
                    std::max(0, static_cast<int>(std::floor((colour - 65536.0 * blue) / 256.0)));
                int red = std::max(0, static_cast<int>(colour - 65536 * blue - 256 * green));
                if (green <= lowestGreen) {
                    lowestGreen = green;
                    chosenRed = red;
                    chosenGreen = green;
                    chosenBlue = blue;
                }
            }
            sumRed += chosenRed;
            sumGreen += chosenGreen;
            sumBlue += chosenBlue;
            ++rows;
        }
        form_.SamplePass = 2;
        // Right pad p goes to row p - 1; a left pad goes after the right pads, with pad p at row p
        // + RightPadCount - 1.
        int row = left ? pad + form_.RightPadCount - 1 : pad - 1;
        ShowRowColour(row, sumRed, sumGreen, sumBlue, rows);
        sumRed = sumGreen = sumBlue = rows = 0;
    }
}

} // namespace brook
