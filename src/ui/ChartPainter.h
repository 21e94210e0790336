#pragma once

#include "session/ChartPlot.h"

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

namespace brook {

// Draws a calibration chart plot into a rectangle: a title with the test and its strip, the
// value over the colour index, the curve, the six points with their pad colours (a faulty one
// ringed in red), the reading's marker, the pad colours along the colour index axis, and a
// red line for each faulty point under the plot. The window's panel and brookscan-eval's
// picture draw through it alike.
class ChartPainter {
public:
    ChartPainter(const ChartPlot& plot, QRect area, const QFont& font);

    void Paint(QPainter& painter) const;
    // Where a colour index and value lie in the area.
    QPointF At(double colour, double value) const;
    // The curve's frame, inside the axes.
    QRect PlotArea() const { return plotArea_; }
    // The radius of a point's mark, in pixels.
    static constexpr int kPointRadius = 6;

    // The whole plot as a picture of the given size, on white.
    static QImage Render(const ChartPlot& plot, QSize size, const QFont& font);

private:
    void PaintTitle(QPainter& painter) const;
    void PaintAxes(QPainter& painter) const;
    void PaintBand(QPainter& painter) const;
    void PaintCurve(QPainter& painter) const;
    void PaintPoints(QPainter& painter) const;
    void PaintReading(QPainter& painter) const;
    void PaintProblems(QPainter& painter) const;
    void ChooseValueRange();
    QPointF InsidePlot(QPointF at) const;
    QRectF ReadingLabelPlace(QPointF at, double size, const QString& text) const;

    const ChartPlot& plot_;
    QRect area_;
    QFont font_;
    QFont titleFont_;
    QRect titleArea_;
    QRect plotArea_;
    QRect bandArea_;
    QRect problemArea_;
    // The faulty points' reasons, each with the height it takes wrapped to the area's width.
    struct ProblemLine {
        QString text;
        int height = 0;
    };
    std::vector<ProblemLine> problems_;
    double lowest_ = 0;
    double highest_ = 1;
    double step_ = 1;
};

} // namespace brook
