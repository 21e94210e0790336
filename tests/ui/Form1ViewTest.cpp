/*
 * Qt tests of the main window's view over its scan model, with the module running on a test
 * machine. The fixture copies the sample catalogue into the application folder. It hooks the
 * program starter so a host started with a command line ending in "CLDR" writes the sample tray
 * where the module reads it. Then it loads the window in calibration mode and shows the view.
 * Tests drive widgets by object name and compare what they show with the model, the stored
 * catalogue and the stored settings. The scripted person answers the module's questions in the
 * order set up, and ScriptDone checks every answer was used.
 */
#include "ui/Form1View.h"

#include "colour/ChartPoint.h"
#include "support/SampleTrays.h"
#include "support/TestMachine.h"
#include "ui/ChartPainter.h"
#include "ui/ChartPlotView.h"
#include "ui/GridCell.h"
#include "ui/PictureView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>

namespace brook {
namespace {

// The main window over a machine that reads the sample six-way chlorine tray: the sample
// catalogue in the application folder, and a host that writes the tray whenever it is asked
// to scan. Calibration mode, so the load leaves the window with the operator.
class Form1ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The module must exist before the catalogue is copied into the application folder this
        // creates.
        machine.BuildForReading();
        std::filesystem::create_directories(machine.prefix.Root() / "drive_c/app/speedsys");
        std::filesystem::copy_file(BROOK_SAMPLE_CATALOGUE,
                                   machine.prefix.Root() / "drive_c/app/speedsys/AllStrips.mdb");
        // Only a start whose command line ends in "CLDR" writes the tray. Other starts leave the
        // file as it is.
        machine.programs.OnStart([this](const test::RecordingProgramStarter::StartRecord& start) {
            if (start.commandLine.ends_with("CLDR")) {
                SaveBmpFile(test::SampleTrays().front().image,
                            machine.prefix.Root() / "drive_c/app/testoff.bmp");
            }
        });
        choices().gCalibrate = true;
        choices().gSanitizer = 1;
        // The model is loaded before the view is built, so the view shows the loaded state from
        // the start.
        window().Form_Load();
        view = std::make_unique<Form1View>(window(), 96);
        view->show();
        // The view is made the active window so the focus changes the tests make reach the widgets
        // as focus events.
        QApplication::setActiveWindow(view.get());
    }
    // Each strip set-up offers a left strip (a Borate strip is wanted at load); none is taken.
    void NoLeftStrip() {
        // This answers only the next strip selection. Each scan or recalculation that offers a
        // left strip needs its own call beforehand.
        machine.person.InStripSelection([](Form5& selection) { selection.Cancel_Click(); });
    }
    StartUpConfig& config() { return machine.module().config; }
    OperatorChoices& choices() { return machine.module().choices; }
    ReadingRecord& record() { return machine.module().record; }
    Form1& form() { return machine.module().form; }
    ScanWindow& window() { return machine.module().mainWindow; }
    template <typename Widget> Widget* Find(const QString& name) {
        // A missing widget fails the test with its name, and null is returned to the caller.
        auto* widget = view->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString Cell(const QString& name) { return Find<QLineEdit>(name)->text(); }
    void Click(const char* button) {
        QTest::mouseClick(Find<QPushButton>(QString::fromLatin1(button)), Qt::LeftButton);
    }
    void Type(const QString& cell, const QString& text) {
        QLineEdit* box = Find<QLineEdit>(cell);
        // The cell is focused as a click would focus it and its text is selected, so the typed
        // text replaces the old content.
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    std::string StoredChart(int pad) {
        // The chart is read from the catalogue record for the current strip name. The field is
        // padloc followed by the pad number, taken from the first row.
        RecordSet set =
            machine.module().catalogue.RunNameQuery(config().gStripDb, form().StripName);
        set.MoveFirst();
        return set.Text("padloc" + std::to_string(pad));
    }

    ChartPlotView* Chart() { return Find<ChartPlotView>(QStringLiteral("ChartPlot")); }
    // The chart panel as drawn, and what lies at a value and colour index of its plot.
    QColor ChartPixel(double colour, double value, QPointF offset = {}) {
        QImage picture = Chart()->grab().toImage();
        // At maps a colour index and value to the plot's position in panel pixels. The offset lets
        // a test look beside a point, for example at its ring.
        QPoint at = (Chart()->At(colour, value) + offset).toPoint();
        return picture.pixelColor(at);
    }
    static bool SameColour(const QColor& shown, const QColor& expected) {
        // Each channel may differ by up to 24, because edges are blended by antialiasing.
        constexpr int kAntialiasing = 24;
        return std::abs(shown.red() - expected.red()) <= kAntialiasing &&
               std::abs(shown.green() - expected.green()) <= kAntialiasing &&
               std::abs(shown.blue() - expected.blue()) <= kAntialiasing;
    }
    static QColor SwatchOf(const ChartPlot::Point& point) {
        // Swatch channels are doubles, so they are rounded to the nearest whole colour value.
        return {static_cast<int>(std::lround(point.swatch->red)),
                static_cast<int>(std::lround(point.swatch->green)),
                static_cast<int>(std::lround(point.swatch->blue))};
    }

    test::TestMachine machine;
    std::unique_ptr<Form1View> view;
};

TEST_F(Form1ViewTest, TheChartBesideTheGridShowsTheFocusedRowsPointsAndReading) {
    NoLeftStrip();
    Click("NewScan");
    ASSERT_TRUE(Chart()->isVisible()) << "calibration mode shows the chart";
    EXPECT_EQ(Chart()->window(), view.get()) << "beside the grid when the window has room";
    EXPECT_EQ(view->ChartRow(), 0);
    for (int h = 1; h <= 6; ++h) {
        // Points are numbered from 1 in the chart text but indexed from 0 in the plot.
        ChartPoint stored = ReadChartPoint(form().ChartText(0), h);
        const ChartPlot::Point& point = Chart()->Plot().points[static_cast<std::size_t>(h - 1)];
        EXPECT_EQ(point.at, stored) << "point " << h;
        EXPECT_TRUE(SameColour(ChartPixel(stored.colour, stored.value), SwatchOf(point)))
            << "point " << h << " drawn in its pad colour";
    }
    double index = std::stod(form().ColourIndex(0));
    double value = std::stod(form().Results[0]);
    ASSERT_TRUE(Chart()->Plot().reading);
    EXPECT_EQ(Chart()->Plot().reading->colour, index);
    EXPECT_EQ(Chart()->Plot().reading->value, value);
    EXPECT_TRUE(SameColour(ChartPixel(index, value), Qt::black)) << "the reading's marker";

    // Percent cells come six to a row, so Percent(14) lies in row 14 / 6 = 2.
    Find<QLineEdit>(QStringLiteral("Percent(14)"))->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(view->ChartRow(), 2);
    EXPECT_EQ(Chart()->Plot().testName, form().TestName[2]);
    EXPECT_EQ(Chart()->Plot().stripCaption, "Right strip: " + record().gStripName);
}

TEST_F(Form1ViewTest, AChartEditMovesItsPointAtOnceAndRecalculateMovesTheMarker) {
    NoLeftStrip();
    Click("NewScan");
    ChartPlot::Point before = Chart()->Plot().points[1];
    // Text2(1) is the value of point 2 in row 0. The plot follows the typed value at once, before
    // anything is saved.
    Type(QStringLiteral("Text2(1)"), QStringLiteral("8"));
    const ChartPlot::Point& moved = Chart()->Plot().points[1];
    EXPECT_EQ(moved.at, (ChartPoint{8, before.at.colour})) << "before SAVE CHANGES";
    EXPECT_TRUE(SameColour(ChartPixel(moved.at.colour, 8), SwatchOf(moved)));
    EXPECT_FALSE(SameColour(ChartPixel(before.at.colour, before.at.value), SwatchOf(moved)))
        << "nothing left where the point was";

    ChartPlot::Sample read = *Chart()->Plot().reading;
    // Text1 cells come three to a row, and Text1(0) is the red channel, so Text1(1) is row 0's
    // next channel.
    Type(QStringLiteral("Text1(1)"), QStringLiteral("40")); // a darker green reads higher
    machine.person.AnswerYesNo("Manual color adjustment? ", true);
    NoLeftStrip();
    // Adjust0 recalculates the reading after the scripted yes to the manual adjustment question.
    // The marker must move to the new colour index and show the new result.
    Click("Adjust0");
    ASSERT_TRUE(machine.person.ScriptDone());
    ASSERT_TRUE(Chart()->Plot().reading);
    ChartPlot::Sample reread = *Chart()->Plot().reading;
    EXPECT_GT(reread.colour, read.colour);
    EXPECT_EQ(reread.value, std::stod(form().Results[0]));
    EXPECT_TRUE(SameColour(ChartPixel(reread.colour, reread.value), Qt::black));
}

TEST_F(Form1ViewTest, AChartOutOfOrderIsFlaggedInRedWithItsReason) {
    NoLeftStrip();
    Click("NewScan");
    // Percent(2) is point 3's colour index in row 0. Typing 0.75 puts it above point 2's 0.70,
    // which breaks the descending order.
    Type(QStringLiteral("Percent(2)"), QStringLiteral(".75"));
    EXPECT_EQ(
        Chart()->Plot().Problems(),
        std::vector<std::string>{"Point 3: the colour index 0.75 is not below point 2's 0.70."});
    const ChartPlot::Point& flagged = Chart()->Plot().points[2];
    // This looks just outside the point's radius, where the flag's ring is drawn. The next point,
    // which is in order, has no red there.
    QPointF ring(ChartPainter::kPointRadius + 2, 0);
    EXPECT_TRUE(SameColour(ChartPixel(flagged.at.colour, flagged.at.value, ring), Qt::red));
    const ChartPlot::Point& fine = Chart()->Plot().points[3];
    EXPECT_FALSE(SameColour(ChartPixel(fine.at.colour, fine.at.value, ring), Qt::red));
}

TEST_F(Form1ViewTest, TheChartIsNeverShownOutsideCalibrationMode) {
    choices().gCalibrate = false;
    // The view does not follow the model's flag until it is refreshed.
    view->Refresh();
    EXPECT_TRUE(Chart()->isHidden());
}

TEST_F(Form1ViewTest, OnAScreenTooSmallBesideTheGridTheChartHasItsOwnWindow) {
    NoLeftStrip();
    Click("NewScan");
    // A width only 40 pixels beyond the grid's canvas leaves no room for the chart. The wait lets
    // the resize and its layout events run.
    view->resize(view->findChild<QScrollArea*>()->widget()->width() + 40, 700);
    QTest::qWait(50);
    EXPECT_NE(Chart()->window(), view.get());
    EXPECT_TRUE(Chart()->isVisible());
    view->resize(2000, 900);
    QTest::qWait(50);
    EXPECT_EQ(Chart()->window(), view.get()) << "back beside the grid when there is room";
    EXPECT_TRUE(Chart()->isVisible());
}

TEST_F(Form1ViewTest, OpensWithTheModelsCaptionPositionsAndButtons) {
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Brook Scanner 10.6 July 2023"));
    // The bar and the cell beside it both mirror the model's stored position.
    EXPECT_EQ(Find<QScrollBar>(QStringLiteral("HScroll1(0)"))->value(), form().HScroll1[0]);
    EXPECT_EQ(Cell(QStringLiteral("Text3(0)")), QString::number(form().HScroll1[0]));
    EXPECT_EQ(Cell(QStringLiteral("Text13")), QStringLiteral("100"));
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("Restore"))->isVisible());
    EXPECT_FALSE(Find<QPushButton>(QStringLiteral("Clear1"))->isVisible());
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("NewScan"))->text(), QStringLiteral("SCAN STRIP"));
    EXPECT_TRUE(Find<QCheckBox>(QStringLiteral("LegacyPad"))->isChecked());
    EXPECT_FALSE(Find<QPushButton>(QStringLiteral("ManualPadButton"))->isVisible());
}

