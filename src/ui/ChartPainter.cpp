/*
 * Draws one row's chart from a ChartPlot into a given rectangle with QPainter. The chart has a
 * title, a value axis, and a colour-index axis from 0 to 1 with the band of pad colours under it,
 * plus the curve, numbered points, the reading marker and the plot's problem texts. The
 * constructor does all the layout once, measuring texts in the given font and choosing the value
 * range. The Paint steps then only draw into the rectangles it fixed. Render paints onto a white
 * image of the requested size; a plot not in use shows only a hint text.
 */
#include "ui/ChartPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>

namespace brook {
namespace {

// Layout sizes in pixels: the margin inside the given area and between blocks, the height of the
// colour band, and the length of axis ticks.
constexpr int kMargin = 8;
constexpr int kBandHeight = 14;
constexpr int kTick = 4;
// The value range is widened by this fraction of its span above it, and below it unless it starts
// at zero. The ticks aim at about five steps.
constexpr double kValueHeadroom = 0.08;
constexpr int kValueTicks = 5;
// The colour axis runs from 0 to 1, with a tick at each tenth and a label on every second tick.
constexpr double kColourTickStep = 0.1;

const QColor kCurveColour(0, 0, 160);
const QColor kFaultColour(255, 0, 0);
const QColor kReadingColour(0, 0, 0);
const QColor kGridColour(225, 225, 225);
const QColor kUnusedColour(110, 110, 110);

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QColor ColourOf(const ColourLevels& colour) {
    auto channel = [](double value) {
        return static_cast<int>(std::lround(value));
    };
    return {channel(colour.red), channel(colour.green), channel(colour.blue)};
}

// A tick step of 1, 2 or 5 times a power of ten that gives about `ticks` steps over `span`.
double NiceStep(double span, int ticks) {
    // Example: a span of 10.8 over 5 ticks gives a rough step of 2.16 and a power of 1. Factors 1
    // and 2 fall short, so the step is 5.
    double rough = span / ticks;
    double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    // Reached only if rounding leaves 5 times the power below the rough step; the next power of
    // ten is then the step.
    return 10 * power;
}

QString ValueText(double value, double step) {
    // The number of decimals follows the step: 0.5 gives one, 0.02 gives two, and any step of 1 or
    // more gives none.
    int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return QString::number(value, 'f', decimals);
}

QString ColourText(double colour) {
    return QString::number(colour, 'f', 2);
}

} // namespace

ChartPainter::ChartPainter(const ChartPlot& plot, QRect area, const QFont& font)
    : plot_(plot)
    , area_(area.adjusted(kMargin, kMargin, -kMargin, -kMargin))
    , font_(font)
    , titleFont_(font) {
    titleFont_.setBold(true);
    QFontMetrics metrics(font_);
    QFontMetrics titleMetrics(titleFont_);
    // The title block is one line in the bold title font plus one line in the normal font for the
    // strip caption.
    titleArea_ = QRect(area_.left(), area_.top(), area_.width(),
                       titleMetrics.lineSpacing() + metrics.lineSpacing());
    int problemHeight = 0;
    for (const std::string& problem : plot_.Problems()) {
        QString text = Q(problem);
        // Each problem is measured wrapped to the full width. The tall bounding box only keeps the
        // measured height from being cut off.
        int height = metrics
                         .boundingRect(QRect(0, 0, area_.width(), 10 * area_.height()),
                                       Qt::TextWordWrap, text)
                         .height();
        problems_.push_back({text, height});
        problemHeight += height;
    }
    // The problems are stacked at the bottom of the area; with none, the rectangle has no height.
    problemArea_ =
        QRect(area_.left(), area_.bottom() - problemHeight + 1, area_.width(), problemHeight);
    ChooseValueRange();
    int labelWidth = 0;
    // The label column is as wide as the widest value label. The half-step slack keeps the top
    // tick even when floating-point sums drift slightly past highest_.
    for (double value = lowest_; value <= highest_ + step_ / 2; value += step_) {
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(ValueText(value, step_)));
    }
    int left = area_.left() + labelWidth + kTick + 4;
    // Under the plot: the band of pad colours, the colour index labels and the axis name.
    int below = kBandHeight + kTick + 2 * metrics.lineSpacing() + kMargin;
    // Half a text height below the title leaves room for the top value label, which is centred on
    // the top tick.
    int top = titleArea_.bottom() + kMargin + metrics.height() / 2;
    int bottom = problemArea_.top() - below - (problems_.empty() ? 0 : kMargin);
    // Room is kept free on the right so that a label centred on the last colour tick has space.
    int right = area_.right() - metrics.horizontalAdvance(QStringLiteral("0.0")) / 2;
    // The plot keeps at least one pixel of height even when the area is too small for everything.
    plotArea_ = QRect(QPoint(left, top), QPoint(right, std::max(top + 1, bottom)));
    // The band sits directly under the plot and shares its width, so a colour position in the band
    // lines up with the same position in the plot.
    bandArea_ = QRect(plotArea_.left(), plotArea_.bottom() + 1, plotArea_.width(), kBandHeight);
}

