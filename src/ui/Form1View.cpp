/*
 * Builds the main scan window over a ScanWindow model. The controls are laid out in twips on a
 * canvas inside a scroll area and zoomed to fit, and a calibration chart panel sits either in a
 * splitter beside them or in a tool window of its own. From model to screen, a 200 ms timer and
 * each edit call Refresh, which copies the form's fields into the widgets. From screen to model,
 * edits write form_ fields or call window_, and button steps go through Run, which refuses
 * re-entry. Place records each widget's designed rectangle and the constructor records its font,
 * so Relayout can reapply both at zoom_. Focus moving between grid cells chooses the row the chart
 * plots.
 */
#include "ui/Form1View.h"

#include "platform/Twips.h"
#include "session/BrightnessBox.h"
#include "session/Form1.h"
#include "session/ManualPadLine.h"
#include "session/PositionBars.h"
#include "session/PositionSettings.h"
#include "session/ScanWindow.h"
#include "ui/ChartPlotView.h"
#include "ui/ColourStyle.h"
#include "ui/GridCell.h"
#include "ui/PictureView.h"
#include "ui/StepGuard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace brook {
namespace {

// The design, in twips: the grid's rows are 840 apart, a row's second line 360 below its first.
constexpr int kRowStep = 840;
// A row's second line, holding the colour index and the chart colour indexes, starts this far
// below its top: row 2's top is 120 + 2 × 840 = 1800, and its second line is at 2160.
constexpr int kSecondLine = 360;
constexpr int kCellHeight = 315;
constexpr int kChartCellWidth = 555;
constexpr int kFrameLeft = 6120;
constexpr int kFrameWidth = 3972;
// The side column starts just right of the frame, at 6120 + 3972 + 60 = 10152 twips.
constexpr int kSideLeft = kFrameLeft + kFrameWidth + 60;
constexpr int kButtonTop = 7320;
constexpr int kButtonHeight = 600;
constexpr int kButtonWidth = 1980;
constexpr int kCanvasWidth = 12240;
// The Part's window ends below the notice; one more line tells what SAVE CHANGES stored.
constexpr int kSaveReportTop = 8400;
constexpr int kCanvasHeight = 8760;
// The window polls the model five times a second, besides refreshing after each edit or step.
constexpr int kRefreshMilliseconds = 200;
constexpr int kChartPoints = 9;
// The chart lettering is 9 points, scaled with the zoom but never by more than 1.5.
constexpr double kChartFontGrowth = 1.5;

const QString kBlue = QStringLiteral("rgb(0,0,255)");
const QString kRed = QStringLiteral("rgb(255,0,0)");

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Builds object names such as Results(3), in the designed control-array form.
QString Indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

QString CellStyle(const QString& text, const QString& background) {
    return QStringLiteral("QLineEdit { color: %1; background: %2; }").arg(text, background);
}

void ShowText(QLineEdit* cell, const std::string& text) {
    QString shown = Q(text);
    // Writing only changed text keeps the cursor and selection of a cell the operator is typing
    // in, although the timer refreshes every 200 ms.
    if (cell->text() != shown) {
        int cursor = cell->cursorPosition();
        cell->setText(shown);
        if (cell->hasFocus()) {
            // The old cursor is clamped to the new length, so a cursor at 5 in text that is now 3
            // characters long lands at 3.
            cell->setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
        }
    }
}

// The compact layout names fonts as "Arial, 10, Bold": name, points, weight.
QFont FontFromText(const std::string& text, const QFont& fallback) {
    // An empty or all-comma text leaves nothing to parse and gives the fallback unchanged.
    QStringList parts = Q(text).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (parts.isEmpty()) {
        return fallback;
    }
    QFont font(parts[0].trimmed());
    bool isNumber = false;
    double points = parts.size() > 1 ? parts[1].trimmed().toDouble(&isNumber) : 0;
    // A missing, unreadable or non-positive size keeps the fallback's size, so "Courier, x" gives
    // Courier at the fallback's points, not bold.
    font.setPointSizeF(isNumber && points > 0 ? points : fallback.pointSizeF());
    font.setBold(parts.size() > 2 &&
                 parts[2].trimmed().compare(QStringLiteral("bold"), Qt::CaseInsensitive) == 0);
    return font;
}

// The chart's lettering grows less than the layout's: the panel does not grow with it.
QFont ChartFont(double zoom) {
    // Truncated to whole points: zoom 1.2 gives 10 points, and zoom 2 gives 13 (9 × 1.5 = 13.5).
    return {QStringLiteral("Arial"),
            static_cast<int>(kChartPoints * std::min(zoom, kChartFontGrowth))};
}

// ActiveWindowFocusReason and the popup and menu-bar reasons are left out.
bool FocusFromTheOperator(Qt::FocusReason reason) {
    // Coming back to the window after a dialogue is no new visit of the box.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
           reason == Qt::OtherFocusReason;
}

} // namespace