TEST_F(Form1ViewTest, ScanStripShowsTheReadingInTheGrid) {
    NoLeftStrip();
    Click("NewScan");
    EXPECT_TRUE(machine.person.ScriptDone());
    // As the host would get it, except the total chlorine: an operator's reading shows it as
    // read, not raised to the free chlorine.
    const char* expected[] = {"3.9", "1", "7.5", "120", "250", "50"};
    // Text1(3·r) is row r's red channel. Each of rows 6 to 11 of the Pdloc cells must be filled
    // after the scan.
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(Cell(QStringLiteral("Results(%1)").arg(r)).trimmed(),
                  QString::fromLatin1(expected[r]))
            << "row " << r;
        EXPECT_EQ(Cell(QStringLiteral("Text1(%1)").arg(3 * r)).toStdString(),
                  form().PadColour(r, Form1::Channel::Red));
        EXPECT_FALSE(Cell(QStringLiteral("Pdloc(%1)").arg(r + 6)).isEmpty());
    }
    EXPECT_EQ(Cell(QStringLiteral("Text2(0)")).toStdString(), form().ChartValue(0, 1));
    EXPECT_FALSE(Find<QPushButton>(QStringLiteral("Clear1"))->isVisible());
}

TEST_F(Form1ViewTest, AnEditedChartIsSavedAndRecalculateUsesIt) {
    NoLeftStrip();
    Click("NewScan");
    std::string before = StoredChart(1);
    QLineEdit* value = Find<QLineEdit>(QStringLiteral("Text2(1)"));
    Type(QStringLiteral("Text2(1)"), QStringLiteral("6"));
    // The edited cell's style sheet must turn its text blue.
    EXPECT_EQ(value->styleSheet().contains(QStringLiteral("rgb(0,0,255)")), true)
        << "a visited chart cell turns blue";
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("Clear1"))->isVisible());
    // Clear1 stores the edited charts and then hides itself again.
    Click("Clear1");
    EXPECT_FALSE(Find<QPushButton>(QStringLiteral("Clear1"))->isVisible());
    std::string after = StoredChart(1);
    EXPECT_NE(after, before);
    // The stored text must change, and its four characters from offset 7 must hold the new value.
    EXPECT_EQ(after.substr(7, 4), "06.0") << "point 2 of the free chlorine chart";

    machine.person.AnswerYesNo("Manual color adjustment? ", false);
    NoLeftStrip();
    Click("Adjust0");
    EXPECT_TRUE(machine.person.ScriptDone());
    // The recalculation reads the chart back from the catalogue, so the saved 6 still shows.
    EXPECT_EQ(Cell(QStringLiteral("Text2(1)")), QStringLiteral("6"))
        << "the saved chart is read back for the recalculation";
    EXPECT_EQ(Cell(QStringLiteral("Results(0)")).toStdString(), form().Results[0]);
}

