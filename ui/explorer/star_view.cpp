/*
 * Shows one Star, either as scaled vector geometry with optional fill and numbers or as its
 * raster, with a note on top. SetStar converts the picture to Qt types once and repaints reuse the
 * result; the other setters change a flag or text and request a repaint. The view is held in zoom_
 * and pan_, which the wheel and drag handlers change and PixelsPerUnit and ToWidget turn into
 * widget coordinates. SetStar leaves both alone, so a new Star appears at the same zoom and place.
 */
#include "ui/explorer/star_view.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "draw/canvas.h"
#include "draw/label_layout.h"

namespace tavrim::ui {

namespace {

QPolygonF PolygonOf(const SvgPolyline& line) {
    QPolygonF polygon;
    polygon.reserve(static_cast<int>(line.size()));
    for (const SvgPoint& p : line) polygon << QPointF(static_cast<double>(p.x), static_cast<double>(p.y));
    return polygon;
}

}  // namespace

// Expects Pixels() row by row, Width() entries to a row with no padding; each image row is looked
// up through scanLine because QImage lays out its own rows.
QImage ImageOfCanvas(const Canvas& canvas) {
    QImage image(canvas.Width(), canvas.Height(), QImage::Format_RGB32);
    const auto& pixels = canvas.Pixels();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width());
        // Format_RGB32 wants the top byte set to 0xFF, so 0x00FF0000 is stored as 0xFFFF0000.
        for (int x = 0; x < image.width(); ++x) row[x] = 0xFF000000u | pixels[start + static_cast<std::size_t>(x)];
    }
    return image;
}

StarView::StarView(QWidget* parent) : QWidget(parent) {
    // Promises Qt that every pixel gets painted, so it does not clear the widget first; the white
    // fill at the start of paintEvent keeps that promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
}

void StarView::SetStar(std::shared_ptr<const ExplorerStar> star) {
    star_ = std::move(star);
    curves_.clear();
    cells_.clear();
    // With a null star raster_ keeps its old pixels, but they are not shown, since paintEvent
    // calls PaintStar only when there is a star.
    if (star_) {
        for (const SvgPolyline& c : star_->picture.curves) curves_.push_back(PolygonOf(c));
        for (const auto& cell : star_->picture.cells) cells_.emplace_back(PolygonOf(cell.face), cell.group);
        raster_ = ImageOfCanvas(star_->raster);
    }
    update();
}

void StarView::SetPointLabels(bool on) { pointLabels_ = on; update(); }
void StarView::SetLineLabels(bool on) { lineLabels_ = on; update(); }
void StarView::SetCellFill(bool on) { fill_ = on; update(); }
void StarView::SetRaster(bool on) { rasterMode_ = on; update(); }

void StarView::ResetView() {
    zoom_ = 1.0;
    pan_ = QPointF();
    update();
}

// A 520 by 520 widget gives (520 - 12) / 2 = 254 pixels at zoom 1. The minimum of 1 keeps the
// scale positive in a very small widget.
double StarView::PixelsPerUnit() const {
    // The outer circle and its stroke fit the shorter side at zoom 1.
    return std::max(1.0, (std::min(width(), height()) - 12) / 2.0) * zoom_;
}

QPointF StarView::ToWidget(QPointF world) const {
    const double k = PixelsPerUnit();
    // The pan is added after scaling, so it stays in widget pixels at any zoom. World y grows
    // upwards and widget y downwards, hence the minus.
    return QPointF(width() / 2.0 + pan_.x() + world.x() * k, height() / 2.0 + pan_.y() - world.y() * k);
}

void StarView::SetNote(const QString& text, bool dim) {
    note_ = text;
    dim_ = dim;
    update();
}

void StarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (star_) {
        painter.save();
        PaintStar(painter);
        painter.restore();
    }
    // Painted after the picture and before the note, so the veil pales the one and leaves the
    // other crisp.
    if (dim_) painter.fillRect(rect(), QColor(255, 255, 255, 170));
    if (!note_.isEmpty()) {
        // The whole note, wrapped to the view's width, on a pale ground of
        // its own so that it reads over the picture too.
        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        const QRect room = rect().adjusted(12, 12, -12, -12);
        const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
        // Measured with the same rectangle, flags and font as the drawText below, otherwise the
        // ground would not match the wrapped lines.
        const QRect used = painter.boundingRect(room, flags, note_).adjusted(-6, -4, 6, 4);
        painter.fillRect(used, QColor(255, 255, 224, 235));
        // Red is kept for a note that stands in place of a picture: no Star and no dimming.
        painter.setPen(star_ || dim_ ? QColor(60, 60, 60) : QColor(160, 0, 0));
        painter.drawText(room, flags, note_);
    }
}

