#include "session/Form1.h"

namespace brook {

Form1::Form1() {
    Text2.fill("0");
    Swatch.fill(0x00FFFFFF); // white text boxes until a pad's colour is sampled
    for (int i = 0; i < 24; ++i) {
        Text1[static_cast<std::size_t>(i)] = "0";
    }
}

bool Form1::SetChartCell(std::string& cell, const std::string& text) {
    if (cell == text) {
        return false;
    }
    cell = text;
    return true;
}

} // namespace brook