TEST_F(Form1ViewTest, ATestValueCellIsBlackOnlyWhileItHasTheFocus) {
    QLineEdit* result = Find<QLineEdit>(QStringLiteral("Results(0)"));
    result->setFocus(Qt::MouseFocusReason);
    // The cell is black only while focused. Moving focus to another cell turns it white again.
    EXPECT_TRUE(result->styleSheet().contains(QStringLiteral("background: black")));
    Find<QLineEdit>(QStringLiteral("Text13"))->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(result->styleSheet().contains(QStringLiteral("background: white")));
}

TEST_F(Form1ViewTest, BarsAndTheLegacySwitchReachTheStore) {
    Find<QScrollBar>(QStringLiteral("HScroll1(0)"))->setValue(90);
    EXPECT_EQ(Cell(QStringLiteral("Text3(0)")), QStringLiteral("90"));
    Find<QScrollBar>(QStringLiteral("VScroll3"))->setValue(200);
    EXPECT_EQ(Cell(QStringLiteral("Text7")), QStringLiteral("200"));
    // The legacy switch starts checked, so this click clears it. That stores "False" and shows the
    // manual pad button.
    QTest::mouseClick(Find<QCheckBox>(QStringLiteral("LegacyPad")), Qt::LeftButton);
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("ManualPadButton"))->isVisible());
    auto stored = [&](const char* key) {
        return machine.module().settings.GetSetting("Brook III Module", "Settings", key, "-");
    };
    // HScroll1(0) is stored as LR and VScroll3 as BC1, under the module's Settings section.
    EXPECT_EQ(stored("LR"), "90");
    EXPECT_EQ(stored("BC1"), "200");
    EXPECT_EQ(stored("LegacyPadFind"), "False");
}

