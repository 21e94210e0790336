#include "ui/QtOperator.h"

#include "catalogue/Form5.h"
#include "catalogue/Teststrips.h"
#include "core/ProgramState.h"
#include "session/Form1.h"
#include "session/ScanWindow.h"
#include "ui/ApprovedStripsView.h"
#include "ui/ColourStyle.h"
#include "ui/DevelopmentTimerView.h"
#include "ui/Form1View.h"
#include "ui/LauncherView.h"
#include "ui/StripSelectionView.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <vector>

namespace brook {
namespace {

QString ToQt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString TitleOrApplication(std::string_view title) {
    return title.empty() ? ToQt(ProgramState::gAppName) : ToQt(title);
}

QStringList ButtonRow(std::int32_t buttons) {
    switch (buttons) {
    case 1:
        return {"Ok", "Cancel"};
    case 2:
        return {"Abort", "Retry", "Ignore"};
    case 3:
        return {"Yes", "No", "Cancel"};
    case 4:
        return {"Yes", "No"};
    case 5:
        return {"Retry", "Cancel"};
    default:
        return {"Ok"};
    }
}

// The prompt's colours apply only when greater than 0; otherwise the system's stay.
QString PromptColour(const char* property, std::int32_t colour) {
    return colour > 0 ? ColourStyle(property, static_cast<std::uint32_t>(colour)) : QString();
}

} // namespace

QtOperator::QtOperator(const FileSystem& files)
    : files_(files) {}

void QtOperator::ShowMessage(std::string_view text, std::string_view title) {
    QMessageBox::information(nullptr, TitleOrApplication(title), ToQt(text));
}

bool QtOperator::AskYesNo(std::string_view text, std::string_view title) {
    return QMessageBox::question(nullptr, TitleOrApplication(title), ToQt(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> QtOperator::InputBox(std::string_view prompt, std::string_view title,
                                                std::string_view defaultAnswer) {
    bool ok = false;
    QString answer = QInputDialog::getText(nullptr, TitleOrApplication(title), ToQt(prompt),
                                           QLineEdit::Normal, ToQt(defaultAnswer), &ok);
    if (!ok) {
        return std::nullopt;
    }
    return answer.toStdString();
}

std::int32_t QtOperator::Msg(const MsgBoxRequest& request) {
    QMessageBox box;
    box.setWindowTitle(TitleOrApplication(request.title));
    box.setText(ToQt(request.prompt));
    box.setStyleSheet(QStringLiteral("QMessageBox { background: rgb(192,192,255); }"));
    QStringList captions = ButtonRow(request.buttons);
    std::vector<QPushButton*> buttons;
    for (const QString& caption : captions) {
        buttons.push_back(box.addButton(caption, QMessageBox::ActionRole));
    }
    std::int32_t defaultButton =
        std::clamp<std::int32_t>(request.defaultBtn, 1, static_cast<std::int32_t>(buttons.size()));
    box.setDefaultButton(buttons[static_cast<std::size_t>(defaultButton - 1)]);
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return 0;
}

std::string QtOperator::PasswordPrompt(const PasswordPromptRequest& request) {
    QInputDialog dialog;
    dialog.setWindowTitle(TitleOrApplication(request.title));
    dialog.setLabelText(ToQt(request.prompt));
    dialog.setTextValue(ToQt(request.defaultText));
    dialog.setTextEchoMode(request.maskChar.empty() ? QLineEdit::Normal : QLineEdit::Password);
    QString style = PromptColour("color", request.textColor) +
                    PromptColour("background-color", request.backColor);
    QString sheet;
    if (!style.isEmpty()) {
        sheet = QStringLiteral("QInputDialog, QLabel, QPushButton { %1 }").arg(style);
    }
    if (!request.maskChar.empty()) {
        // The mask the operator is told of (a "*"), not the style's bullet.
        sheet += QStringLiteral(" QLineEdit { lineedit-password-character: %1; }")
                     .arg(static_cast<unsigned char>(request.maskChar.front()));
    }
    if (!sheet.isEmpty()) {
        dialog.setStyleSheet(sheet);
    }
    QFont font(request.fontName.empty() ? QStringLiteral("MS Sans Serif") : ToQt(request.fontName),
               request.fontSize > 0 ? request.fontSize : 8);
    dialog.setFont(font);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.textValue().toStdString();
}

void QtOperator::ShowLauncher(frmRegister& launcher) {
    LauncherView view(launcher, files_);
    view.exec();
}

void QtOperator::ShowApprovedStrips(Teststrips& window) {
    window.Form_Load();
    if (window.IsClosed()) {
        return;
    }
    ApprovedStripsView view(window);
    view.exec();
}

void QtOperator::ShowStripSelection(Form5& window) {
    StripSelectionView view(window);
    view.exec();
}

void QtOperator::ShowDevelopmentTimer(const DevelopmentTimerRequest& request) {
    DevelopmentTimerView view(request);
    view.exec();
}

void QtOperator::ShowMainWindow(ScanWindow& window) {
    // In automatic mode the test cycle runs inside the load, the window hidden; the load
    // returns in operator mode (calibration, a failed bar code check, the cycle's error path).
    window.Form_Load();
    window.Form().Visible = true;
    Form1View view(window, window.State().gDPI);
    view.PlaceOnWorkArea();
    view.Refresh();
    // CLOSE and the close box end the program by handing back to the host; until then the
    // window's buttons run the session.
    QEventLoop loop;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    loop.exec();
}

std::optional<std::size_t> QtOperator::ChooseScanner(const std::vector<std::string>& scanners) {
    QStringList items;
    for (const auto& line : scanners) {
        items << ToQt(line);
    }
    bool chosen = false;
    QString item = QInputDialog::getItem(nullptr, QStringLiteral("Select Source"),
                                         QStringLiteral("Sources:"), items, 0, false, &chosen);
    if (!chosen) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(items.indexOf(item));
}

} // namespace brook
