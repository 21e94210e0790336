/*
 * Reports the primary screen's size in twips, converting each axis at that axis's logical DPI, and
 * 0 when there is no primary screen.
 */
#include "ui/QtScreen.h"

#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace brook {
namespace {

QScreen* Primary() {
    return QGuiApplication::primaryScreen();
}

} // namespace

int QtScreen::WidthTwips() {
    QScreen* screen = Primary();
    // A result of 0 lets callers detect a missing screen rather than receive an assumed size.
    return screen == nullptr
               ? 0
               : twips::FromPixels(screen->geometry().width(), screen->logicalDotsPerInchX());
}

int QtScreen::HeightTwips() {
    QScreen* screen = Primary();
    return screen == nullptr
               ? 0
               : twips::FromPixels(screen->geometry().height(), screen->logicalDotsPerInchY());
}

} // namespace brook