// Any dotsPerInch other than 120 is treated as 96. The widgets are built before SetTabOrder chains
// them, and their fonts are recorded only after every builder has set its own, so Relayout always
// scales from the designed size.
Form1View::Form1View(ScanWindow& window, int dotsPerInch, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , window_(window)
    , form_(window.Form())
    , moduleDotsPerInch_(dotsPerInch == 120 ? 120 : 96) {
    // Twips become the screen's pixels at the module's resolution once: where the desktop
    // scales too (120 dpi in X resources or QT_FONT_DPI), Qt's logical pixels are larger than
    // the screen's by its device pixel ratio.
    QScreen* screen = QGuiApplication::primaryScreen();
    double ratio = screen != nullptr ? screen->devicePixelRatio() : 1.0;
    // For example, a module at 120 dpi on a screen with a ratio of 1.25 gives 96. A ratio of zero
    // or less is treated as 1.
    dotsPerInch_ = moduleDotsPerInch_ / (ratio > 0 ? ratio : 1.0);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Q(form_.Caption));
    setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold));
    scroller_ = new QScrollArea;
    scroller_->setFrameShape(QFrame::NoFrame);
    canvas_ = new QWidget;
    canvas_->setFixedSize(Px(kCanvasWidth), Px(kCanvasHeight));
    BuildGrid(canvas_);
    BuildFrame(canvas_);
    BuildSideColumn(canvas_);
    BuildButtons(canvas_);
    SetTabOrder();
    // Place stored an empty font; the real one is taken here, after all the setFont calls of the
    // builders.
    for (Placed& entry : placed_) {
        entry.font = entry.widget->font();
    }
    // On a small screen the window scrolls rather than cut anything off.
    scroller_->setWidget(canvas_);
    // The layout grows with the room the chart panel leaves it.
    scroller_->installEventFilter(this);
    // The panel starts hidden; PlaceChartPanel shows it once RefreshChart finds calibration mode.
    chartPanel_ = new ChartPlotView;
    chartPanel_->setFont(ChartFont(zoom_));
    chartPanel_->hide();
    // A tool window owned by this one, used only when the panel does not fit beside the layout.
    chartWindow_ = new QWidget(this, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    chartWindow_->setObjectName(QStringLiteral("ChartWindow"));
    chartWindow_->setWindowTitle(QStringLiteral("Calibration chart"));
    (new QVBoxLayout(chartWindow_))->setContentsMargins(0, 0, 0, 0);
    splitter_ = new QSplitter(Qt::Horizontal);
    splitter_->setObjectName(QStringLiteral("ChartDivider"));
    splitter_->addWidget(scroller_);
    splitter_->addWidget(chartPanel_);
    // Extra width goes to the layout; the panel keeps its width unless SizeChartPanel or the
    // operator changes it.
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 0);
    // The layout can never be collapsed away by dragging the divider.
    splitter_->setCollapsible(0, false);
    // Once the operator drags the divider, SizeChartPanel stops sizing the panel until
    // PlaceChartPanel puts it back into the splitter.
    connect(splitter_, &QSplitter::splitterMoved, this, [this] { dividerMoved_ = true; });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    // The connection is kept so that the destructor can cut it.
    focusFollower_ = connect(qApp, &QApplication::focusChanged, this,
                             [this](QWidget* /*old*/, QWidget* now) { FollowFocus(now); });
    // Room for the chart panel beside the layout in calibration mode.
    int chartRoom =
        window_.Calibrating() ? chartPanel_->sizeHint().width() + splitter_->handleWidth() : 0;
    // The window starts at the canvas's designed size, widened by the panel's preferred width and
    // the divider when calibrating.
    resize(Px(kCanvasWidth) + 4 + chartRoom, Px(kCanvasHeight) + 4);
    refreshTimer_ = new QTimer(this);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { Refresh(); });
    refreshTimer_->start(kRefreshMilliseconds);
    // The first Refresh fills every widget from the model and shows or hides the window by
    // form_.Visible.
    Refresh();
}

Form1View::~Form1View() {
    // Closing the window moves the focus while QWidget's destructor runs, after this class's
    // members are gone.
    disconnect(focusFollower_);
}

int Form1View::Px(int twips) const {
    // Every designed length goes through here, scaled by both the screen's resolution and the
    // current zoom.
    return twips::ToPixels(twips, dotsPerInch_ * zoom_);
}

// A widget placed twice keeps one entry holding the later rectangle, so Relayout never applies two
// designs to it.
void Form1View::Place(QWidget* widget, int x, int y, int width, int height) {
    QRect designed(x, y, width, height);
    auto known = std::find_if(placed_.begin(), placed_.end(),
                              [widget](const Placed& entry) { return entry.widget == widget; });
    if (known != placed_.end()) {
        known->designed = designed;
    } else {
        placed_.push_back({widget, designed, QFont()});
    }
    widget->setGeometry(Px(x), Px(y), Px(width), Px(height));
}

// At 96 dots per inch and 1440 twips per inch, the canvas is 816 × 584 pixels. A 1224 × 700
// viewport fits min(1.5, 1.1986), which is floored to 1.19; any viewport smaller than the canvas
// gives 1.0.
double Form1View::ZoomFor(QSize viewport) const {
    // The whole canvas in view, in proportion, never smaller than designed; in hundredths, so
    // the factor can be worked out from outside (the window tests do).
    double width = kCanvasWidth * dotsPerInch_ / twips::kPerInch;
    double height = kCanvasHeight * dotsPerInch_ / twips::kPerInch;
    double fits = std::min(viewport.width() / width, viewport.height() / height);
    return std::max(1.0, std::floor(fits * 100) / 100);
}

