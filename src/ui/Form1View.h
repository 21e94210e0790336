#pragma once

#include <QFont>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QScrollArea;
class QLabel;
class QPushButton;
class QScrollBar;
class QSplitter;
class QTimer;

namespace brook {

struct Control;
struct PositionRange;
struct Form1;
class ChartPlotView;
class GridCell;
class PictureView;
class ScanWindow;

// The main scan window: shows the Form1 model and hands every click, edit and bar movement to
// the ScanWindow's handler of that name. Widgets carry the model's control names (Results_3,
// Text2_17, NewScan ...), so tests and support staff find them. The layout is the model's, in
// twips at the module's screen resolution; the grid follows the design's positions.
class Form1View : public QWidget {
    Q_OBJECT
public:
    Form1View(ScanWindow& window, int dotsPerInch, QWidget* parent = nullptr);
    ~Form1View() override;

    // Shows the model's present state; also runs on a short timer, so a step that processes
    // events while it works (the test cycle, a scan) shows its progress.
    void Refresh();
    // Sizes the window to the screen's work area at its top-left corner, as the load does.
    void PlaceOnWorkArea();
    // How much larger than designed the window shows its layout: it grows with the window,
    // in proportion, and never shows it smaller than designed (a small screen scrolls).
    double Zoom() const;

    // The grid row whose calibration chart the panel beside the grid shows.
    int ChartRow() const { return chartRow_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildGrid(QWidget* canvas);
    void BuildFrame(QWidget* canvas);
    void BuildSideColumn(QWidget* canvas);
    void BuildButtons(QWidget* canvas);
    GridCell* MakeCell(QWidget* parent, const QString& name, int x, int y, int width);
    QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int width);
    QPushButton* MakeButton(QWidget* parent, const QString& name, int x, int y, int width,
                            int height);
    QScrollBar* MakeBar(QWidget* parent, const QString& name, Qt::Orientation orientation,
                        PositionRange range, int largeStep);
    void ShowButton(QPushButton* button, const Control& control);
    // Puts a widget at a place of the design, in twips, and keeps the place for a new zoom.
    void Place(QWidget* widget, int x, int y, int width, int height);
    double ZoomFor(QSize viewport) const;
    void Relayout();
    void SetTabOrder();
    void TakeFocusRequest();
    // The chart panel: shown in calibration mode for the row the operator is in, beside the
    // grid, as wide as the screen leaves it until the operator moves the divider.
    void RefreshChart();
    void FollowFocus(QWidget* now);
    void PlaceChartPanel();
    void SizeChartPanel();
    bool ChartFitsBeside() const;
    int DesignedLayoutWidth(double zoom) const;
    // Runs a handler of the model unless one is running already (the steps process events
    // while they wait, and a second click must not start a step inside the first), then
    // shows the result.
    template <typename Handler> void Run(Handler handler);
    void ChartCellFocused(GridCell* cell);
    int Px(int twips) const;

    ScanWindow& window_;
    Form1& form_;
    int moduleDotsPerInch_;
    double dotsPerInch_ = 96; // in Qt's logical pixels
    double zoom_ = 1.0;
    struct Placed {
        QWidget* widget;
        QRect designed; // twips
        QFont font;     // as built, before any zoom
    };
    std::vector<Placed> placed_;
    QSplitter* splitter_ = nullptr;
    QScrollArea* scroller_ = nullptr;
    ChartPlotView* chartPanel_ = nullptr;
    QWidget* chartWindow_ = nullptr; // holds the panel where it does not fit beside the grid
    bool chartShown_ = false;
    QMetaObject::Connection focusFollower_;
    int chartRow_ = 0;
    bool dividerMoved_ = false;
    QWidget* canvas_ = nullptr;
    QLabel* saveReport_ = nullptr;
    bool running_ = false;
    QTimer* refreshTimer_;
    std::array<GridCell*, 8> results_{};
    std::array<GridCell*, 8> colourIndex_{};
    std::array<GridCell*, 48> chartValues_{};
    std::array<GridCell*, 48> chartColours_{};
    std::array<GridCell*, 24> colours_{};
    std::array<GridCell*, 8> swatches_{};
    std::array<QLabel*, 8> testNames_{};
    std::array<GridCell*, 8> padPositions_{};
    // Each grid cell's row, for the chart panel to follow the focus.
    std::vector<std::pair<const QWidget*, int>> rowOfCell_;
    PictureView* picture_ = nullptr;
    QLabel* rightChannel_ = nullptr;
    QLabel* leftChannel_ = nullptr;
    std::array<QScrollBar*, 2> hScroll1_{};
    QScrollBar* hScroll2_ = nullptr;
    std::array<QScrollBar*, 2> vScroll1_{};
    QScrollBar* vScroll2_ = nullptr;
    QScrollBar* vScroll3_ = nullptr;
    std::array<GridCell*, 2> text3_{};
    std::array<GridCell*, 2> text4_{};
    GridCell* text8_ = nullptr;
    GridCell* text6_ = nullptr;
    std::array<GridCell*, 3> whiteAverages_{};
    GridCell* text7_ = nullptr;
    GridCell* brightness_ = nullptr;
    GridCell* gamma_ = nullptr;
    GridCell* blackAdjustment_ = nullptr;
    QCheckBox* legacyPad_ = nullptr;
    QLabel* notice_ = nullptr;
    struct ModelButton {
        QPushButton* button;
        const Control* control;
    };
    std::vector<ModelButton> modelButtons_;
};

} // namespace brook
