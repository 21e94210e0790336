#pragma once

#include "platform/BitmapFile.h"

#include <QFrame>
#include <QImage>
#include <functional>

namespace brook {

class PictureBox;

// Shows a picture area as it is, pixel for pixel, inside a sunken border, and reports mouse
// presses in the area's pixel coordinates.
class PictureView : public QFrame {
    Q_OBJECT
public:
    // button: 1 left, 2 right, 4 middle; shift: 1 Shift, 2 Ctrl, 4 Alt, as the classic event.
    using MouseDown = std::function<void(int button, int shift, double x, double y)>;

    PictureView(const PictureBox& picture, QWidget* parent = nullptr);
    void SetMouseDown(MouseDown handler) { mouseDown_ = std::move(handler); }
    // Draws the area's present content.
    void Refresh();
    // Window pixels per pixel of the area (1 unless the window is enlarged or the desktop
    // scales); clicks are reported in the area's pixels all the same.
    void SetScale(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const PictureBox& picture_;
    Bitmap shown_; // what image_ was made from
    QImage image_;
    MouseDown mouseDown_;
    double scale_ = 1.0;
};

} // namespace brook