double Form1View::Zoom() const {
    return zoom_;
}

// Only in calibration mode can a resize move the panel between the splitter and its own window.
void Form1View::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (chartShown_) {
        PlaceChartPanel();
    }
}

bool Form1View::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroller_ && event->type() == QEvent::Resize) {
        // The scroll area has no frame: its size is the room the layout has.
        double zoom = ZoomFor(static_cast<QResizeEvent*>(event)->size());
        // The zoom changes only in hundredths, so most resizes leave it equal and skip the full
        // relayout.
        if (zoom != zoom_) {
            zoom_ = zoom;
            Relayout();
        }
    }
    // The event is passed on rather than consumed, so the scroll area still handles its own
    // resize.
    return QWidget::eventFilter(watched, event);
}

// At 96 dots per inch and zoom 1, this is 816 pixels.
int Form1View::DesignedLayoutWidth(double zoom) const {
    // Rounded up: a pixel less and ZoomFor would give the layout the next lower zoom.
    return static_cast<int>(std::ceil(kCanvasWidth * dotsPerInch_ * zoom / twips::kPerInch));
}

// Measured against the layout at zoom 1, its smallest size. A 1100-pixel window with a 5-pixel
// divider leaves 1100 - 5 - 816 = 279, which is enough for the panel's minimum of 240.
bool Form1View::ChartFitsBeside() const {
    int room = width() - splitter_->handleWidth() - DesignedLayoutWidth(1.0);
    return room >= chartPanel_->minimumSizeHint().width();
}

void Form1View::PlaceChartPanel() {
    bool beside = ChartFitsBeside();
    // Adding the panel to the splitter takes it out of the chart window, and clearing the flag
    // lets the automatic sizing resume.
    if (beside && chartPanel_->parentWidget() != splitter_) {
        splitter_->addWidget(chartPanel_);
        splitter_->setStretchFactor(1, 0);
        dividerMoved_ = false;
    } else if (!beside && chartPanel_->parentWidget() != chartWindow_) {
        // Beside the grid the buttons would leave the screen: the chart gets a window of its
        // own at the top right, over the side column and no button, which the operator can
        // move.
        chartWindow_->layout()->addWidget(chartPanel_);
        // Bounded to half the window's width and to the height above the buttons.
        QSize size = chartPanel_->sizeHint().boundedTo(QSize(width() / 2, Px(kButtonTop)));
        QPoint corner = mapToGlobal(QPoint(width() - size.width(), 0));
        chartWindow_->setGeometry(QRect(corner, size));
    }
    // Visibility is set on every call, so leaving calibration mode hides the panel wherever it is.
    chartPanel_->setVisible(chartShown_);
    chartWindow_->setVisible(chartShown_ && !beside);
    SizeChartPanel();
}

void Form1View::SizeChartPanel() {
    // There is nothing to size when the panel is hidden, sits in its own window, or the operator
    // has set the divider.
    if (!chartShown_ || chartPanel_->parentWidget() != splitter_ || dividerMoved_) {
        return;
    }
    // The panel takes what the layout leaves when the window's height sets its zoom.
    int room = splitter_->width() - splitter_->handleWidth();
    // The zoom comes from the height alone, with unlimited width, so the layout gets exactly the
    // width that zoom needs and the panel gets the rest.
    int layoutWidth =
        DesignedLayoutWidth(ZoomFor(QSize(std::numeric_limits<int>::max(), splitter_->height())));
    // A splitter shorter than the canvas at zoom 1 means the scroll area scrolls vertically, so
    // the layout also needs the scroll bar's width.
    if (splitter_->height() < twips::ToPixels(kCanvasHeight, dotsPerInch_)) {
        layoutWidth += scroller_->verticalScrollBar()->sizeHint().width();
    }
    // The panel never goes below its minimum, and the layout's share is clamped at zero if the
    // splitter is narrower still.
    int panel = std::max(chartPanel_->minimumSizeHint().width(), room - layoutWidth);
    splitter_->setSizes({std::max(0, room - panel), panel});
}

void Form1View::FollowFocus(QWidget* now) {
    // A linear search over the 17 cells mapped for each row. Focus on any other widget leaves the
    // chart where it is.
    auto cell = std::find_if(rowOfCell_.begin(), rowOfCell_.end(),
                             [now](const auto& entry) { return entry.first == now; });
    // Only a change of row reloads the plot.
    if (cell != rowOfCell_.end() && cell->second != chartRow_) {
        chartRow_ = cell->second;
        RefreshChart();
    }
}

void Form1View::RefreshChart() {
    // Entering or leaving calibration mode moves or hides the panel. While calibrating, the plot
    // of chartRow_ is passed on each refresh, and ChartPlotView::Show skips a plot that is
    // unchanged.
    bool shown = window_.Calibrating();
    if (shown != chartShown_) {
        chartShown_ = shown;
        PlaceChartPanel();
    }
    if (shown) {
        chartPanel_->Show(window_.PlotOfRow(chartRow_));
    }
}

