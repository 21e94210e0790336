/*
 * Converts a PictureBox's Bitmap into a QImage only when its size or pixels differ from the last
 * one shown. It paints that image at scale_ inside the sunken frame. Mouse presses are mapped back
 * to bitmap pixel coordinates, with classic button and shift codes, for the handler. The owner
 * must call Refresh for changes to appear.
 */
#include "ui/PictureView.h"

#include "core/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

namespace brook {
namespace {

// 0x00BBGGRR, as the picture area keeps its colours, to Qt's 0xAARRGGBB.
QRgb ToQRgb(std::int32_t colour) {
    // Red sits in the low byte, so 0x000000FF becomes pure red, qRgb(255, 0, 0).
    auto value = static_cast<std::uint32_t>(colour);
    return qRgb(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

int ClassicButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int ClassicShift(Qt::KeyboardModifiers modifiers) {
    // The bits combine, so Shift+Ctrl gives 3.
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

} // namespace

PictureView::PictureView(const PictureBox& picture, QWidget* parent)
    : QFrame(parent)
    , picture_(picture) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(PictureBox::kBorderPixels);
    Refresh();
}

void PictureView::Refresh() {
    const Bitmap& content = picture_.Content();
    // The window refreshes several times a second; most times the picture has not changed.
    if (content.width == shown_.width && content.height == shown_.height &&
        content.pixels == shown_.pixels) {
        return;
    }
    // The copy kept in shown_ is what the next Refresh compares against.
    shown_ = content;
    QImage image(content.width, content.height, QImage::Format_RGB32);
    for (int y = 0; y < content.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < content.width; ++x) {
            line[x] = ToQRgb(content.At(x, y));
        }
    }
    image_ = std::move(image);
    update();
}

void PictureView::SetScale(double scale) {
    // Non-positive scales are ignored, and an unchanged scale causes no repaint.
    if (scale > 0 && scale != scale_) {
        scale_ = scale;
        update();
    }
}

void PictureView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    // At a scale of 1 the image is drawn unscaled, pixel for pixel.
    if (scale_ == 1.0) {
        painter.drawImage(contentsRect().topLeft(), image_);
        return;
    }
    painter.drawImage(QRectF(contentsRect().topLeft(), QSizeF(image_.size()) * scale_), image_);
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (mouseDown_) {
        // The offset is taken from contentsRect so the border is excluded, then divided by the
        // scale: a press 20,10 inside the border at scale 2 reports 10,5. Nothing happens if no
        // handler is set.
        QPointF at = (event->position() - contentsRect().topLeft()) / scale_;
        mouseDown_(ClassicButton(event->button()), ClassicShift(event->modifiers()), at.x(),
                   at.y());
    }
}

} // namespace brook
