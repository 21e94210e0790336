/*
 * Shows a fixed-size dialog for a Form2 model: three drawings with captions, a strip line, a clock
 * line, instructions and two buttons that share one spot. A 100 ms timer and each click call
 * Refresh, which copies the model's captions, colours and button visibility into the widgets. A
 * click goes to the model's Command1_Click with the button's index, and the dialog accepts once
 * the model reports itself closed. All geometry is designed in twips and turned into pixels by Px.
 */
#include "ui/DevelopmentTimerView.h"

#include "platform/Twips.h"
#include "session/Form2.h"
#include "ui/ColourStyle.h"
#include "ui/Resources.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

namespace brook {
namespace {

// Refresh runs ten times a second, so the clock line follows the model without the model calling
// back into the view.
constexpr int kRefreshMilliseconds = 100;
// Twips below the screen's top, and to the right of the centred position; PlaceAsDesigned uses
// both.
constexpr int kTopTwips = 200;
constexpr int kRightOfMiddleTwips = 200;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

DevelopmentTimerView::DevelopmentTimerView(Form2& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , model_(model) {
    setObjectName(QStringLiteral("Form2"));
    // The dialog keeps the model's designed size, converted once, and cannot be resized.
    setFixedSize(Px(Form2::kWidthTwips), Px(Form2::kHeightTwips));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(16.5);
    font.setBold(true);
    setFont(font);
    const struct {
        const char* drawing;
        const char* caption;
    } figures[] = {{"timer-dip.svg", "1 - Dip"},
                   {"timer-place.svg", "2  - Place in channel"},
                   {"timer-push.svg", "3 - Push forward to end"}};
    // Drawings start 240 twips in and step 3645, so their left edges are at 240, 3885 and 7530.
    // Each is 3400 wide, leaving 245 twips between them, with its caption below at 1470.
    int x = 240;
    for (const auto& figure : figures) {
        auto* picture = new QLabel(this);
        picture->setGeometry(Px(x), Px(120), Px(3400), Px(1320));
        // The drawing is rendered at the label's pixel size, so setGeometry has to come first.
        picture->setPixmap(BuiltInDrawing(QString::fromLatin1(figure.drawing), picture->size()));
        auto* caption = new QLabel(QString::fromLatin1(figure.caption), this);
        caption->setGeometry(Px(x), Px(1470), Px(3400), Px(330));
        caption->setAlignment(Qt::AlignCenter);
        caption->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));
        x += 3645;
    }
    stripLine_ = new QLabel(this);
    stripLine_->setObjectName(QStringLiteral("Label3"));
    stripLine_->setGeometry(Px(240), Px(1860), Px(10890), Px(420));
    clockLine_ = new QLabel(this);
    clockLine_->setObjectName(QStringLiteral("lblTime(0)"));
    clockLine_->setGeometry(Px(240), Px(2280), Px(10890), Px(420));
    // Set on each: under the window's style sheet a child does not take the window's font.
    for (QLabel* line : {stripLine_, clockLine_}) {
        line->setFont(font);
    }
    instructions_ = new QLabel(this);
    instructions_->setObjectName(QStringLiteral("lblTime(1)"));
    instructions_->setGeometry(Px(240), Px(2760), Px(10890), Px(2400));
    instructions_->setWordWrap(true);
    instructions_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions_->setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    instructions_->setStyleSheet(QStringLiteral("color: rgb(0,0,255);"));
    start_ = new QPushButton(this);
    start_->setObjectName(QStringLiteral("Command1(1)"));
    scan_ = new QPushButton(this);
    scan_->setObjectName(QStringLiteral("Command1(0)"));
    // Both buttons get the same rectangle. Refresh shows or hides each by its control's visible
    // flag, so the model decides which of them is seen there.
    for (QPushButton* button : {start_, scan_}) {
        button->setGeometry(Px(4185), Px(5220), Px(3000), Px(600));
        button->setAutoDefault(false);
        button->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    }
    // The indexes match the object names Command1(1) and Command1(0) and are passed on to the
    // model's Command1_Click.
    connect(start_, &QPushButton::clicked, this, [this] { Click(1); });
    connect(scan_, &QPushButton::clicked, this, [this] { Click(0); });
    auto* refresh = new QTimer(this);
    connect(refresh, &QTimer::timeout, this, [this] { Refresh(); });
    refresh->start(kRefreshMilliseconds);
    // Filled once before the dialog appears, so it never opens with empty labels.
    Refresh();
    PlaceAsDesigned();
}

void DevelopmentTimerView::PlaceAsDesigned() {
    // Near the top and a little right of the middle, so the main window's grid stays visible.
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect area = screen->geometry();
    int screenTwips = twips::FromPixels(area.width());
    // For example, a screen 15360 twips wide with a 10000-twip form gives (15360 - 10000) / 2 +
    // 200 = 2880 twips from the screen's left edge.
    move(area.left() + Px((screenTwips - Form2::kWidthTwips) / 2 + kRightOfMiddleTwips),
         area.top() + Px(kTopTwips));
}

int DevelopmentTimerView::Px(int twips) const {
    return twips::ToPixels(twips);
}

void DevelopmentTimerView::Refresh() {
    setWindowTitle(Q(model_.caption));
    // Rebuilt on each tick, so a background colour the model changes shows within 100 ms. An empty
    // declaration from ColourStyle leaves the dialog's default background.
    setStyleSheet(
        QStringLiteral("QDialog { %1 }").arg(ColourStyle("background", model_.backColor)));
    stripLine_->setText(Q(model_.Label3.caption));
    clockLine_->setText(Q(model_.lblTime0.caption));
    // The design breaks the steps apart with runs of blanks sized to its width; here each
    // run is the line break it stood for.
    static const QRegularExpression kStepBreak(QStringLiteral(" {10,}"));
    // Ten or more blanks in a row become one line break. For example, "Dip the strip" followed by
    // twelve blanks and "Wait" shows as two lines.
    instructions_->setText(Q(model_.lblTime1.caption).replace(kStepBreak, QStringLiteral("\n")));
    for (auto [button, control] :
         {std::pair{start_, &model_.StartTimer}, std::pair{scan_, &model_.ScanStrip}}) {
        button->setText(Q(control->caption));
        button->setVisible(control->visible);
        button->setStyleSheet(ColourStyle("background-color", control->backColor));
    }
}

void DevelopmentTimerView::Click(int index) {
    model_.Command1_Click(index);
    Refresh();
    // Checked after Refresh, so the final captions are applied even when this click closes the
    // dialog.
    if (model_.IsClosed()) {
        accept();
    }
}

void DevelopmentTimerView::reject() {
    // It goes on to the scan as "Scan  Strip" does, but not in the middle of a timing: the
    // strip is developing (the window stays, so the close is ignored).
    if (model_.IsTiming()) {
        return;
    }
    // Outside a timing, leaving counts as pressing the scan button (index 0) before the dialog
    // closes.
    model_.Command1_Click(0);
    QDialog::reject();
}

} // namespace brook