void Form1View::Relayout() {
    // Every widget is set again from its designed rectangle and recorded font, never from its
    // current size, so repeated zooms do not pile up rounding.
    canvas_->setFixedSize(Px(kCanvasWidth), Px(kCanvasHeight));
    for (const Placed& entry : placed_) {
        const QRect& d = entry.designed;
        entry.widget->setGeometry(Px(d.x()), Px(d.y()), Px(d.width()), Px(d.height()));
        QFont font = entry.font;
        // A font sized in pixels reports a point size of -1 and is left unscaled.
        if (font.pointSizeF() > 0) {
            font.setPointSizeF(font.pointSizeF() * zoom_);
        }
        entry.widget->setFont(font);
    }
    chartPanel_->setFont(ChartFont(zoom_));
    // Refresh follows because it places the picture and any moved buttons at the new zoom.
    Refresh();
}

void Form1View::SetTabOrder() {
    // Across a row: its result, the six chart values, the six chart colour indexes and the
    // pad's colour, then the next row. Cells that only show (colour index, pad positions,
    // echoes) take the focus by a click alone, so their text can still be copied.
    QWidget* previous = nullptr;
    // Each call links the previous widget to the next, so the tab order is the order of the calls.
    auto chain = [&previous](QWidget* next) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    // Row 0 thus tabs Results(0), Text2(0) to (5), Percent(0) to (5) and Text1(0) to (2), then
    // goes on to Results(1).
    for (std::size_t r = 0; r < results_.size(); ++r) {
        chain(results_[r]);
        for (std::size_t h = 0; h < 6; ++h) {
            chain(chartValues_[6 * r + h]);
        }
        for (std::size_t h = 0; h < 6; ++h) {
            chain(chartColours_[6 * r + h]);
        }
        for (std::size_t c = 0; c < 3; ++c) {
            chain(colours_[3 * r + c]);
        }
    }
    // After the last row, the chain goes on to Gamma and the black adjustment.
    chain(gamma_);
    chain(blackAdjustment_);
    for (auto* shown : colourIndex_) {
        shown->setFocusPolicy(Qt::ClickFocus);
    }
    for (auto* shown : padPositions_) {
        shown->setFocusPolicy(Qt::ClickFocus);
    }
    for (GridCell* shown : {text3_[0], text3_[1], text4_[0], text4_[1], text6_, text7_,
                            whiteAverages_[0], whiteAverages_[1], whiteAverages_[2]}) {
        shown->setFocusPolicy(Qt::ClickFocus);
    }
}

GridCell* Form1View::MakeCell(QWidget* parent, const QString& name, int x, int y, int width) {
    // The cell is placed before its font is set; the constructor records that font for zooming
    // afterwards.
    auto* cell = new GridCell(parent);
    cell->setObjectName(name);
    Place(cell, x, y, width, kCellHeight);
    cell->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    cell->setFrame(true);
    return cell;
}

QLabel* Form1View::MakeLabel(QWidget* parent, const QString& text, int x, int y, int width) {
    auto* label = new QLabel(text, parent);
    Place(label, x, y, width, kCellHeight);
    label->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    return label;
}

QPushButton* Form1View::MakeButton(QWidget* parent, const QString& name, int x, int y, int width,
                                   int height) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    Place(button, x, y, width, height);
    button->setAutoDefault(false);
    return button;
}

// The range comes from the position settings, and the page step is the bar's large change.
QScrollBar* Form1View::MakeBar(QWidget* parent, const QString& name, Qt::Orientation orientation,
                               PositionRange range, int largeStep) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(name);
    bar->setRange(range.minimum, range.maximum);
    bar->setPageStep(largeStep);
    return bar;
}

