/*
 * Qt widget tests of the step guard and the dialog views. Each test builds a view from a request,
 * shows it, then checks its widgets by object name, its geometry on the primary screen and the
 * result a click or close leaves behind. A modal box is read and closed from a zero-delay timer,
 * which runs once the box's own event loop starts.
 */
#include "catalogue/CatalogueError.h"
#include "platform/VirtualClock.h"
#include "session/Form2.h"
#include "ui/DevelopmentTimerView.h"
#include "ui/MsgBoxView.h"
#include "ui/PasswordPromptView.h"
#include "ui/StepGuard.h"
#include "vb/VbError.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

namespace brook {
namespace {

// Each case throws a different kind of error from the step. The told text shows how each kind is
// worded: a VB error by number and name, the others by their message, and a memory failure by
// fixed wording.
TEST(StepGuard, EveryErrorOfAStepIsToldAndNoneEscapes) {
    const struct {
        std::function<void()> step;
        const char* told;
    } cases[] = {
        {[] { throw vb::VbError::Overflow(); }, "The step stopped: 6 Overflow"},
        {[] { throw CatalogueError("The strip catalogue is locked."); },
         "The step stopped: The strip catalogue is locked."},
        {[] { throw std::runtime_error("No space left on device"); },
         "The step stopped: No space left on device"},
        {[] { throw std::bad_alloc(); }, "The step stopped: there was not enough memory for it"},
    };
    for (const auto& c : cases) {
        QString told;
        // The single-shot timer fires inside the modal loop RunGuarded opens. It takes the box's
        // text and closes the box so the call can return.
        QTimer::singleShot(0, [&told] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->close();
            }
        });
        // A null parent is accepted. The guard must catch the error rather than let it out of the
        // call.
        EXPECT_NO_THROW(RunGuarded(nullptr, c.step));
        EXPECT_EQ(told.toStdString(), c.told);
    }
}

TEST(MsgBoxView, TheDefaultButtonIsClampedAndFocusedAndAPressNamesIt) {
    // The requested default button 9 lies beyond this box's two buttons, and the window title
    // comes from the application name because the request's own title is empty.
    MsgBoxView box({"Save the chart?", 4, "", 0, 9, true}, QStringLiteral("Brook III Module"));
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Brook III Module"));
    EXPECT_EQ(box.DefaultButton(), 2) << "9 on a row of two";
    box.show();
    QApplication::setActiveWindow(&box);
    // Buttons are named by zero-based index, but Result counts from one. Pressing btnAction(1)
    // therefore gives 2.
    auto* no = box.findChild<QPushButton*>(QStringLiteral("btnAction(1)"));
    ASSERT_NE(no, nullptr);
    EXPECT_TRUE(no->hasFocus());
    EXPECT_EQ(no->text(), QStringLiteral("No"));
    box.findChild<QCheckBox*>(QStringLiteral("chkDontAsk"))->setChecked(true);
    QTest::mouseClick(no, Qt::LeftButton);
    EXPECT_EQ(box.Result(), 2);
    EXPECT_TRUE(box.DontAsk());
}

TEST(MsgBoxView, DefaultButtonZeroFocusesTheFirstAndTheCloseBoxGivesZero) {
    // A default of 0 becomes the first button. This request's own title is used, the Icon label is
    // present, and there is no don't-ask box.
    MsgBoxView box({"Abort?", 2, "Title", 3, 0, false}, QStringLiteral("App"));
    EXPECT_EQ(box.DefaultButton(), 1);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Title"));
    EXPECT_NE(box.findChild<QLabel*>(QStringLiteral("Icon")), nullptr);
    EXPECT_EQ(box.findChild<QCheckBox*>(QStringLiteral("chkDontAsk")), nullptr);
    box.show();
    // Closing with the window's close box, and no button pressed, leaves the result at 0.
    box.close();
    EXPECT_EQ(box.Result(), 0);
}

TEST(MsgBoxView, AMessageTooWideForTheScreenWrapsAndTakesTheScreensWidth) {
    std::string longText;
    // Sixty repetitions make about 540 characters, wider than the screen on one line. The box must
    // wrap it and widen to within one pixel of the screen width.
    for (int i = 0; i < 60; ++i) {
        longText += "pad line ";
    }
    MsgBoxView box({longText, 0, "", 0, 1, false}, QStringLiteral("App"));
    auto* label = box.findChild<QLabel*>(QStringLiteral("lblMsg"));
    EXPECT_TRUE(label->wordWrap());
    EXPECT_GE(box.width(), QApplication::primaryScreen()->geometry().width() - 1);
}

