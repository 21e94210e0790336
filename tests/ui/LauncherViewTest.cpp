#include "ui/LauncherView.h"

#include "support/TestMachine.h"
#include "ui/ApprovedStripsView.h"
#include "ui/StripSelectionView.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace brook {
namespace {

// The view only shows the model and forwards clicks: a click on a button by its name runs the
// model's handler and the view shows the result.
TEST(LauncherView, ButtonsReachTheModelAndShowItsState) {
    test::TestMachine machine;
    Module& module = machine.Build();
    module.launcher.Form_Load();
    LauncherView view(module.launcher, machine.files);

    auto* calibrate = view.findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_NE(calibrate, nullptr);
    EXPECT_EQ(calibrate->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QStringLiteral("Click to Calibrate"));
    machine.person.AnswerPassword("rivulgoset6");
    QTest::mouseClick(calibrate, Qt::LeftButton);
    EXPECT_TRUE(module.state.gCalibrate);
    EXPECT_EQ(calibrate->text(), QStringLiteral("Calibrate"));

    int ran = 0;
    module.launcher.SetStartSequence([&] { ++ran; });
    view.show();
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("cmdTry")), Qt::LeftButton);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(module.launcher.IsClosed());
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST(ApprovedStripsView, ShowsTheGridAndExitSetsTheBarCodeCheck) {
    test::TestMachine machine;
    Module& module = machine.Build();
    module.approvedStrips.rows = {
        {"Borate Strip", "1", "0", "Yes", "borate.txt", "20", "R D", "1", "OK"}};
    ApprovedStripsView view(module.approvedStrips);
    auto* grid = view.findChild<QTableWidget*>(QStringLiteral("SSDBGrid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Name of Strip"));
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("borate.txt"));
    view.show();
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("EXIT")), Qt::LeftButton);
    EXPECT_TRUE(module.state.gBarCodeOK);
    EXPECT_FALSE(view.isVisible());
}

TEST(StripSelectionView, AClickAndOkConfirmTheStrip) {
    test::TestMachine machine;
    Module& module = machine.Build();
    module.stripSelection.List1 = {"Borate Strip", "Peroxide Strip"};
    StripSelectionView view(module.stripSelection);
    auto* list = view.findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(1);
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(module.stripSelection.selection, "Peroxide Strip");
    EXPECT_TRUE(module.stripSelection.useSelection);
}

} // namespace
} // namespace brook

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