void Form1View::BuildGrid(QWidget* canvas) {
    for (int r = 0; r < Form1::kRows; ++r) {
        auto row = static_cast<std::size_t>(r);
        // Results(r) and the Text2 cells sit on the row's top line; Pdloc(r+6) and the Percent
        // cells sit on its second.
        int top = 120 + kRowStep * r;
        int second = top + kSecondLine;
        GridCell* result = MakeCell(canvas, Indexed("Results", r), 120, top, kChartCellWidth);
        result->setAlignment(Qt::AlignRight);
        result->setStyleSheet(CellStyle(kRed, QStringLiteral("white")));
        // The test value stands out in red on black while the operator is in it.
        result->OnFocusIn(
            [result](Qt::FocusReason) { result->setStyleSheet(CellStyle(kRed, "black")); });
        result->OnFocusOut(
            [result](Qt::FocusReason) { result->setStyleSheet(CellStyle(kRed, "white")); });
        connect(result, &QLineEdit::textEdited, this,
                [this, row](const QString& text) { form_.Results[row] = text.toStdString(); });
        results_[row] = result;
        GridCell* index = MakeCell(canvas, Indexed("Pdloc", r + 6), 120, second, kChartCellWidth);
        index->setReadOnly(true);
        index->setStyleSheet(CellStyle(kBlue, QStringLiteral("white")));
        colourIndex_[row] = index;
        for (int h = 1; h <= 6; ++h) {
            // Chart cells are numbered row by row, so row 1, point 1 is index 6. The points are
            // 600 twips apart, from x 720 to 3720.
            int i = 6 * r + h - 1;
            int x = 720 + 600 * (h - 1);
            for (bool colour : {false, true}) {
                GridCell* cell = MakeCell(canvas, Indexed(colour ? "Percent" : "Text2", i), x,
                                          colour ? second : top, kChartCellWidth);
                cell->setAlignment(Qt::AlignCenter);
                cell->OnFocusIn([this, cell](Qt::FocusReason) { ChartCellFocused(cell); });
                // Chart edits go through the window and then refresh, while result and colour
                // edits only store the text in the form.
                connect(cell, &QLineEdit::textEdited, this, [this, colour, i](const QString& text) {
                    window_.TypeChartCell(colour, i, text.toStdString());
                    Refresh();
                });
                (colour ? chartColours_ : chartValues_)[static_cast<std::size_t>(i)] = cell;
            }
        }
        for (int c = 0; c < 3; ++c) {
            int i = 3 * r + c;
            GridCell* cell = MakeCell(canvas, Indexed("Text1", i), 4320 + 480 * c, top, 435);
            cell->setAlignment(Qt::AlignCenter);
            // A typed colour waits for RECALCULATE with manual colours.
            connect(cell, &QLineEdit::textEdited, this, [this, i](const QString& text) {
                form_.Text1[static_cast<std::size_t>(i)] = text.toStdString();
            });
            colours_[static_cast<std::size_t>(i)] = cell;
        }
        // Each row's swatch is Text1(36 + r). It never takes focus, and Refresh colours it from
        // form_.Swatch.
        swatches_[row] = MakeCell(canvas, Indexed("Text1", 36 + r), 5760, top, 300);
        swatches_[row]->setReadOnly(true);
        swatches_[row]->setFocusPolicy(Qt::NoFocus);
        testNames_[row] = MakeLabel(canvas, QString(), 4320, second, 1740);
        testNames_[row]->setObjectName(Indexed("Label3", r));
        // Every focusable cell of the row is mapped to it, so FollowFocus can tell which row to
        // chart.
        for (std::size_t h = 0; h < 6; ++h) {
            rowOfCell_.emplace_back(chartValues_[6 * row + h], r);
            rowOfCell_.emplace_back(chartColours_[6 * row + h], r);
        }
        for (std::size_t c = 0; c < 3; ++c) {
            rowOfCell_.emplace_back(colours_[3 * row + c], r);
        }
        rowOfCell_.emplace_back(result, r);
        rowOfCell_.emplace_back(index, r);
        // The pad positions run along the bottom of the canvas, one per row, 728 twips apart.
        padPositions_[row] = MakeCell(canvas, Indexed("Text5", r), 120 + 728 * r, 6840, 600);
        padPositions_[row]->setReadOnly(true);
    }
}

void Form1View::BuildFrame(QWidget* canvas) {
    auto* frame = new QGroupBox(canvas);
    frame->setObjectName(QStringLiteral("Frame1"));
    Place(frame, kFrameLeft, 60, kFrameWidth, 7140);
    // A long strip name takes two lines rather than being cut off.
    for (QLabel** channel : {&rightChannel_, &leftChannel_}) {
        // The right channel's label sits above the left one's. Each is placed again at 420 twips
        // high, replacing MakeLabel's cell height, so that wrapped text fits.
        int top = channel == &rightChannel_ ? 60 : 480;
        *channel = MakeLabel(frame, QString(), 120, top, 3780);
        (*channel)->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
        (*channel)->setWordWrap(true);
        Place(*channel, 120, top, 3780, 420);
    }
    rightChannel_->setObjectName(QStringLiteral("Label4"));
    leftChannel_->setObjectName(QStringLiteral("Label5"));
    const struct {
        int index;
        const char* caption;
        int top;
    } strips[] = {{0, "L/R for Right Strip", 930}, {1, "L/R Left Strip", 1470}};
    for (const auto& strip : strips) {
        auto i = static_cast<std::size_t>(strip.index);
        MakeLabel(frame, QString::fromLatin1(strip.caption), 480, strip.top - 15, 2400);
        text3_[i] = MakeCell(frame, Indexed("Text3", strip.index), 3312, strip.top - 30, 540);
        text3_[i]->setReadOnly(true);
        hScroll1_[i] =
            MakeBar(frame, Indexed("HScroll1", strip.index), Qt::Horizontal,
                    RangeOf(strip.index == 1 ? keys::kLeftStripX : keys::kRightStripX), 5);
        Place(hScroll1_[i], 480, strip.top + 300, 3372, 210);
        // Moving a bar writes its value through the position bars and refreshes. Refresh sets the
        // bars back with their signals blocked, so this does not loop.
        connect(hScroll1_[i], &QScrollBar::valueChanged, this, [this, strip](int value) {
            window_.Bars().SetHScroll1(strip.index, static_cast<std::int16_t>(value));
            Refresh();
        });
    }
    // The bar for a third strip position is kept but not shown, as designed.
    hScroll2_ =
        MakeBar(frame, QStringLiteral("HScroll2"), Qt::Horizontal, RangeOf(keys::kAltStripX), 1);
    hScroll2_->hide();
    text8_ = MakeCell(frame, QStringLiteral("Text8"), 0, 0, 540);
    text8_->hide();
    picture_ = new PictureView(form_.Picture1, frame);
    picture_->setObjectName(QStringLiteral("Picture1"));
    // A click in the picture runs as a step, so it cannot start while another step is running.
    picture_->SetMouseDown([this](int button, int shift, double x, double y) {
        Run([this, button, shift, x, y] {
            window_.PadLine().Picture1_MouseDown(button, shift, x, y);
        });
    });
    vScroll1_[0] =
        MakeBar(frame, QStringLiteral("VScroll1(0)"), Qt::Vertical, RangeOf(keys::kPadFocus), 5);
    Place(vScroll1_[0], 150, 2040, 240, 4932);
    connect(vScroll1_[0], &QScrollBar::valueChanged, this, [this](int value) {
        window_.Bars().SetVScroll1(0, static_cast<std::int16_t>(value));
        Refresh();
    });
}

