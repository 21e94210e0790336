/*
 * Answers each OperatorInterface request with either a stock Qt dialog or one of the module's
 * views, run modally with exec(). Requests backed by a window run the model's Form_Load first and
 * build the view over that same model, so the view only shows and forwards what the model holds.
 * Empty titles fall back to the application name. The main window instead runs a local event loop
 * that ends only when the application is about to quit.
 */
#include "ui/QtOperator.h"

#include "catalogue/Form5.h"
#include "catalogue/Teststrips.h"
#include "core/StartUpConfig.h"
#include "session/Form1.h"
#include "session/Form2.h"
#include "session/ScanWindow.h"
#include "ui/ApprovedStripsView.h"
#include "ui/ColourStyle.h"
#include "ui/DevelopmentTimerView.h"
#include "ui/Form1View.h"
#include "ui/LauncherView.h"
#include "ui/MsgBoxView.h"
#include "ui/PasswordPromptView.h"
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
    return title.empty() ? ToQt(StartUpConfig::gAppName) : ToQt(title);
}

} // namespace

QtOperator::QtOperator(const FileSystem& files, Clock& clock)
    : files_(files)
    , clock_(clock) {}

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
    // Cancel yields nullopt, which callers can tell apart from an accepted empty answer.
    if (!ok) {
        return std::nullopt;
    }
    return answer.toStdString();
}

std::int32_t QtOperator::Msg(const MsgBoxRequest& request) {
    MsgBoxView box(request, ToQt(StartUpConfig::gAppName));
    box.exec();
    // This is 0 when the box was closed without a button being pressed.
    return box.Result();
}

std::string QtOperator::PasswordPrompt(const PasswordPromptRequest& request) {
    PasswordPromptView dialog(request, ToQt(StartUpConfig::gAppName));
    // A cancelled prompt returns the same empty string as an accepted empty entry.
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
    // The load may close the window itself, and then no view is shown.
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
    // The timer lives on this stack frame, and exec returns before it is destroyed; its beep
    // callback sounds the platform's beep.
    Form2 timer(request, clock_, [] { QApplication::beep(); });
    timer.Form_Load();
    DevelopmentTimerView view(timer);
    view.exec();
}

void QtOperator::ShowMainWindow(ScanWindow& window) {
    // In automatic mode the test cycle runs inside the load, the window hidden; the load
    // returns in operator mode (calibration, a failed bar code check, the cycle's error path).
    window.Form_Load();
    window.Form().Visible = true;
    Form1View view(window, window.Config().gDPI);
    view.PlaceOnWorkArea();
    view.Refresh();
    // CLOSE and the close box end the program by handing back to the host; until then the
    // window's buttons run the session.
    QEventLoop loop;
    // The view and the model stay alive on this frame until the application is about to quit.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    loop.exec();
}

std::optional<std::size_t> QtOperator::ChooseScanner(const std::vector<std::string>& scanners) {
    QStringList items;
    for (const auto& line : scanners) {
        items << ToQt(line);
    }
    bool chosen = false;
    // The list is not editable and starts on the first source, so an accepted answer is always one
    // of the items.
    QString item = QInputDialog::getItem(nullptr, QStringLiteral("Select Source"),
                                         QStringLiteral("Sources:"), items, 0, false, &chosen);
    if (!chosen) {
        return std::nullopt;
    }
    // indexOf returns the first match, so among duplicate names the first one's index is returned.
    return static_cast<std::size_t>(items.indexOf(item));
}

} // namespace brook
