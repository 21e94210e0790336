/*
 * Holds the module's brand texts by number. Each brand block adds its contact lines, logo file and
 * Continue caption at fixed base numbers, shifted by the block's offset.
 */
#include "app/StringTable.h"

namespace brook {
namespace {

struct BrandBlock {
    int offset;
    const char* logoFile;
    const char* contactLines;
};

// Logo pictures lie in the application folder; contact lines are shown under the logo.
constexpr BrandBlock kBrandBlocks[] = {
    {0, "\\speedsys\\brook.bmp",
     "Brook water testing\r\nAsk your dealer for help with the scanner."},
    {900, "\\speedsys\\halvard.bmp",
     "Halvard pool and spa care\r\nAsk your Halvard dealer for help."},
    {1400, "\\speedsys\\brennard.bmp", "Brennard water care\r\nAsk your Brennard dealer for help."},
    {1900, "\\speedsys\\generic.bmp",
     "Water testing station\r\nAsk your dealer for help with the scanner."},
    {4800, "\\speedsys\\brook.bmp",
     "Brook water testing\r\nAsk your dealer for help with the scanner."},
    {5080, "\\speedsys\\vxm.bmp", "VXM water analysis\r\nAsk your VXM dealer for help."},
};

} // namespace

StringTable::StringTable() {
    // For offset 900, kLogoFile + 900 maps to \speedsys\halvard.bmp; offsets 0 and 4800 share one
    // logo under different numbers.
    for (const auto& block : kBrandBlocks) {
        texts_[kContactLines + block.offset] = block.contactLines;
        texts_[kLogoFile + block.offset] = block.logoFile;
        texts_[kContinueCaption + block.offset] = "CONTINUE";
    }
}

std::optional<std::string> StringTable::Text(int number) const {
    auto found = texts_.find(number);
    // A number that no block registered, such as one for an offset not listed, gives no text.
    if (found == texts_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace brook