void Form1View::BuildSideColumn(QWidget* canvas) {
    int x = kSideLeft;
    MakeLabel(canvas, QStringLiteral("White"), x, 120, 780);
    text6_ = MakeCell(canvas, QStringLiteral("Text6"), x + 1200, 120, 540);
    const char* averages[] = {"Text9", "Text10", "Text11"};
    for (int c = 0; c < 3; ++c) {
        whiteAverages_[static_cast<std::size_t>(c)] =
            MakeCell(canvas, QString::fromLatin1(averages[c]), x + 600 * c, 480, 540);
    }
    for (GridCell* cell : {text6_, whiteAverages_[0], whiteAverages_[1], whiteAverages_[2]}) {
        cell->setReadOnly(true);
        cell->setAlignment(Qt::AlignCenter);
    }
    MakeLabel(canvas, QStringLiteral("Bright"), x, 900, 1200);
    MakeLabel(canvas, QStringLiteral("Gamma"), x, 1260, 1200);
    MakeLabel(canvas, QStringLiteral("Blk Adj"), x, 1620, 1200);
    brightness_ = MakeCell(canvas, QStringLiteral("Text12"), x + 1200, 900, 540);
    brightness_->setReadOnly(true);
    // The brightness step starts only on focus the operator gives, never when Qt hands focus back
    // to the window.
    brightness_->OnFocusIn([this](Qt::FocusReason reason) {
        if (FocusFromTheOperator(reason)) {
            Run([this] { window_.Brightness().Text12_GotFocus(); });
        }
    });
    gamma_ = MakeCell(canvas, QStringLiteral("Gamma"), x + 1200, 1260, 540);
    connect(gamma_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.Gamma = text.toStdString(); });
    blackAdjustment_ = MakeCell(canvas, QStringLiteral("Text13"), x + 1200, 1620, 540);
    connect(blackAdjustment_, &QLineEdit::textEdited, this,
            [this](const QString& text) { form_.Text13 = text.toStdString(); });
    for (GridCell* cell : {brightness_, gamma_, blackAdjustment_}) {
        cell->setAlignment(Qt::AlignCenter);
    }

    MakeLabel(canvas, QStringLiteral("<-Pad Focus U/D"), x, 2160, 2040);
    text4_[0] = MakeCell(canvas, QStringLiteral("Text4(0)"), x, 2460, 540);
    QLabel* target = MakeLabel(canvas, QStringLiteral("Pad Target Size ->"), x, 2940, 1440);
    target->setWordWrap(true);
    // Placed again, taller, so the wrapped caption has two lines.
    Place(target, x, 2940, 1440, 600);
    text4_[1] = MakeCell(canvas, QStringLiteral("Text4(1)"), x, 3600, 540);
    vScroll1_[1] = MakeBar(canvas, QStringLiteral("VScroll1(1)"), Qt::Vertical,
                           RangeOf(keys::kPadTargetSize), 5);
    Place(vScroll1_[1], x + 1560, 2940, 240, 960);
    connect(vScroll1_[1], &QScrollBar::valueChanged, this, [this](int value) {
        window_.Bars().SetVScroll1(1, static_cast<std::int16_t>(value));
        Refresh();
    });
    for (GridCell* echo : text4_) {
        echo->setReadOnly(true);
        echo->setAlignment(Qt::AlignCenter);
    }

    legacyPad_ = new QCheckBox(QStringLiteral("Use Legacy Pad Find"), canvas);
    legacyPad_->setObjectName(QStringLiteral("LegacyPad"));
    legacyPad_->setFont(QFont(QStringLiteral("Arial"), 8, QFont::Bold));
    Place(legacyPad_, x, 4200, kCanvasWidth - x, kCellHeight);
    // clicked fires only on the operator's action, not on the setChecked in Refresh.
    connect(legacyPad_, &QCheckBox::clicked, this, [this](bool checked) {
        Run([this, checked] { window_.PadLine().LegacyPad_Click(checked); });
    });

    MakeLabel(canvas, QStringLiteral("Bar Code"), x, 5880, 1200);
    // The bar code bars take fixed ranges rather than ranges from the position settings.
    vScroll2_ = MakeBar(canvas, QStringLiteral("VScroll2"), Qt::Vertical, {0, 100}, 3);
    Place(vScroll2_, x, 6180, 240, 960);
    vScroll3_ = MakeBar(canvas, QStringLiteral("VScroll3"), Qt::Vertical, {0, 255}, 5);
    Place(vScroll3_, x + 360, 6180, 240, 960);
    text7_ = MakeCell(canvas, QStringLiteral("Text7"), x + 720, 6180, 540);
    text7_->setReadOnly(true);
    text7_->setAlignment(Qt::AlignCenter);
    connect(vScroll2_, &QScrollBar::valueChanged, this, [this](int value) {
        window_.Bars().SetVScroll2(static_cast<std::int16_t>(value));
        Refresh();
    });
    connect(vScroll3_, &QScrollBar::valueChanged, this, [this](int value) {
        window_.Bars().SetVScroll3(static_cast<std::int16_t>(value));
        Refresh();
    });
}

