/*
 * Drives the launcher, approved-strips and strip-selection windows through their child widgets,
 * found by object name. It checks that each click or key reaches the model the view was built on,
 * and that the view then shows that model's state. Each test builds a fresh test machine and
 * module, fills the model fields the view reads, builds the view over them and, where visibility
 * matters, shows it first. The fixture puts the strip list in the state it takes on gaining focus,
 * so the selection tests start from there. main picks the offscreen platform before QApplication
 * exists, so the widgets run without a display.
 */
#include "ui/LauncherView.h"

#include "support/TestMachine.h"
#include "ui/ApprovedStripsView.h"
#include "ui/StripSelectionView.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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
    // The view is built after Form_Load, so it starts from the model as Form_Load leaves it.
    module.launcher.Form_Load();
    LauncherView view(module.launcher, machine.files);

    auto* calibrate = view.findChild<QPushButton*>(QStringLiteral("Command2"));
    ASSERT_NE(calibrate, nullptr);
    // The caption may wrap with a line break; turning it into a space makes the check ignore where
    // the button breaks its text.
    EXPECT_EQ(calibrate->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
              QStringLiteral("Click to Calibrate"));
    machine.person.AnswerPassword("rivulgoset6");
    QTest::mouseClick(calibrate, Qt::LeftButton);
    EXPECT_TRUE(module.choices.gCalibrate);
    // After the click the same button carries the shorter caption, which the view read back from
    // the model.
    EXPECT_EQ(calibrate->text(), QStringLiteral("Calibrate"));

    int ran = 0;
    bool shownDuringStartSequence = true;
    // The real start sequence is replaced by a counter that also records whether the view was
    // visible while it ran.
    module.launcher.SetStartSequence([&] {
        ++ran;
        shownDuringStartSequence = view.isVisible();
    });
    // Shown first, so the later visibility check proves the click hid the window rather than it
    // never having been shown.
    view.show();
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("cmdTry")), Qt::LeftButton);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(shownDuringStartSequence) << "its questions stand alone";
    EXPECT_TRUE(module.launcher.IsClosed());
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(machine.person.ScriptDone());
}

TEST(ApprovedStripsView, ShowsTheGridAndExitSetsTheBarCodeCheck) {
    test::TestMachine machine;
    Module& module = machine.Build();
    // One row of nine columns; column 4 holds the file name, and the grid must keep that column
    // order.
    module.approvedStrips.rows = {
        {"Borate Strip", "1", "0", "Yes", "borate.txt", "20", "R D", "1", "OK"}};
    ApprovedStripsView view(module.approvedStrips);
    auto* grid = view.findChild<QTableWidget*>(QStringLiteral("SSDBGrid1"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("Name of Strip"));
    EXPECT_EQ(grid->item(0, 4)->text(), QStringLiteral("borate.txt"));
    view.show();
    // EXIT sets the bar code flag in the shared choices and also hides the window, so the view
    // must be shown first.
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("EXIT")), Qt::LeftButton);
    EXPECT_TRUE(module.choices.gBarCodeOK);
    EXPECT_FALSE(view.isVisible());
}

TEST(StripSelectionView, AClickAndOkConfirmTheStrip) {
    test::TestMachine machine;
    Module& module = machine.Build();
    module.stripSelection.List1 = {"Borate Strip", "Peroxide Strip"};
    StripSelectionView view(module.stripSelection);
    auto* list = view.findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    // Makes row 1 current; OK must then copy that row's text into selection and set useSelection.
    list->setCurrentRow(1);
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    EXPECT_EQ(module.stripSelection.selection, "Peroxide Strip");
    EXPECT_TRUE(module.stripSelection.useSelection);
}

// The Strip Selection window with two approved left strips, as the lookup opens it.
class StripSelectionViewTest : public ::testing::Test {
protected:
    // Builds the fixture's module, fills the list with two strips and shows the view before
    // searching for the list, so the list has been laid out for the key and focus tests.
    void SetUp() override {
        module = &machine.Build();
        module->stripSelection.List1 = {"Borate Strip", "Peroxide Strip"};
        view = std::make_unique<StripSelectionView>(module->stripSelection);
        view->show();
        list = view->findChild<QListWidget*>(QStringLiteral("List1"));
        ASSERT_NE(list, nullptr);
        // What the list does when it gets the focus: its first row current, nothing selected.
        list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        // Lets the queued events run, so the view's reaction to the current row set just above has
        // happened before a test looks; the highlight test expects that reaction to clear the
        // current row to -1.
        QApplication::processEvents();
    }
    void PressOk() {
        QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
    }

