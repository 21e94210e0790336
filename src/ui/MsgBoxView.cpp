/*
 * Builds the module's message box from a MsgBoxRequest. The fonts are set up first so that
 * MsgBoxLayout can measure the prompt in twips through three callbacks, and every child widget is
 * then placed at the pixel box the layout returns. Each button click records its 1-based index and
 * the check box's state before accepting, so Result() and DontAsk() are read after exec() returns.
 * The default button is clamped once here and given the focus again each time the window is shown;
 * warning, information and error icons also beep then.
 */
#include "ui/MsgBoxView.h"

#include "core/MsgBoxLayout.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace brook {
namespace {

constexpr double kWindowPoints = 13.5;
constexpr double kMessagePoints = 12;
constexpr double kButtonPoints = 10.5;

int Px(int twips) {
    return twips::ToPixels(twips);
}

int Twips(int pixels) {
    return twips::FromPixels(pixels);
}

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Only 1 to 3 get their own icon; 4 and any other value fall to the question icon.
QStyle::StandardPixmap IconFor(std::int32_t icon) {
    switch (icon) {
    case 1:
        return QStyle::SP_MessageBoxWarning;
    case 2:
        return QStyle::SP_MessageBoxInformation;
    case 3:
        return QStyle::SP_MessageBoxCritical;
    default:
        return QStyle::SP_MessageBoxQuestion;
    }
}

// With no primary screen the layout is given the width of a 1024-pixel screen.
int ScreenWidthTwips() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return Twips(screen != nullptr ? screen->geometry().width() : 1024);
}

} // namespace

MsgBoxView::MsgBoxView(const MsgBoxRequest& request, const QString& applicationTitle,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
    , icon_(request.msgIcon >= 1 && request.msgIcon <= 4 ? request.msgIcon : 0) {
    setObjectName(QStringLiteral("frmMsgBox"));
    setWindowTitle(request.title.empty() ? applicationTitle : Q(request.title));
    setStyleSheet(QStringLiteral("QDialog { background: rgb(192,192,255); }"));
    // The window and the message take the buttons' font name (Arial) in their own sizes: the
    // window's 13.5 points, in which the layout measures the text, the message's 12 and the
    // buttons' 10.5.
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPointSizeF(kWindowPoints);
    setFont(windowFont);
    QFontMetrics metrics(windowFont);
    // The callbacks give a single-line width, an unwrapped height and a height wrapped at a width
    // in twips. The 100000-pixel rectangles keep the text from being clipped. They capture metrics
    // by reference, so they are only valid while For runs.
    MsgBoxLayout::Measure measure{
        [&](std::string_view text) { return Twips(metrics.horizontalAdvance(Q(text))); },
        [&](std::string_view text) {
            return Twips(metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, Q(text)).height());
        },
        [&](std::string_view text, int width) {
            return Twips(
                metrics.boundingRect(QRect(0, 0, Px(width), 100000), Qt::TextWordWrap, Q(text))
                    .height());
        }};
    // icon_ is 0 for any msgIcon outside 1..4, so the layout reserves room for an icon only when
    // one will be drawn.
    MsgBoxLayout layout = MsgBoxLayout::For(request.prompt, request.buttons, icon_ != 0,
                                            request.showDontAsk, ScreenWidthTwips(), measure);
    auto place = [](QWidget* widget, const MsgBoxLayout::Box& box) {
        widget->setGeometry(Px(box.left), Px(box.top), Px(box.width), Px(box.height));
    };

    if (icon_ != 0) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("Icon"));
        icon->setPixmap(style()->standardIcon(IconFor(icon_)).pixmap(32, 32));
        // The icon takes a fixed 32-pixel spot in the corner, not a box from the layout.
        icon->setGeometry(9, 10, 32, 32);
    }
    auto* message = new QLabel(Q(request.prompt), this);
    message->setObjectName(QStringLiteral("lblMsg"));
    QFont messageFont(QStringLiteral("Arial"));
    messageFont.setPointSizeF(kMessagePoints);
    message->setFont(messageFont);
    message->setWordWrap(layout.wraps);
    place(message, layout.label);

    defaultButton_ = MsgBoxLayout::ClampDefault(request.defaultBtn, layout.captions.size());
    for (std::size_t i = 0; i < layout.captions.size(); ++i) {
        auto* button = new QPushButton(Q(layout.captions[i]), this);
        button->setObjectName(QStringLiteral("btnAction(%1)").arg(i));
        QFont buttonFont(QStringLiteral("Arial"));
        buttonFont.setPointSizeF(kButtonPoints);
        button->setFont(buttonFont);
        // With autoDefault off, tabbing to another button does not make it the Enter target; only
        // the clamped default button answers Enter.
        button->setAutoDefault(false);
        place(button, layout.buttons[i]);
        connect(button, &QPushButton::clicked, this, [this, i] {
            clicked_ = static_cast<std::int32_t>(i + 1);
            // dontAskBox_ is created after this loop, but it is only read when a button is
            // clicked, by which time it exists whenever showDontAsk asked for it.
            dontAsk_ = dontAskBox_ != nullptr && dontAskBox_->isChecked();
            accept();
        });
        buttons_.push_back(button);
    }
    if (request.showDontAsk) {
        dontAskBox_ = new QCheckBox(Q(MsgBoxLayout::kDontAsk), this);
        dontAskBox_->setObjectName(QStringLiteral("chkDontAsk"));
        place(dontAskBox_, layout.checkBox);
    }
    // defaultButton_ is 1-based, hence the -1 to index buttons_.
    QPushButton* focused = buttons_[static_cast<std::size_t>(defaultButton_ - 1)];
    focused->setDefault(true);
    setFocusProxy(focused);
    setFixedSize(Px(layout.windowWidth), Px(layout.windowHeight) - Px(405));
}

void MsgBoxView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The focus is set again on each show so that Enter and Space reach the default button.
    buttons_[static_cast<std::size_t>(defaultButton_ - 1)]->setFocus(Qt::TabFocusReason);
    // Warning, information and error come with the platform's sound; a question is silent.
    if (icon_ >= 1 && icon_ <= 3) {
        QApplication::beep();
    }
}

} // namespace brook