void ChartPainter::ChooseValueRange() {
    double low = 0;
    double high = 0;
    bool first = true;
    // The first value seeds both bounds; with no points, curve or reading, both bounds stay 0.
    auto take = [&](double value) {
        low = first ? value : std::min(low, value);
        high = first ? value : std::max(high, value);
        first = false;
    };
    for (const ChartPlot::Point& point : plot_.points) {
        take(point.at.value);
    }
    for (const ChartPlot::Sample& sample : plot_.curve) {
        take(sample.value);
    }
    if (plot_.reading) {
        take(plot_.reading->value);
    }
    // A chart that starts near zero is shown from zero; one far from it (pH) by its own span.
    if (low >= 0 && low <= high / 2) {
        low = 0;
    }
    double span = high - low;
    // Equal values would give a zero span. A span the size of the value, at least 1, keeps the
    // axis open, so 3 alone spans 2.76 to 3.24.
    if (span <= 0) {
        span = std::max(1.0, std::abs(high));
    }
    low -= low == 0 ? 0 : span * kValueHeadroom;
    high += span * kValueHeadroom;
    step_ = NiceStep(high - low, kValueTicks);
    // The bounds are rounded outward to whole steps so that the first and last ticks sit on the
    // plot edges.
    lowest_ = std::floor(low / step_) * step_;
    highest_ = std::ceil(high / step_) * step_;
}

QPointF ChartPainter::At(double colour, double value) const {
    // Colour 0 maps to the left edge and 1 to the right; lowest_ maps to the bottom and highest_
    // to the top.
    double x = plotArea_.left() + colour * plotArea_.width();
    double y = plotArea_.bottom() - (value - lowest_) / (highest_ - lowest_) * plotArea_.height();
    return {x, y};
}

QPointF ChartPainter::InsidePlot(QPointF at) const {
    // A colour index beyond 1 does not fit a chart; its point is shown at the edge, marked.
    return {std::clamp<double>(at.x(), plotArea_.left(), plotArea_.right()), at.y()};
}

void ChartPainter::Paint(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font_);
    // A row with no pad has nothing to scale, so only the hint is drawn. Row numbers are shown
    // counting from 1.
    if (!plot_.inUse) {
        painter.setPen(kUnusedColour);
        painter.drawText(area_, Qt::AlignCenter | Qt::TextWordWrap,
                         QStringLiteral("Row %1 has no pad of the strips read.\nClick a row of "
                                        "the grid to see its chart.")
                             .arg(plot_.row + 1));
        painter.restore();
        return;
    }
    // The call order sets the stacking: grid and band first, then the curve, the points over it,
    // the reading marker over them, and the problem texts last.
    PaintTitle(painter);
    PaintAxes(painter);
    PaintBand(painter);
    PaintCurve(painter);
    PaintPoints(painter);
    PaintReading(painter);
    PaintProblems(painter);
    painter.restore();
}

void ChartPainter::PaintTitle(QPainter& painter) const {
    QFontMetrics titleMetrics(titleFont_);
    painter.setPen(Qt::black);
    painter.setFont(titleFont_);
    // The title is elided to the width instead of wrapped, so the title block keeps the height
    // measured for it.
    QRect first(titleArea_.left(), titleArea_.top(), titleArea_.width(),
                titleMetrics.lineSpacing());
    QString title = QStringLiteral("Row %1: %2").arg(plot_.row + 1).arg(Q(plot_.testName));
    painter.drawText(first, Qt::AlignLeft | Qt::AlignVCenter,
                     titleMetrics.elidedText(title, Qt::ElideRight, first.width()));
    painter.setFont(font_);
    QRect second(titleArea_.left(), first.bottom() + 1, titleArea_.width(),
                 titleArea_.height() - first.height());
    painter.drawText(
        second, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(Q(plot_.stripCaption), Qt::ElideRight, second.width()));
}