    test::TestMachine machine;
    // Points into machine, which owns the built module; it is set in SetUp, and machine is
    // declared first, so it outlives every use.
    Module* module = nullptr;
    std::unique_ptr<StripSelectionView> view;
    // Owned by view and found after show; SetUp stops the test if it is missing.
    QListWidget* list = nullptr;
};

TEST_F(StripSelectionViewTest, OkWithoutAPickConfirmsNoStrip) {
    // With no row picked, OK still confirms, but with an empty selection.
    PressOk();
    EXPECT_TRUE(module->stripSelection.useSelection);
    EXPECT_EQ(module->stripSelection.selection, "") << "no left strip is read";
}

TEST_F(StripSelectionViewTest, NoRowIsHighlightedUntilTheOperatorPicks) {
    EXPECT_EQ(list->currentRow(), -1) << "a current row is drawn as chosen";
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_F(StripSelectionViewTest, TheKeyboardPicksFromTheFirstStripDown) {
    // Because no row is current after SetUp, the first Down lands on row 0 rather than row 1, and
    // the pick reaches the model at once, before OK.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(module->stripSelection.selection, "Borate Strip");
    QTest::keyClick(list, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(list->currentRow(), 1) << "a pick stays highlighted";
    PressOk();
    EXPECT_EQ(module->stripSelection.selection, "Peroxide Strip");
}

TEST_F(StripSelectionViewTest, EscapeIsTheCloseBoxAndChoosesNoStrip) {
    QTest::keyClick(list, Qt::Key_Down);
    // Escape after a pick still ends with useSelection false, so the earlier pick is discarded.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(module->stripSelection.IsClosed());
    EXPECT_FALSE(module->stripSelection.useSelection);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(StripSelectionViewTest, TheCloseBoxChoosesNoStrip) {
    // close() takes the same path as the window's close box, and must leave the model closed with
    // no strip chosen.
    view->close();
    EXPECT_TRUE(module->stripSelection.IsClosed());
    EXPECT_FALSE(module->stripSelection.useSelection);
}

TEST(LauncherView, TheSanitizerBoxTakesWhatIsTyped) {
    test::TestMachine machine;
    Module& module = machine.Build();
    module.launcher.Form_Load();
    LauncherView view(module.launcher, machine.files);
    view.show();
    machine.person.AnswerPassword("rivulgoset6");
    QTest::mouseClick(view.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    ASSERT_TRUE(module.choices.gCalibrate);
    auto* box = view.findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isReadOnly());
    // selectAll first, so typing 3 replaces the whole text; each keystroke must update both
    // gSanitizer and the Text1 caption.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    EXPECT_EQ(module.choices.gSanitizer, 3);
    EXPECT_EQ(module.launcher.Text1.caption, "3");
    EXPECT_TRUE(box->alignment() & Qt::AlignHCenter);
}

TEST(LauncherView, LooksAsDesigned) {
    test::TestMachine machine;
    Module& module = machine.Build();
    module.launcher.Form_Load();
    // A highlight-text back colour in the model must appear as the palette(highlighted-text) style
    // sheet checked below.
    module.launcher.Command2.backColor = colours::kHighlightText; // calibration mode
    module.launcher.Label10.visible = true;
    LauncherView view(module.launcher, machine.files);
    EXPECT_EQ(view.font().pointSizeF(), 9);
    EXPECT_TRUE(view.font().bold());
    auto* label = view.findChild<QLabel*>(QStringLiteral("Label10"));
    ASSERT_NE(label, nullptr);
    // Label10 is made visible above so its smaller font can be checked against the window's
    // 9-point bold font.
    EXPECT_EQ(label->font().pointSizeF(), 7.5);
    auto* calibrate = view.findChild<QPushButton*>(QStringLiteral("Command2"));
    EXPECT_EQ(calibrate->styleSheet(),
              QStringLiteral("background-color: palette(highlighted-text);"));
    auto* logo = view.findChild<QLabel*>(QStringLiteral("Image2"));
    ASSERT_NE(logo, nullptr);
    ASSERT_FALSE(logo->pixmap().isNull()) << "without a logo file the built-in one shows";
    QImage drawn = logo->pixmap().toImage();
    // A pixel near the bottom centre must not be white, which tells a drawn logo from a blank one.
    EXPECT_NE(drawn.pixelColor(drawn.width() / 2, drawn.height() - 5), QColor(Qt::white))
        << "the water at the bottom";
}

} // namespace
} // namespace brook

int main(int argc, char** argv) {
    // Set before QApplication is built, because the platform plugin is chosen when it is
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Runs every test within the one application object made above.
    return RUN_ALL_TESTS();
}
