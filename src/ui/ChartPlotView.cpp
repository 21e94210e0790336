#include "ui/ChartPlotView.h"

#include "ui/ChartPainter.h"

#include <QPainter>

namespace brook {
namespace {

// Small enough beside the grid on a 1024 pixel screen, large enough to tell six points apart.
constexpr QSize kSmallest(240, 300);
constexpr QSize kPreferred(360, 480);

} // namespace

ChartPlotView::ChartPlotView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ChartPlot"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void ChartPlotView::Show(ChartPlot plot) {
    if (plot == plot_) {
        return;
    }
    plot_ = std::move(plot);
    update();
}

QPointF ChartPlotView::At(double colour, double value) const {
    return ChartPainter(plot_, rect(), font()).At(colour, value);
}

QSize ChartPlotView::sizeHint() const {
    return kPreferred;
}

QSize ChartPlotView::minimumSizeHint() const {
    return kSmallest;
}

void ChartPlotView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    ChartPainter(plot_, rect(), font()).Paint(painter);
}

} // namespace brook
