#include "ui/LauncherView.h"

#include "support/TestMachine.h"

#include <QApplication>
#include <QPushButton>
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
    EXPECT_EQ(calibrate->text(), QStringLiteral("Click to\nCalibrate"));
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

} // namespace
} // namespace brook

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
