// Renders every window of the module into PNG files, on whatever Qt platform it is started on
// (scripts/screenshots uses the offscreen one): the windows as an operator sees them, over a
// machine of the test support that has read the sample six-way chlorine tray.

#include "app/frmRegister.h"
#include "platform/VirtualClock.h"
#include "session/Form2.h"
#include "support/SampleTrays.h"
#include "support/TestMachine.h"
#include "ui/ApprovedStripsView.h"
#include "ui/DevelopmentTimerView.h"
#include "ui/Form1View.h"
#include "ui/LauncherView.h"
#include "ui/MsgBoxView.h"
#include "ui/PasswordPromptView.h"
#include "ui/StripSelectionView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

bool Save(QWidget& window, const std::filesystem::path& file) {
    window.show();
    QApplication::processEvents();
    if (!window.grab().save(QString::fromStdString(file.string()))) {
        std::cerr << "take-screenshots: cannot write " << file.string() << '\n';
        return false;
    }
    std::cout << file.string() << '\n';
    window.hide();
    return true;
}

// A machine whose application folder holds the sample catalogue.
class SampleMachine {
public:
    explicit SampleMachine(const std::filesystem::path& catalogue) {
        module = &machine.BuildForReading();
        std::filesystem::create_directories(machine.prefix.Root() / "drive_c/app/speedsys");
        std::filesystem::copy_file(catalogue,
                                   machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    }
    brook::test::TestMachine machine;
    brook::Module* module = nullptr;
};

// Prepares the main window's model as after SCAN STRIP in calibration mode with the sample
// tray, one chart point corrected, at a screen resolution.
void ScanInCalibrationMode(SampleMachine& sample, int dotsPerInch) {
    brook::test::TestMachine& machine = sample.machine;
    brook::Module& module = *sample.module;
    machine.programs.OnStart([&](const brook::test::RecordingProgramStarter::StartRecord& start) {
        if (start.commandLine.ends_with("CLDR")) {
            brook::SaveBmpFile(brook::test::SampleTrays().front().image,
                               machine.prefix.Root() / "drive_c/app/testoff.bmp");
        }
    });
    module.config.gDPI = static_cast<std::int16_t>(dotsPerInch);
    module.choices.gCalibrate = true;
    module.choices.gSanitizer = 1;
    module.choices.gBright = "128";
    module.choices.gGamma = "1.8";
    machine.person.InStripSelection([](brook::Form5& selection) { selection.Cancel_Click(); });
    module.mainWindow.Form_Load();
    module.mainWindow.NewScan_Click();
    // The operator has corrected one chart point: SAVE CHANGES shows.
    module.mainWindow.TypeChartCell(false, 1, "6");
    module.form.Visible = true;
}

// The main window after SCAN STRIP in calibration mode, at the module's resolution.
bool MainWindow(const std::filesystem::path& folder, const std::filesystem::path& catalogue) {
    SampleMachine sample(catalogue);
    ScanInCalibrationMode(sample, 96);
    brook::Module& module = *sample.module;
    brook::Form1View view(module.mainWindow, module.config.gDPI);
    view.Refresh();
    return Save(view, folder / "main-window.png");
}

// The main window as the module shows it on a real screen: on the work area at a resolution,
// then grabbed. Fails, naming them, when a button the operator needs lies off the screen.
// With `flagged`, two points of the free chlorine chart are mistyped: a colour index above the
// point before it and a value that is no number, so its plot marks them.
bool MainWindowOnScreen(const std::filesystem::path& file, const std::filesystem::path& catalogue,
                        int dotsPerInch, bool flagged) {
    SampleMachine sample(catalogue);
    ScanInCalibrationMode(sample, dotsPerInch);
    brook::Module& module = *sample.module;
    if (flagged) {
        module.mainWindow.TypeChartCell(true, 2, ".75");
        module.mainWindow.TypeChartCell(false, 4, "O.5");
    }
    brook::Form1View view(module.mainWindow, module.config.gDPI);
    view.PlaceOnWorkArea();
    view.show();
    for (int round = 0; round < 20; ++round) {
        QApplication::processEvents();
        QThread::msleep(50);
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect shown = screen->availableGeometry();
    std::cout << "screen " << screen->geometry().width() << "x" << screen->geometry().height()
              << " (device pixel ratio " << screen->devicePixelRatio() << "), window "
              << view.width() << "x" << view.height() << ", zoom " << view.Zoom() << '\n';
    bool allShown = true;
    for (const char* name : {"barcode1", "NewScan", "GoTest", "Adjust0", "Clear1", "Restore"}) {
        auto* button = view.findChild<QPushButton*>(QString::fromLatin1(name));
        QRect at(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (button->isVisible() && !shown.contains(at)) {
            std::cerr << "take-screenshots: " << name << " lies off the screen at " << at.x() << ","
                      << at.y() << " " << at.width() << "x" << at.height() << '\n';
            allShown = false;
        }
    }
    // The whole screen: the chart may have a window of its own beside the main window's.
    if (!screen->grabWindow(0).save(QString::fromStdString(file.string()))) {
        std::cerr << "take-screenshots: cannot write " << file.string() << '\n';
        return false;
    }
    std::cout << file.string() << '\n';
    return allShown;
}

bool Launcher(const std::filesystem::path& folder) {
    brook::test::TestMachine machine;
    brook::Module& module = machine.Build();
    module.launcher.Form_Load();
    brook::LauncherView view(module.launcher, machine.files);
    return Save(view, folder / "launcher.png");
}

bool StripWindows(const std::filesystem::path& folder, const std::filesystem::path& catalogue) {
    SampleMachine sample(catalogue);
    brook::Module& module = *sample.module;
    module.choices.gBarCodeOK = false;
    module.approvedStrips.Form_Load();
    brook::ApprovedStripsView approved(module.approvedStrips);
    module.choices.gSanitizer = 1;
    module.stripSelection.Form_Load();
    brook::StripSelectionView selection(module.stripSelection);
    return Save(approved, folder / "approved-strips.png") &&
           Save(selection, folder / "strip-selection.png");
}

bool Dialogs(const std::filesystem::path& folder) {
    brook::VirtualClock clock;
    brook::Form2 timer({"Aquachek Silver 7", 30, 1, 2}, clock, [] {});
    timer.Form_Load();
    brook::DevelopmentTimerView timerView(timer);
    brook::MsgBoxView message(
        {std::string(brook::ManualPadLine::kManualPadInstruction), 0, "", 0, 1, false},
        QStringLiteral("Brook III Module"));
    brook::MsgBoxView question({"Save the edited chart?", 3, "", 4, 1, true},
                               QStringLiteral("Brook III Module"));
    brook::PasswordPromptView password(
        {"Enter Password", "InputBoxEx", "", -1, -1, -1, 0x00FFC0C0, "Courier New", 10, "*"},
        QStringLiteral("Brook III Module"));
    password.setTextValue(QStringLiteral("secret"));
    return Save(timerView, folder / "development-timer.png") &&
           Save(message, folder / "message-box.png") &&
           Save(question, folder / "message-box-question.png") &&
           Save(password, folder / "password-prompt.png");
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 5 || argc == 6) && std::string_view(argv[1]) == "--on-screen") {
        QApplication application(argc, argv);
        bool flagged = argc == 6 && std::string_view(argv[5]) == "flagged";
        return MainWindowOnScreen(argv[2], argv[3], std::atoi(argv[4]), flagged) ? 0 : 1;
    }
    if (argc != 3) {
        std::cerr << "Usage: take-screenshots FOLDER SAMPLE-CATALOGUE\n"
                     "       take-screenshots --on-screen FILE.png SAMPLE-CATALOGUE DPI "
                     "[flagged]\n";
        return 2;
    }
    QApplication application(argc, argv);
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = MainWindow(folder, argv[2]) && Launcher(folder) && StripWindows(folder, argv[2]) &&
              Dialogs(folder);
    return ok ? 0 : 1;
}
