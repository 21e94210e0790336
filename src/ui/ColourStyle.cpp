/*
 * Turns a 32-bit colour into one style-sheet declaration for the given property. With the high bit
 * set, a low byte of 14, 15 or 18 names a palette role, and any other index gives an empty string.
 */
#include "ui/ColourStyle.h"

namespace brook {

QString ColourStyle(const char* property, std::uint32_t colour) {
    if ((colour & 0x80000000u) != 0) {
        // The system colours the windows use, by their classic index.
        const char* role = nullptr;
        switch (colour & 0xFF) {
        case 14:
            role = "highlighted-text";
            break;
        case 15:
            role = "button";
            break;
        case 18:
            role = "button-text";
            break;
        default:
            return {};
        }
        return QStringLiteral("%1: palette(%2);").arg(QLatin1String(property), QLatin1String(role));
    }
    // Red is the low byte and blue the third, so 0x00FF8000 gives rgb(0,128,255).
    return QStringLiteral("%1: rgb(%2,%3,%4);")
        .arg(QLatin1String(property))
        .arg(colour & 0xFF)
        .arg((colour >> 8) & 0xFF)
        .arg((colour >> 16) & 0xFF);
}

} // namespace brook