TEST_F(Form1ViewTest, ManualPadSetTakesTheClickInImagePixels) {
    QTest::mouseClick(Find<QCheckBox>(QStringLiteral("LegacyPad")), Qt::LeftButton);
    machine.person.AnswerMsg(std::string(ManualPadLine::kManualPadInstruction), 1);
    Click("ManualPadButton");
    EXPECT_TRUE(form().ManualPadArmed);
    auto* picture = Find<PictureView>(QStringLiteral("Picture1"));
    // The click lands 30 and 57 pixels inside the picture's contents rectangle, so image row 57
    // becomes the pad line.
    QPoint inside = picture->contentsRect().topLeft() + QPoint(30, 57);
    QTest::mouseClick(picture, Qt::LeftButton, {}, inside);
    EXPECT_FALSE(form().ManualPadArmed);
    EXPECT_EQ(machine.module().settings.GetSetting("Brook III Module", "Settings", "PadLine", "-"),
              "57");
    // A zero pixel at column 100, far from the clicked column 30, shows the line crosses the
    // picture on row 57.
    EXPECT_EQ(form().Picture1.Point(100, 57), 0) << "the pad line is drawn";
}

TEST_F(Form1ViewTest, TheBrightnessBoxAsksOnceWhenTheOperatorEntersIt) {
    config().gScanner = 2;
    // Scanner kind 2 makes the brightness box ask. The answer given here carries no value.
    machine.person.AnswerInput("Enter New Brightness Number.", std::nullopt);
    Find<QLineEdit>(QStringLiteral("Text12"))->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(machine.person.ScriptDone());
    // Coming back to the window after the dialogue is no new visit: nothing more is asked.
    Find<QLineEdit>(QStringLiteral("Text13"))->setFocus(Qt::MouseFocusReason);
    // Focus coming back because the window became active again is not a new visit, so no second
    // question is scripted. The cell still shows the model's text.
    Find<QLineEdit>(QStringLiteral("Text12"))->setFocus(Qt::ActiveWindowFocusReason);
    EXPECT_EQ(Cell(QStringLiteral("Text12")).toStdString(), form().Text12);
}

