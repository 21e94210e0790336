#pragma once

#include "session/ChartPlot.h"

#include <QPointF>
#include <QWidget>

namespace brook {

// The calibration chart panel beside the main window's grid: draws the plot of one grid row
// and repaints only when the plot changes (the window refreshes it several times a second).
class ChartPlotView : public QWidget {
    Q_OBJECT
public:
    explicit ChartPlotView(QWidget* parent = nullptr);

    void Show(ChartPlot plot);
    const ChartPlot& Plot() const { return plot_; }
    // Where a colour index and value are drawn in the panel.
    QPointF At(double colour, double value) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChartPlot plot_;
};

} // namespace brook
