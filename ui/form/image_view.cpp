/*
 * Copies the canvas into a fresh 32-bit image at each paint and draws it unscaled at the origin.
 * The canvas is held by reference, so it must outlive the widget, whose size is fixed at
 * construction.
 */
#include "ui/form/image_view.h"

#include <QImage>
#include <QPainter>

#include "draw/canvas.h"

namespace tavrim::ui {

ImageView::ImageView(const Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setFixedSize(canvas.Width(), canvas.Height());
    // Every pixel is painted each time; nothing behind it needs drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage ImageView::Snapshot() const {
    QImage image(canvas_.Width(), canvas_.Height(), QImage::Format_RGB32);
    const auto& pixels = canvas_.Pixels();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width());
        // The canvas rows follow one another without padding, while scanLine finds the image's own
        // row. The OR makes each pixel opaque.
        for (int x = 0; x < image.width(); ++x) row[x] = 0xFF000000u | pixels[start + static_cast<std::size_t>(x)];
    }
    return image;
}

void ImageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPoint(0, 0), Snapshot());
}

}  // namespace tavrim::ui
