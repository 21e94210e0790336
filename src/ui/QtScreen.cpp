#include "ui/QtScreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace brook {
namespace {

constexpr double kTwipsPerInch = 1440.0;

QScreen* Primary() {
    return QGuiApplication::primaryScreen();
}

int ToTwips(int pixels, double dotsPerInch) {
    return static_cast<int>(pixels * kTwipsPerInch / (dotsPerInch > 0 ? dotsPerInch : 96.0));
}

} // namespace

int QtScreen::WidthTwips() {
    QScreen* screen = Primary();
    return screen == nullptr ? 0
                             : ToTwips(screen->geometry().width(), screen->logicalDotsPerInchX());
}

int QtScreen::HeightTwips() {
    QScreen* screen = Primary();
    return screen == nullptr ? 0
                             : ToTwips(screen->geometry().height(), screen->logicalDotsPerInchY());
}

} // namespace brook