void Form1View::BuildButtons(QWidget* canvas) {
    // The lambdas capture this reference rather than the array, so they stay valid after the array
    // goes out of scope.
    ScanWindow& window = window_;
    const struct {
        const char* name;
        const Control* control;
        std::function<void()> click;
    } buttons[] = {
        {"barcode1", &form_.barcode1,
         [&window] {
             window.barcode1_Click();
         }},
        {"NewScan", &form_.NewScan,
         [&window] {
             window.NewScan_Click();
         }},
        {"GoTest", &form_.GoTest,
         [&window] {
             window.GoTest_Click();
         }},
        {"Adjust0", &form_.Adjust0,
         [&window] {
             window.Adjust0_Click();
         }},
        {"Clear1", &form_.Clear1,
         [&window] {
             window.Clear1_Click();
         }},
    };
    // Buttons are 2010 twips apart, at 120, 2130, 4140, 6150 and 8160, which puts the Restore
    // button at 10170.
    int x = 120;
    for (const auto& entry : buttons) {
        QPushButton* button = MakeButton(canvas, QString::fromLatin1(entry.name), x, kButtonTop,
                                         kButtonWidth, kButtonHeight);
        button->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
        connect(button, &QPushButton::clicked, this, [this, click = entry.click] { Run(click); });
        // Listed so that Refresh can apply each control's caption, visibility and geometry.
        modelButtons_.push_back({button, entry.control});
        x += kButtonWidth + 30;
    }
    QPushButton* close =
        MakeButton(canvas, QStringLiteral("Restore"), x, kButtonTop, kButtonWidth, kButtonHeight);
    close->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    // A key pressed while CLOSE has the focus does nothing: it never takes the focus.
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this,
            [this] { Run([this] { window_.Restore_Click(); }); });
    modelButtons_.push_back({close, &form_.Restore});

    QPushButton* manual =
        MakeButton(canvas, QStringLiteral("ManualPadButton"), kSideLeft, 4620, 1800, 480);
    manual->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    connect(manual, &QPushButton::clicked, this,
            [this] { Run([this] { window_.PadLine().ManualPadButton_Click(); }); });
    modelButtons_.push_back({manual, &form_.ManualPadButton});
    QPushButton* white = MakeButton(canvas, QStringLiteral("White"), kSideLeft, 5220, 840, 480);
    connect(white, &QPushButton::clicked, this, [this] { Run([this] { window_.White_Click(); }); });
    QPushButton* strips =
        MakeButton(canvas, QStringLiteral("Strips1"), kSideLeft + 960, 5220, 840, 480);
    strips->setText(QStringLiteral("Strips"));
    connect(strips, &QPushButton::clicked, this,
            [this] { Run([this] { window_.Strips1_Click(); }); });

    notice_ = new QLabel(Q(form_.Label1), canvas);
    notice_->setObjectName(QStringLiteral("Label1"));
    Place(notice_, 120, 8040, 11000, kCellHeight + 45);
    notice_->setStyleSheet(QStringLiteral("color: rgb(255,0,0);"));
    notice_->setFont(font()); // a style sheet of its own drops the window's font otherwise

    saveReport_ = new QLabel(canvas);
    saveReport_->setObjectName(QStringLiteral("SaveReport"));
    Place(saveReport_, 120, kSaveReportTop, kCanvasWidth - 240, kCellHeight);
    saveReport_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
}