// Needs star_ to be set; the caller checks it.
void StarView::PaintStar(QPainter& painter) {
    const double k = PixelsPerUnit();
    const QPointF centre = ToWidget(QPointF(0, 0));

    if (rasterMode_) {
        // The canvas as it is: each of its pixels a whole number of screen
        // pixels (the zoom's nearest), not smoothed, its pixel (Scale, Scale)
        // on the world's centre.
        const double scale = star_->star.Scale > 0 ? star_->star.Scale : 200;
        // Rounded down: with k = 508 and a scale of 200, 2.54 becomes 2 screen pixels per canvas
        // pixel. It stays at 1 when zoomed out further, so the raster stops shrinking there.
        const double side = std::max(1.0, std::floor(k / scale));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const QRectF target(std::round(centre.x() - scale * side), std::round(centre.y() - scale * side),
                            raster_.width() * side, raster_.height() * side);
        painter.drawImage(target, raster_);
        // Fill and number switches therefore have no effect on the raster.
        return;
    }

    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.save();
    painter.translate(centre);
    // The negative y factor turns world coordinates upright. Text would come out mirrored under
    // it, so the painter is restored before the numbers are drawn.
    painter.scale(k, -k);
    if (fill_) {
        painter.setPen(Qt::NoPen);
        for (const auto& [face, group] : cells_) {
            painter.setBrush(group % 2 == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255));
            painter.drawPolygon(face);
        }
    }
    QPen pen(Qt::black);
    // A cosmetic pen keeps its width in screen pixels; otherwise 1.0 would mean one world unit,
    // hundreds of pixels thick.
    pen.setCosmetic(true);
    pen.setWidthF(1.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& c : curves_) painter.drawPolyline(c);
    painter.restore();

    if (pointLabels_ || lineLabels_) {
        // The vector pictures' layout at the view's scale: no number covers
        // another; one moved away from its point has a leader to it.
        QFont font = painter.font();
        font.setPixelSize(11);
        font.setBold(true);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        std::vector<StarLabel> chosen;
        for (const auto& l : star_->picture.labels) {
            // Filtered before the layout, so numbers that are switched off take no room from those
            // shown.
            if (l.line ? lineLabels_ : pointLabels_) chosen.push_back({l.at, l.number, l.line});
        }
        const LabelLook look{metrics.horizontalAdvance(QLatin1Char('0')),
                             metrics.tightBoundingRect(QStringLiteral("0")).height(), 2.0L, 2.0L, 1.0L};
        // The layout depends on k and so is redone on each repaint. Its results are already in
        // pixels relative to the centre with y downwards, which is why they are added without
        // scaling or flipping.
        for (const PlacedLabel& p : LayOutLabels(chosen, static_cast<Real>(k), look)) {
            const QColor colour = p.label.line ? QColor(0, 112, 0) : QColor(Qt::black);
            const QPointF anchor = centre + QPointF(static_cast<double>(p.anchor.x), static_cast<double>(p.anchor.y));
            if (p.leader) {
                const SvgPoint end = p.LeaderEnd();
                painter.setPen(QPen(colour, 0.8));
                painter.drawLine(anchor, centre + QPointF(static_cast<double>(end.x), static_cast<double>(end.y)));
            }
            if (!p.label.line) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour);
                painter.drawEllipse(anchor, 1.8, 1.8);
            }
            const QRectF box(centre.x() + static_cast<double>(p.box.left), centre.y() + static_cast<double>(p.box.top),
                             static_cast<double>(p.box.Width()), static_cast<double>(p.box.Height()));
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 230));
            painter.drawRoundedRect(box, 2.0, 2.0);
            painter.setPen(colour);
            painter.drawText(box, Qt::AlignCenter, QString::fromStdString(p.text));
        }
    }
}

void StarView::wheelEvent(QWheelEvent* event) {
    // A usual wheel notch reports 120, so one notch zooms by 1.25. Purely horizontal scrolling
    // gives 0 and is left unhandled.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0.0) return;
    const double factor = std::pow(1.25, steps);
    const double zoom = std::clamp(zoom_ * factor, 0.25, 400.0);
    // Keep the world point under the pointer where it is.
    const QPointF pointer = event->position();
    const QPointF fromCentre = pointer - QPointF(width() / 2.0, height() / 2.0) - pan_;
    // Uses the clamped zoom rather than factor, so the picture does not drift once a limit is
    // reached, and must run before zoom_ is overwritten. With the pointer 100 pixels right of the
    // world's centre, going from 1 to 1.25 moves the pan by 100 - 125 = -25.
    pan_ += fromCentre - fromCentre * (zoom / zoom_);
    zoom_ = zoom;
    update();
    event->accept();
}

void StarView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragFrom_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void StarView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    pan_ += event->position() - dragFrom_;
    // Moved along with the pointer, so each event adds only the distance since the last one.
    dragFrom_ = event->position();
    update();
}

void StarView::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

// Qt delivers the second press of a double click here instead of to mousePressEvent, so it starts
// no drag.
void StarView::mouseDoubleClickEvent(QMouseEvent*) { ResetView(); }

}  // namespace tavrim::ui
