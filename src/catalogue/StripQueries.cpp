/*
 * Builds the catalogue query texts for a scanner model. Most pick the constant for the model's
 * brightness class, so each byClass array has exactly three entries, indexed 0..2.
 */
#include "catalogue/StripQueries.h"

namespace brook::queries {

std::int16_t BrightnessClass(std::int16_t scannerModel) {
    if (scannerModel == 2) {
        return 0;
    }
    return scannerModel == 1 ? 1 : 2;
}

std::string GridQuery(std::int16_t scannerModel) {
    const std::string_view byClass[] = {kG0, kG1, kG2};
    return std::string(byClass[BrightnessClass(scannerModel)]);
}

// n is pasted as STRIPID's text between quotes; for model 1 and n = 2 this gives kR1Head + "2')
// ORDER BY [STRIP]".
std::string RightChannelQuery(std::int16_t scannerModel, std::int16_t n) {
    std::string digits = std::to_string(n);
    switch (BrightnessClass(scannerModel)) {
    case 0:
        return std::string(kR0Head) + digits + std::string(kR0R1Tail);
    case 1:
        return std::string(kR1Head) + digits + std::string(kR0R1Tail);
    default:
        return std::string(kR2Head) + digits + std::string(kR2Tail);
    }
}

std::string LeftChannelQuery(std::int16_t scannerModel) {
    const std::string_view byClass[] = {kD0, kD1, kD2};
    return std::string(byClass[BrightnessClass(scannerModel)]);
}

std::string RightChartQuery(std::int16_t scannerModel) {
    const std::string_view byClass[] = {kS0, kS1, kS2};
    return std::string(byClass[BrightnessClass(scannerModel)]);
}

// Chooses by model, not by brightness class: model 2 gets L1, every other model L2.
std::string LeftChartQuery(std::int16_t scannerModel) {
    return std::string(scannerModel == 2 ? kL1 : kL2);
}

std::string NameQueryText(std::string_view name) {
    return std::string(kNHead) + "'" + std::string(name) + "'";
}

} // namespace brook::queries
