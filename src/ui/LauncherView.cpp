/*
 * Builds the launcher dialog from the frmRegister model, placing each widget at a twip position
 * converted to pixels. Clicks on three of the buttons run the model's handler through RunGuarded;
 * AfterClick then shows the model's new state and accepts the dialog once the model reports itself
 * closed. Refresh copies captions, visibility, colours and the logo from the model each time it
 * runs. Closing the dialog by reject first tells the model to close.
 */
#include "ui/LauncherView.h"

#include "app/frmRegister.h"
#include "platform/FileSystem.h"
#include "platform/Twips.h"
#include "ui/ColourStyle.h"
#include "ui/Resources.h"
#include "ui/StepGuard.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QString>

namespace brook {
namespace {

int Px(int twips) {
    return twips::ToPixels(twips);
}

// Classic buttons wrap a caption that does not fit onto a second line.
QString FittedCaption(const QPushButton* button, const QString& caption) {
    // Splits near the middle. For "Start Scan" (size 10, middle 5), the space at index 5 gives
    // "Start\nScan". The search looks backwards from the middle first, then forwards; six pixels
    // of the width are kept as margin.
    QFontMetrics metrics(button->font());
    int room = button->width() - 6;
    int middle = static_cast<int>(caption.size() / 2);
    int breakAt = caption.lastIndexOf(QLatin1Char(' '), middle);
    if (breakAt < 0) {
        breakAt = caption.indexOf(QLatin1Char(' '), middle);
    }
    // A caption that fits, or one with no space to break at, is returned unchanged.
    if (metrics.horizontalAdvance(caption) <= room || breakAt < 0) {
        return caption;
    }
    return caption.left(breakAt) + QLatin1Char('\n') + caption.mid(breakAt + 1);
}

QPushButton* MakeButton(QWidget* parent, int x, int y, int width, int height) {
    auto* button = new QPushButton(parent);
    button->setGeometry(Px(x), Px(y), Px(width), Px(height));
    return button;
}

} // namespace

LauncherView::LauncherView(frmRegister& model, const FileSystem& files, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , model_(model)
    , files_(files) {
    // The dialog's size is the model's fixed twip size, so the operator cannot resize it.
    setFixedSize(Px(frmRegister::kWidthTwips), Px(frmRegister::kHeightTwips));
    setStyleSheet(QStringLiteral(
        "QDialog { background: white; } * { font-family: Arial; font-weight: bold; }"));
    setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("Image2"));
    logo_->setGeometry(Px(1260), Px(1680), Px(7500), Px(3552));
    // Scaling makes any loaded picture or built-in drawing fill the label's designed area.
    logo_->setScaledContents(true);
    contact_ = new QLabel(this);
    contact_->setGeometry(Px(180), Px(5580), Px(3252), Px(1692));
    contact_->setWordWrap(true);
    sanitizerCaption_ = new QLabel(this);
    sanitizerCaption_->setGeometry(Px(7020), Px(5280), Px(1272), Px(252));
    sanitizerCaption_->setObjectName(QStringLiteral("Label10"));
    QFont small = font();
    small.setPointSizeF(7.5);
    sanitizerCaption_->setFont(small);
    sanitizer_ = new QLineEdit(this);
    sanitizer_->setObjectName(QStringLiteral("Text1"));
    sanitizer_->setGeometry(Px(8400), Px(5220), Px(312), Px(312));
    sanitizer_->setAlignment(Qt::AlignCenter);
    // Typing runs the box's change handler, which sets the sanitizer code.
    connect(sanitizer_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.SetText1Text(text.toStdString()); });
    start_ = MakeButton(this, 180, 4500, 1752, 432);
    continue_ = MakeButton(this, 4980, 5580, 1632, 432);
    // The larger font must be set before Refresh, because FittedCaption measures captions with the
    // button's own font.
    for (QPushButton* large : {start_, continue_}) {
        QFont font = large->font();
        font.setPointSizeF(16.5);
        large->setFont(font);
    }
    calibrate_ = MakeButton(this, 7740, 5580, 972, 432);
    stripsUsed_ = MakeButton(this, 6720, 5580, 972, 432);
    // Object names are the model's control names.
    continue_->setObjectName(QStringLiteral("cmdTry"));
    calibrate_->setObjectName(QStringLiteral("Command2"));
    stripsUsed_->setObjectName(QStringLiteral("Command3"));
    start_->setObjectName(QStringLiteral("Command1"));

    connect(continue_, &QPushButton::clicked, this, [this] {
        // The start sequence hides the launcher first; its questions then stand alone.
        hide();
        RunGuarded(this, [this] { model_.cmdTry_Click(); });
        if (!model_.IsClosed()) {
            show(); // the sequence stopped: the launcher is the operator's again
        }
        // Runs on both paths, so the buttons show the model's state after the step.
        AfterClick();
    });
    connect(calibrate_, &QPushButton::clicked, this, [this] {
        RunGuarded(this, [this] { model_.Command2_Click(); });
        AfterClick();
    });
    connect(stripsUsed_, &QPushButton::clicked, this, [this] {
        RunGuarded(this, [this] { model_.Command3_Click(); });
        AfterClick();
    });
    // The model's left and top are in twips, like the rest of the layout.
    move(Px(model_.left), Px(model_.top));
    // Runs last, once every widget it fills exists.
    Refresh();
}

void LauncherView::Refresh() {
    setWindowTitle(QString::fromStdString(model_.caption));
    auto show = [](QPushButton* button, const Control& control) {
        button->setText(FittedCaption(button, QString::fromStdString(control.caption)));
        button->setVisible(control.visible);
        button->setStyleSheet(ColourStyle("background-color", control.backColor));
    };
    show(continue_, model_.cmdTry);
    show(calibrate_, model_.Command2);
    show(stripsUsed_, model_.Command3);
    show(start_, model_.Command1);
    contact_->setText(QString::fromStdString(model_.contact.caption));
    contact_->setVisible(model_.contact.visible);
    sanitizerCaption_->setText(QString::fromStdString(model_.Label10.caption));
    sanitizerCaption_->setVisible(model_.Label10.visible);
    // Setting text only when it differs keeps the cursor in place while the operator types. Qt's
    // setText does not emit textEdited, so this never writes the text back to the model.
    if (sanitizer_->text().toStdString() != model_.Text1.caption) {
        sanitizer_->setText(QString::fromStdString(model_.Text1.caption));
    }
    sanitizer_->setVisible(model_.Text1.visible);
    QPixmap picture;
    auto logoFile = files_.HostPath(model_.Image2Picture);
    // The built-in drawing is used when there is no picture name, when the path cannot be mapped
    // to the host, or when loading fails.
    if (!model_.Image2Picture.empty() && logoFile &&
        picture.load(QString::fromStdString(logoFile->string()))) {
        logo_->setPixmap(picture);
    } else {
        logo_->setPixmap(BuiltInDrawing(QStringLiteral("brook-logo.svg"), logo_->size()));
    }
}

void LauncherView::AfterClick() {
    Refresh();
    if (model_.IsClosed()) {
        // The dialog ends as accepted only once the model itself has closed.
        accept();
    }
}

void LauncherView::reject() {
    // Escape and the title bar's close button come here. The check tells the model to close only
    // when it has not already done so.
    if (!model_.IsClosed()) {
        model_.CloseBox();
    }
    QDialog::reject();
}

} // namespace brook
