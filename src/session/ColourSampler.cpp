/*
 * Samples one mean colour for each pad of the strip being processed and writes it into that pad's
 * grid row. GetColor picks the scan column and first pad for the strip, samples each pad's window
 * in the picture, and passes the channel sums to ShowRowColour. ShowRowColour writes the mean into
 * the row's red, green and blue cells unless colour is manual, then tints the row's swatch from
 * whatever those cells hold.
 */
#include "session/ColourSampler.h"

#include "colour/ColourChannels.h"
#include "colour/PadWindowSampler.h"
#include "session/Form1.h"
#include "session/ReadingRecord.h"
#include "vb/VbError.h"
#include "vb/VbNumber.h"

#include <algorithm>

namespace brook {
namespace {

int CellChannel(const std::string& text) {
    // The swatch follows the cell's text, typed or sampled; RGB takes at most 255.
    return std::clamp<int>(vb::CInt(vb::Val(text)), 0, 255);
}

} // namespace

ColourSampler::ColourSampler(ReadingRecord& record, Form1& form)
    : record_(record)
    , form_(form) {}

void ColourSampler::ShowRowColour(int row, std::int32_t sumRed, std::int32_t sumGreen,
                                  std::int32_t sumBlue, std::int32_t rows) {
    // A row outside the grid is skipped, and zero sampled rows would divide by zero.
    if (row < 0 || row >= Form1::kRows || rows == 0) {
        return;
    }
    using Channel = Form1::Channel;
    std::string& red = form_.PadColour(row, Channel::Red);
    std::string& green = form_.PadColour(row, Channel::Green);
    std::string& blue = form_.PadColour(row, Channel::Blue);
    if (!form_.ManualColor) {
        // Each channel is its sum over the sampled rows, capped at 255: 3000 over 20 rows shows
        // "150", and 6000 over 20 shows "255".
        red = std::to_string(std::min(sumRed / rows, 255));
        green = std::to_string(std::min(sumGreen / rows, 255));
        blue = std::to_string(std::min(sumBlue / rows, 255));
    }
    try {
        form_.Swatch[static_cast<std::size_t>(row)] =
            Rgb(CellChannel(red), CellChannel(green), CellChannel(blue));
    } catch (const vb::VbError&) {
        // A cell the operator filled with something unreadable leaves the swatch as it was.
    }
}

void ColourSampler::GetColor() {
    int firstPad = 1;
    // Phase 3 is the left strip. Otherwise the cells start at 255 before sampling, unless the
    // operator types the colours.
    bool left = record_.gStripPhase == 3;
    if (left) {
        form_.StripXOffset = 0;
        form_.ScanX = form_.LeftStripX;
        firstPad = form_.LeftPadCount;
    } else if (!form_.ManualColor) {
        for (int row = 0; row < Form1::kRows; ++row) {
            for (auto channel :
                 {Form1::Channel::Red, Form1::Channel::Green, Form1::Channel::Blue}) {
                form_.PadColour(row, channel) = "255";
            }
        }
    }
    PadWindowSampler windows(form_.Picture1);
    for (int pad = firstPad; pad <= firstPad + form_.PadCount - 1; ++pad) {
        // SamplePass is 1 while a pad is sampled and 2 once its sums are in.
        record_.SamplePass = 1;
        record_.SampleFlag = true;
        // A pad beyond the table's range, or one whose top was not found, is sampled from top 0.
        int top =
            pad >= 0 && pad <= 12 ? form_.PadTop[static_cast<std::size_t>(pad)].value_or(0) : 0;
        PadSample sample = windows.Sample(form_.ScanX, top, form_.VScroll1[1]);
        record_.SamplePass = 2;
        // Left-strip pads go in the rows after the right strip's, at pad + RightPadCount - 1.
        // Right-strip pad 1 goes in row 0.
        int row = left ? pad + form_.RightPadCount - 1 : pad - 1;
        ShowRowColour(row, sample.sumRed, sample.sumGreen, sample.sumBlue, sample.rows);
    }
}

} // namespace brook