TEST_F(Form1ViewTest, AStepThatFailsIsToldAndTheWindowStaysWithTheOperator) {
    NoLeftStrip();
    Click("NewScan");
    // The number is beyond double range, so the recalculation fails with an overflow.
    Type(QStringLiteral("Text1(0)"), QStringLiteral("1E99999")); // beyond any number
    machine.person.AnswerYesNo("Manual color adjustment? ", true);
    NoLeftStrip();
    QString told;
    // The guard's message box is read and closed from inside its modal loop, as in the step guard
    // test.
    QTimer::singleShot(0, [&told] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text();
            box->close();
        }
    });
    Click("Adjust0");
    EXPECT_EQ(told, QStringLiteral("The step stopped: 6 Overflow"));
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("NewScan"))->isEnabled());
    // A valid colour and a fresh script let the next recalculation run to the end.
    Type(QStringLiteral("Text1(0)"), QStringLiteral("120"));
    machine.person.AnswerYesNo("Manual color adjustment? ", true);
    NoLeftStrip();
    Click("Adjust0");
    EXPECT_TRUE(machine.person.ScriptDone()) << "the next step runs as usual";
}

TEST_F(Form1ViewTest, TheLayoutFitsA1024PixelScreenAt120Dpi) {
    Form1View large(window(), 120);
    QWidget* canvas = large.findChild<QScrollArea*>()->widget();
    // The design scaled to 120 dpi must stay within 1024 pixels yet above 1000.
    EXPECT_LE(canvas->width(), 1024);
    EXPECT_GT(canvas->width(), 1000) << "twips scaled by 120 dpi";
}

TEST_F(Form1ViewTest, SaveChangesSaysInTheWindowWhichStripsItStored) {
    NoLeftStrip();
    Click("NewScan");
    Type(QStringLiteral("Text2(1)"), QStringLiteral("6"));
    Click("Clear1");
    // The report names each strip whose chart was stored, here the chlorine and bromine 6-way
    // strips.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("SaveReport"))->text(),
              QStringLiteral("Charts saved for: Aquachrome Chlorine 6-Way, Aquachrome Bromine "
                             "6-Way."));
}