void ChartPainter::PaintAxes(QPainter& painter) const {
    QFontMetrics metrics(font_);
    painter.setBrush(Qt::NoBrush);
    // Each value tick draws a light grid line across the plot, a black tick to its left, and its
    // label right-aligned in the label column.
    for (double value = lowest_; value <= highest_ + step_ / 2; value += step_) {
        QPointF at = At(0, value);
        painter.setPen(kGridColour);
        painter.drawLine(QPointF(plotArea_.left(), at.y()), QPointF(plotArea_.right(), at.y()));
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(plotArea_.left() - kTick, at.y()), at);
        QString text = ValueText(value, step_);
        painter.drawText(QRectF(area_.left(), at.y() - metrics.height() / 2.0,
                                plotArea_.left() - kTick - 2 - area_.left(), metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    }
    int labelTop = bandArea_.bottom() + kTick + 1;
    // Ticks at the tenths are drawn below the band. The inner ticks also get vertical grid lines,
    // and the even tenths get labels from 0.00 to 1.00.
    for (int tenth = 0; tenth <= 10; ++tenth) {
        double colour = tenth * kColourTickStep;
        QPointF at = At(colour, lowest_);
        if (tenth > 0 && tenth < 10) {
            painter.setPen(kGridColour);
            painter.drawLine(QPointF(at.x(), plotArea_.top()), at);
        }
        painter.setPen(Qt::black);
        painter.drawLine(QPointF(at.x(), bandArea_.bottom()),
                         QPointF(at.x(), bandArea_.bottom() + kTick));
        if (tenth % 2 == 0) {
            QString text = ColourText(colour);
            int width = metrics.horizontalAdvance(text);
            painter.drawText(QRectF(at.x() - width / 2.0, labelTop, width, metrics.height()),
                             Qt::AlignCenter, text);
        }
    }
    painter.drawText(QRect(plotArea_.left(), labelTop + metrics.lineSpacing(), plotArea_.width(),
                           metrics.lineSpacing()),
                     Qt::AlignCenter, QStringLiteral("colour index"));
    painter.setPen(QPen(Qt::black, 1));
    // The frame is drawn after the grid lines so they do not cover it.
    painter.drawRect(plotArea_);
}

void ChartPainter::PaintBand(QPainter& painter) const {
    // With no band colours, the band area shows a note instead.
    if (plot_.band.empty()) {
        painter.setPen(kUnusedColour);
        painter.drawText(bandArea_, Qt::AlignCenter, QStringLiteral("no colour formula"));
        return;
    }
    painter.save();
    // Antialiasing is turned off so that adjacent slices meet without light seams. Each slice is
    // also one pixel wider than its share, to cover rounding gaps.
    painter.setRenderHint(QPainter::Antialiasing, false);
    double width = static_cast<double>(bandArea_.width()) / static_cast<double>(plot_.band.size());
    for (std::size_t i = 0; i < plot_.band.size(); ++i) {
        QRectF slice(bandArea_.left() + static_cast<double>(i) * width, bandArea_.top(), width + 1,
                     bandArea_.height());
        painter.fillRect(slice, ColourOf(plot_.band[i]));
    }
    painter.restore();
}

void ChartPainter::PaintCurve(QPainter& painter) const {
    QPainterPath path;
    for (const ChartPlot::Sample& sample : plot_.curve) {
        QPointF at = At(sample.colour, sample.value);
        // The first sample starts the path. Samples are joined in the order given, not sorted by
        // colour.
        if (path.elementCount() == 0) {
            path.moveTo(at);
        } else {
            path.lineTo(at);
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kCurveColour, 2));
    // The clip lets the curve reach a point radius past the sides and top, but not below the
    // plot's bottom edge into the band.
    painter.setClipRect(plotArea_.adjusted(-kPointRadius, -kPointRadius, kPointRadius, 0));
    painter.drawPath(path);
    painter.setClipping(false);
}

void ChartPainter::PaintPoints(QPainter& painter) const {
    QFontMetrics metrics(font_);
    for (std::size_t i = 0; i < plot_.points.size(); ++i) {
        const ChartPlot::Point& point = plot_.points[i];
        // Points are kept inside the plot horizontally only; the value range already contains
        // every point's value.
        QPointF at = InsidePlot(At(point.at.colour, point.at.value));
        // A point with a problem text gets a thick red ring two pixels larger and a red number.
        bool faulty = !point.problem.empty();
        // A point without a swatch is filled white.
        QColor fill = point.swatch ? ColourOf(*point.swatch) : QColor(Qt::white);
        painter.setBrush(fill);
        painter.setPen(faulty ? QPen(kFaultColour, 3) : QPen(Qt::black, 1.5));
        int radius = faulty ? kPointRadius + 2 : kPointRadius;
        painter.drawEllipse(at, radius, radius);
        painter.setPen(faulty ? kFaultColour : QColor(Qt::black));
        // Points are numbered from 1, in their order in the plot.
        QString number = QString::number(i + 1);
        painter.drawText(QPointF(at.x() + radius + 2, at.y() - radius), number);
    }
}

void ChartPainter::PaintReading(QPainter& painter) const {
    if (!plot_.reading) {
        return;
    }
    QPointF at = InsidePlot(At(plot_.reading->colour, plot_.reading->value));
    painter.setPen(QPen(kReadingColour, 1, Qt::DashLine));
    // Dashed lines lead from the bottom and left edges to the reading, so its colour index and
    // value can be read off the axes.
    painter.drawLine(QPointF(at.x(), plotArea_.bottom()), at);
    painter.drawLine(QPointF(plotArea_.left(), at.y()), at);
    // A diamond, black inside a white rim, unlike any point.
    const double size = kPointRadius + 1;
    QPolygonF diamond({at + QPointF(0, -size), at + QPointF(size, 0), at + QPointF(0, size),
                       at + QPointF(-size, 0)});
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(kReadingColour);
    painter.drawPolygon(diamond);
    QString text = QStringLiteral("read %1 at %2")
                       .arg(QString::number(plot_.reading->value))
                       .arg(ColourText(plot_.reading->colour));
    painter.setPen(kReadingColour);
    painter.drawText(ReadingLabelPlace(at, size, text), Qt::AlignCenter, text);
}

QRectF ChartPainter::ReadingLabelPlace(QPointF at, double size, const QString& text) const {
    // Below right of the marker, else in another corner of it: where the label covers no
    // point and stays in the plot.
    QFontMetrics metrics(font_);
    QSizeF label(metrics.horizontalAdvance(text) + 2, metrics.height());
    const double gap = size + 2;
    // The candidate places, in order of preference, are below right, above right, below left and
    // above left of the marker; each is kept clear of the marker by gap.
    const QPointF corners[] = {{at.x() + gap, at.y() + gap},
                               {at.x() + gap, at.y() - gap - label.height()},
                               {at.x() - gap - label.width(), at.y() + gap},
                               {at.x() - gap - label.width(), at.y() - gap - label.height()}};
    // A place counts as covering a point when it comes within the point's radius plus 2 of its
    // centre.
    auto coversAPoint = [this](const QRectF& place) {
        return std::any_of(plot_.points.begin(), plot_.points.end(), [&](const auto& point) {
            QPointF centre = InsidePlot(At(point.at.colour, point.at.value));
            double reach = kPointRadius + 2;
            return place.adjusted(-reach, -reach, reach, reach).contains(centre);
        });
    };
    QRectF inside(plotArea_);
    std::optional<QRectF> fallback;
    for (const QPointF& corner : corners) {
        QRectF place(corner, label);
        if (!inside.contains(place)) {
            continue;
        }
        if (!coversAPoint(place)) {
            return place;
        }
        // The first candidate that fits inside the plot but covers a point is kept, in case no
        // candidate is clear.
        fallback = fallback.value_or(place);
    }
    // When no candidate fits inside the plot, the label goes below right even though it leaves the
    // plot.
    return fallback.value_or(QRectF(corners[0], label));
}

void ChartPainter::PaintProblems(QPainter& painter) const {
    painter.setPen(kFaultColour);
    int top = problemArea_.top();
    // The heights were measured in the constructor, so each problem's wrapped text lands in the
    // strip reserved for it.
    for (const ProblemLine& problem : problems_) {
        painter.drawText(QRect(problemArea_.left(), top, problemArea_.width(), problem.height),
                         Qt::AlignLeft | Qt::TextWordWrap, problem.text);
        top += problem.height;
    }
}

QImage ChartPainter::Render(const ChartPlot& plot, QSize size, const QFont& font) {
    // The image is filled white first, because a newly constructed QImage has undefined contents.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The layout is computed for the whole image rectangle, so the margins are taken inside the
    // image.
    ChartPainter(plot, image.rect(), font).Paint(painter);
    return image;
}

} // namespace brook
