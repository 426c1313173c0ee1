// The explorer's picture of one Star: the exact geometry drawn anti-aliased
// (cells filled in their colours, circles, lines as straight strokes or
// elliptic arcs, optional point and line numbers), or the raster as the form
// draws it. It fills the widget, zooms with the wheel about the pointer and
// pans by dragging; a double click fits it again.
#pragma once

#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

#include "ui/explorer/explorer_engine.h"

class QPainter;

namespace tavrim::ui {

class StarView : public QWidget {
    Q_OBJECT
public:
    explicit StarView(QWidget* parent = nullptr);

    void SetStar(std::shared_ptr<const ExplorerStar> star);
    bool HasStar() const { return star_ != nullptr; }
    // A note over the picture, whole and wrapped: which angle is being
    // computed, with the picture dimmed (`dim`), or why there is none.
    void SetNote(const QString& text, bool dim);
    const QString& Note() const { return note_; }
    bool Dimmed() const { return dim_; }

    void SetPointLabels(bool on);
    void SetLineLabels(bool on);
    void SetCellFill(bool on);
    void SetRaster(bool on);  // the pixels as the form draws them
    void ResetView();

    // Pixels of the widget per world unit at the current zoom.
    double PixelsPerUnit() const;

    QSize sizeHint() const override { return {520, 520}; }
    QSize minimumSizeHint() const override { return {160, 160}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QPointF ToWidget(QPointF world) const;
    void PaintStar(QPainter& painter);

    std::shared_ptr<const ExplorerStar> star_;
    // The picture in the toolkit's types, made once per Star.
    std::vector<QPolygonF> curves_;
    std::vector<std::pair<QPolygonF, int>> cells_;
    QImage raster_;

    bool pointLabels_ = false;
    bool lineLabels_ = false;
    bool fill_ = true;
    bool rasterMode_ = false;
    QString note_;
    bool dim_ = false;
    double zoom_ = 1.0;
    QPointF pan_;  // widget pixels
    bool dragging_ = false;
    QPointF dragFrom_;
};

// The canvas as an image, exactly its pixels.
QImage ImageOfCanvas(const Canvas& canvas);

}  // namespace tavrim::ui
