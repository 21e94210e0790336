#include "ui/ColourStyle.h"

namespace brook {

QString ColourStyle(const char* property, std::uint32_t colour) {
    if ((colour & 0x80000000u) != 0) {
        return {};
    }
    return QStringLiteral("%1: rgb(%2,%3,%4);")
        .arg(QLatin1String(property))
        .arg(colour & 0xFF)
        .arg((colour >> 8) & 0xFF)
        .arg((colour >> 16) & 0xFF);
}

} // namespace brook
