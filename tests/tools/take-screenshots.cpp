// Renders every window of the module into PNG files, on whatever Qt platform it is started on
// (scripts/screenshots uses the offscreen one): the windows as an operator sees them, over a
// machine of the test support that has read the sample six-way chlorine tray.

#include "app/frmRegister.h"
#include "support/SampleTrays.h"
#include "support/TestMachine.h"
#include "ui/ApprovedStripsView.h"
#include "ui/Form1View.h"
#include "ui/LauncherView.h"
#include "ui/StripSelectionView.h"

#include <QApplication>
#include <QPixmap>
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

// The main window after SCAN STRIP in calibration mode, at the module's resolution.
bool MainWindow(const std::filesystem::path& folder, const std::filesystem::path& catalogue) {
    brook::test::TestMachine machine;
    brook::Module& module = machine.BuildForReading();
    std::filesystem::create_directories(machine.prefix.Root() / "drive_c/app/speedsys");
    std::filesystem::copy_file(catalogue,
                               machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
    machine.programs.OnStart([&](const brook::test::RecordingProgramStarter::StartRecord& start) {
        if (start.commandLine.ends_with("CLDR")) {
            brook::SaveBmpFile(brook::test::SampleTrays().front().image,
                               machine.prefix.Root() / "drive_c/app/testoff.bmp");
        }
    });
    module.state.gCalibrate = true;
    module.state.gSanitizer = 1;
    machine.person.InStripSelection([](brook::Form5& selection) { selection.Cancel_Click(); });
    module.mainWindow.Form_Load();
    module.mainWindow.NewScan_Click();
    module.form.Visible = true;
    brook::Form1View view(module.mainWindow, module.state.gDPI);
    view.Refresh();
    return Save(view, folder / "main-window.png");
}

bool Launcher(const std::filesystem::path& folder) {
    brook::test::TestMachine machine;
    brook::Module& module = machine.Build();
    module.launcher.Form_Load();
    brook::LauncherView view(module.launcher, machine.files);
    return Save(view, folder / "launcher.png");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "Usage: take-screenshots FOLDER SAMPLE-CATALOGUE\n";
        return 2;
    }
    QApplication application(argc, argv);
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    bool ok = MainWindow(folder, argv[2]) && Launcher(folder);
    return ok ? 0 : 1;
}