TEST_F(Form1ViewTest, AChartCellThatIsNotANumberGetsTheFocusAndNothingIsStored) {
    NoLeftStrip();
    Click("NewScan");
    std::string before = StoredChart(1);
    // "abc" is no number, so saving must show the wrong-length message, store nothing and give the
    // cell the focus.
    Type(QStringLiteral("Percent(2)"), QStringLiteral("abc"));
    machine.person.ExpectMessage("Data is wrong length. Fix it and try again.");
    Click("Clear1");
    EXPECT_TRUE(machine.person.ScriptDone());
    EXPECT_EQ(StoredChart(1), before);
    EXPECT_TRUE(Find<QLineEdit>(QStringLiteral("Percent(2)"))->hasFocus());
}

TEST_F(Form1ViewTest, TabGoesAcrossARowsChartCellsThenToTheNextRow) {
    QStringList expected;
    // Each row gives 1 + 6 + 6 + 3 = 16 stops, so two rows make 32 widgets to walk with Tab.
    for (int row = 0; row < 2; ++row) {
        expected << QStringLiteral("Results(%1)").arg(row);
        for (int h = 0; h < 6; ++h) {
            expected << QStringLiteral("Text2(%1)").arg(6 * row + h);
        }
        for (int h = 0; h < 6; ++h) {
            expected << QStringLiteral("Percent(%1)").arg(6 * row + h);
        }
        for (int c = 0; c < 3; ++c) {
            expected << QStringLiteral("Text1(%1)").arg(3 * row + c);
        }
    }
    Find<QLineEdit>(expected.front())->setFocus(Qt::MouseFocusReason);
    QStringList visited{QApplication::focusWidget()->objectName()};
    // Tab is pressed on whichever widget has the focus until as many names as expected are
    // gathered.
    while (visited.size() < expected.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited, expected);
}

TEST_F(Form1ViewTest, AWindowLargerThanTheLayoutEnlargesItInProportion) {
    auto* close = Find<QPushButton>(QStringLiteral("Restore"));
    form().Visible = true;
    choices().gCalibrate = false; // the whole window for the layout
    view->Refresh();
    // With the chart hidden, the layout gets the whole width. 2000 / 816 is 2.451, floored to
    // hundredths as 2.45.
    view->resize(2000, 2000);
    QTest::qWait(50);
    EXPECT_DOUBLE_EQ(view->Zoom(), 2.45) << "12240 twips are 816 pixels: 2000 / 816, in hundredths";
    // The button is 1980 twips wide. At 96 dpi and zoom 2.45 that is 1980 · 96 · 2.45 / 1440 =
    // 323.4, so 323 pixels.
    EXPECT_EQ(close->geometry().width(), static_cast<int>(1980 * 96 * 2.45 / 1440));
    EXPECT_GT(Find<QLineEdit>(QStringLiteral("Results(0)"))->font().pointSizeF(), 20);

    choices().gCalibrate = true; // the chart panel takes its share of the width
    view->Refresh();
    QTest::qWait(50);
    int layoutRoom = view->findChild<QScrollArea*>()->width();
    EXPECT_LT(layoutRoom, 2000 - Chart()->minimumSizeHint().width() + 1);
    // With the chart shown, the zoom is worked from the scroll area's width instead, floored to
    // hundredths.
    EXPECT_DOUBLE_EQ(view->Zoom(), std::floor(layoutRoom / 816.0 * 100) / 100);

    Form1View small(window(), 96);
    small.resize(500, 400);
    small.show();
    QTest::qWait(50);
    EXPECT_DOUBLE_EQ(small.Zoom(), 1.0) << "never smaller than designed: the window scrolls";
    // At zoom 1 the 1980-twip button is 1980 / 15 = 132 pixels wide.
    EXPECT_EQ(small.findChild<QPushButton*>(QStringLiteral("Restore"))->width(), 1980 / 15);
}

TEST_F(Form1ViewTest, TheCompactLayoutMovesTheButtonsInWindowPixels) {
    // In the compact layout, positions and sizes are window pixels rather than twips. The font
    // text names the family, size and weight, and its size becomes the button's point size.
    form().NewScan.left = 280;
    form().NewScan.top = 140;
    form().NewScan.width = 140;
    form().NewScan.height = 51;
    form().NewScan.fontName = "Arial,10,Bold";
    view->Refresh();
    auto* scan = Find<QPushButton>(QStringLiteral("NewScan"));
    EXPECT_EQ(scan->geometry(), QRect(280, 140, 140, 51));
    EXPECT_EQ(scan->font().pointSize(), 10);
}

} // namespace
} // namespace brook