TEST(MsgBoxView, TheMessageIsArial12AndTheButtonsArial10AndAHalf) {
    MsgBoxView box({"Incorrect Password", 0, "", 0, 1, false}, QStringLiteral("App"));
    // The window's own font differs from both the label's and the buttons', because the layout
    // measures in the window font.
    EXPECT_EQ(box.font().pointSizeF(), 13.5) << "the window's, in which the layout measures";
    EXPECT_EQ(box.findChild<QLabel*>(QStringLiteral("lblMsg"))->font().pointSizeF(), 12);
    EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("btnAction(0)"))->font().pointSizeF(),
              10.5);
}

TEST(PasswordPromptView, MasksWithTheCallersCharacterUnlessThereIsNone) {
    // 0x00FFC0C0 holds red in the low byte, so the style sheet shows rgb(192,192,255). The mask
    // "*" appears there as character code 42.
    PasswordPromptRequest request{"Enter Password", "InputBoxEx",  "", -1, -1, -1,
                                  0x00FFC0C0,       "Courier New", 10, "*"};
    PasswordPromptView masked(request, QStringLiteral("App"));
    EXPECT_EQ(masked.textEchoMode(), QLineEdit::Password);
    EXPECT_TRUE(masked.styleSheet().contains(QStringLiteral("lineedit-password-character: 42")));
    EXPECT_TRUE(masked.styleSheet().contains(QStringLiteral("rgb(192,192,255)")));
    masked.show();
    QLabel* prompt = masked.findChild<QLabel*>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(QFontInfo(prompt->font()).family(), QStringLiteral("Liberation Mono"))
        << "Courier New, as the system stands it in";
    // With the mask character empty, the text is shown as typed.
    request.maskChar.clear();
    PasswordPromptView plain(request, QStringLiteral("App"));
    EXPECT_EQ(plain.textEchoMode(), QLineEdit::Normal);
}

TEST(PasswordPromptView, CentresOnTheScreen) {
    PasswordPromptView prompt({"Enter Password", "", "", -1, -1, -1, -1, "", 0, "*"},
                              QStringLiteral("App"));
    prompt.show();
    QRect screen = QApplication::primaryScreen()->geometry();
    // The frame's centre, title bar included, must be within 2 pixels of the screen's centre on
    // each axis.
    EXPECT_NEAR(prompt.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(prompt.frameGeometry().center().y(), screen.center().y(), 2);
}

TEST(DevelopmentTimerView, StandsNearTheTopALittleRightOfTheMiddle) {
    VirtualClock clock;
    Form2 model({"Aquachek Silver 7", 3, 1, 2}, clock, [] {});
    model.Form_Load();
    DevelopmentTimerView view(model);
    view.show();
    QRect screen = QApplication::primaryScreen()->geometry();
    // Top 200 twips; left (screen width - window width) / 2 + 200 twips, at 15 twips a pixel.
    constexpr double kTwipsPerPixel = 15;
    // 200 twips at 15 twips a pixel is about 13.3 pixels below the screen's top, allowed 1 pixel
    // either way.
    EXPECT_NEAR(view.pos().y(), screen.top() + 200 / kTwipsPerPixel, 1);
    EXPECT_NEAR(view.pos().x(),
                screen.left() + ((screen.width() * kTwipsPerPixel - Form2::kWidthTwips) / 2 + 200) /
                                    kTwipsPerPixel,
                1);
}

TEST(DevelopmentTimerView, FollowsTheModelFromStartTimerToScanStrip) {
    VirtualClock clock;
    int beeps = 0;
    // The beep callback only counts calls, so the test can see the countdown's signals.
    Form2 model({"Aquachek Silver 7", 3, 1, 2}, clock, [&] { ++beeps; });
    model.Form_Load();
    DevelopmentTimerView view(model);
    view.show();
    auto* start = view.findChild<QPushButton*>(QStringLiteral("Command1(1)"));
    auto* scan = view.findChild<QPushButton*>(QStringLiteral("Command1(0)"));
    EXPECT_TRUE(start->isVisible());
    EXPECT_FALSE(scan->isVisible());
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
              QStringLiteral("Aquachek Silver 7 being scanned"));
    // Three line breaks mean four lines in the label.
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("lblTime(1)"))->text().count('\n'), 3)
        << "each design step on a line of its own";
    // The whole countdown, with at least three beeps, must have run by the time this click
    // returns, and the two buttons must have traded places.
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_GE(beeps, 3);
    EXPECT_TRUE(scan->isVisible());
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("lblTime(1)"))
                    ->text()
                    .startsWith(QStringLiteral("Place strip in Right Channel")));
    // SCAN STRIP closes the model and accepts the dialog.
    QTest::mouseClick(scan, Qt::LeftButton);
    EXPECT_TRUE(model.IsClosed());
    EXPECT_EQ(view.result(), QDialog::Accepted);
}

} // namespace
} // namespace brook
