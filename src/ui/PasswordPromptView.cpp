/*
 * Configures the platform's input dialog from a PasswordPromptRequest: title, prompt, default text
 * and echo mode. A single style sheet carries the caller's colours, the mask character and the
 * label font. The dialog is repositioned each time it is shown.
 */
#include "ui/PasswordPromptView.h"

#include "platform/Twips.h"
#include "ui/ColourStyle.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace brook {
namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The caller's colours apply only when greater than 0; otherwise the system's stay.
QString PromptColour(const char* property, std::int32_t colour) {
    // A colour of 0 or below counts as unset and adds nothing to the sheet.
    return colour > 0 ? ColourStyle(property, static_cast<std::uint32_t>(colour)) : QString();
}

} // namespace

PasswordPromptView::PasswordPromptView(const PasswordPromptRequest& request,
                                       const QString& applicationTitle, QWidget* parent)
    : QInputDialog(parent)
    , xPos_(request.xPos)
    , yPos_(request.yPos) {
    setObjectName(QStringLiteral("PasswordPrompt"));
    setWindowTitle(request.title.empty() ? applicationTitle : Q(request.title));
    setLabelText(Q(request.prompt));
    setTextValue(Q(request.defaultText));
    setTextEchoMode(request.maskChar.empty() ? QLineEdit::Normal : QLineEdit::Password);
    QString style = PromptColour("color", request.textColor) +
                    PromptColour("background-color", request.backColor);
    QString sheet;
    // The colour selector is written only when at least one colour was given.
    if (!style.isEmpty()) {
        sheet = QStringLiteral("QInputDialog, QLabel, QPushButton { %1 }").arg(style);
    }
    if (!request.maskChar.empty()) {
        // The mask the operator is told of (a "*"), not the style's bullet.
        sheet += QStringLiteral(" QLineEdit { lineedit-password-character: %1; }")
                     .arg(static_cast<unsigned char>(request.maskChar.front()));
    }
    // The prompt's text takes the caller's font; in a styled dialogue only the sheet can say so.
    QString family =
        request.fontName.empty() ? QStringLiteral("MS Sans Serif") : Q(request.fontName);
    // An empty font name falls back to MS Sans Serif, and a size of 0 or below falls back to 8
    // points.
    int points = request.fontSize > 0 ? request.fontSize : 8;
    sheet +=
        QStringLiteral(" QLabel { font-family: \"%1\"; font-size: %2pt; }").arg(family).arg(points);
    setStyleSheet(sheet);
}

void PasswordPromptView::showEvent(QShowEvent* event) {
    QInputDialog::showEvent(event);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect area = screen->geometry();
    QPoint at = pos();
    // The frame size is only final after the base showEvent, so it is read here. -1 centres on the
    // primary screen, for example (1920 − 400) / 2 = 760; any other value is an absolute position
    // in twips.
    at.setX(xPos_ == -1 ? area.x() + (area.width() - frameGeometry().width()) / 2
                        : twips::ToPixels(xPos_));
    at.setY(yPos_ == -1 ? area.y() + (area.height() - frameGeometry().height()) / 2
                        : twips::ToPixels(yPos_));
    move(at);
}

} // namespace brook