// Runs one step at a time: a click that arrives during a step that processes events is dropped.
// The flag is cleared on an exception before it is rethrown, so later steps are not locked out.
template <typename Handler> void Form1View::Run(Handler handler) {
    if (running_) {
        return;
    }
    running_ = true;
    try {
        RunGuarded(this, handler);
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    // A step that returns leaves the window with the operator (the cycle hides it meanwhile).
    form_.Visible = true;
    // Refresh then shows the window again, along with whatever the step changed.
    Refresh();
}

void Form1View::ChartCellFocused(GridCell* cell) {
    // Blue marks the cells the operator has visited, for as long as the window is open.
    cell->setStyleSheet(CellStyle(kBlue, QStringLiteral("white")));
    // Selecting is deferred to the event loop, after the focus change has finished, so the whole
    // value ends up selected for overtyping.
    QTimer::singleShot(0, cell, [cell] { cell->selectAll(); });
}

void Form1View::ShowButton(QPushButton* button, const Control& control) {
    button->setText(Q(control.caption));
    button->setVisible(control.visible);
    // A negative left means no step has moved the button, so its designed place applies at the
    // current zoom.
    if (control.left >= 0) {
        // A step moved it, in the window's pixels.
        button->setGeometry(control.left, control.top, control.width, control.height);
        button->setFont(FontFromText(control.fontName, font()));
        return;
    }
    auto placed = std::find_if(placed_.begin(), placed_.end(),
                               [button](const Placed& entry) { return entry.widget == button; });
    if (placed != placed_.end()) {
        const QRect& d = placed->designed;
        QRect designed(Px(d.x()), Px(d.y()), Px(d.width()), Px(d.height()));
        // Set only on a change, because Refresh runs every 200 ms.
        if (button->geometry() != designed) {
            button->setGeometry(designed);
        }
    }
}

void Form1View::Refresh() {
    setWindowTitle(Q(form_.Caption));
    // Only a top-level window follows form_.Visible; when it is embedded, its parent decides.
    if (isVisible() != form_.Visible && isWindow()) {
        setVisible(form_.Visible);
    }
    // Each row's result, colour index, test name, pad position and swatch come from the model's
    // arrays by row index.
    for (std::size_t r = 0; r < results_.size(); ++r) {
        ShowText(results_[r], form_.Results[r]);
        ShowText(colourIndex_[r], form_.Pdloc[r + 6]);
        testNames_[r]->setText(Q(form_.Label3[r]));
        ShowText(padPositions_[r], form_.Text5[r]);
        swatches_[r]->setText(Q(form_.Text1[36 + r]));
        // A style sheet is parsed again whenever it is set: only a new colour sets it.
        QString swatch =
            QStringLiteral("QLineEdit { %1 }")
                .arg(ColourStyle("background-color", static_cast<std::uint32_t>(form_.Swatch[r])));
        if (swatches_[r]->styleSheet() != swatch) {
            swatches_[r]->setStyleSheet(swatch);
        }
    }
    for (std::size_t i = 0; i < chartValues_.size(); ++i) {
        ShowText(chartValues_[i], form_.Text2[i]);
        ShowText(chartColours_[i], form_.Percent[i]);
    }
    for (std::size_t i = 0; i < colours_.size(); ++i) {
        ShowText(colours_[i], form_.Text1[i]);
    }
    rightChannel_->setText(Q(form_.Label4));
    leftChannel_->setText(Q(form_.Label5));
    {
        // Signals are blocked while the model's values are written back, so the valueChanged and
        // clicked handlers do not echo them to the model.
        const QSignalBlocker blocks[] = {QSignalBlocker(hScroll1_[0]), QSignalBlocker(hScroll1_[1]),
                                         QSignalBlocker(hScroll2_),    QSignalBlocker(vScroll1_[0]),
                                         QSignalBlocker(vScroll1_[1]), QSignalBlocker(vScroll2_),
                                         QSignalBlocker(vScroll3_),    QSignalBlocker(legacyPad_)};
        hScroll1_[0]->setValue(form_.HScroll1[0]);
        hScroll1_[1]->setValue(form_.HScroll1[1]);
        hScroll2_->setValue(form_.HScroll2);
        vScroll1_[0]->setValue(form_.VScroll1[0]);
        vScroll1_[1]->setValue(form_.VScroll1[1]);
        vScroll2_->setValue(form_.VScroll2);
        vScroll3_->setValue(form_.VScroll3);
        legacyPad_->setChecked(form_.LegacyPad);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        ShowText(text3_[i], form_.Text3[i]);
        ShowText(text4_[i], form_.Text4[i]);
    }
    ShowText(text8_, form_.Text8);
    ShowText(text6_, form_.Text6);
    ShowText(whiteAverages_[0], form_.Text9);
    ShowText(whiteAverages_[1], form_.Text10);
    ShowText(whiteAverages_[2], form_.Text11);
    ShowText(text7_, form_.Text7);
    ShowText(brightness_, form_.Text12);
    ShowText(gamma_, form_.Gamma);
    ShowText(blackAdjustment_, form_.Text13);
    for (const ModelButton& entry : modelButtons_) {
        ShowButton(entry.button, *entry.control);
    }
    notice_->setText(Q(form_.Label1));
    saveReport_->setText(Q(form_.SaveReport));
    // The picture area's pixels are the screen's at the module's resolution, enlarged with
    // the window.
    double scale = dotsPerInch_ * zoom_ / moduleDotsPerInch_;
    picture_->SetScale(scale);
    // The picture's size is the model picture's size at that scale, plus its frame on both sides.
    picture_->setGeometry(
        Px(480), Px(2040),
        static_cast<int>(form_.Picture1.Width() * scale) + 2 * picture_->lineWidth(),
        static_cast<int>(form_.Picture1.Height() * scale) + 2 * picture_->lineWidth());
    picture_->Refresh();
    RefreshChart();
    // Last, so the requested cell already holds its new text when it takes focus.
    TakeFocusRequest();
}

void Form1View::TakeFocusRequest() {
    if (!form_.FocusRequest) {
        return;
    }
    auto cells = form_.FocusRequest->colourIndex ? chartColours_ : chartValues_;
    auto index = static_cast<std::size_t>(form_.FocusRequest->index);
    // Cleared before focusing, so each request is taken once, and one with an index out of range
    // is dropped.
    form_.FocusRequest.reset();
    if (index < cells.size()) {
        // ChartCellFocused runs for this focus too, marking the cell blue and selecting its text.
        cells[index]->setFocus(Qt::OtherFocusReason);
    }
}

// Fills the primary screen's available area, leaving out task bars and docks.
void Form1View::PlaceOnWorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect area = screen->availableGeometry();
    move(area.topLeft());
    resize(area.size());
}

void Form1View::closeEvent(QCloseEvent* event) {
    // The close box ends the session as CLOSE does, so the host hears "Done" either way.
    event->ignore();
    Run([this] { window_.Restore_Click(); });
}

} // namespace brook
