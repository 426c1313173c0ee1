// The four free parameters B[3], B[10], Y[2] and Y[31] over the family, D
// from 0 to 89.875 degrees, as far as the path has been walked, with the
// current D marked. A click (or drag) in the plot asks for the D under the
// pointer.
#pragma once

#include <QVector>
#include <QWidget>

#include "ui/explorer/explorer_engine.h"

namespace tavrim::ui {

class FamilyPlot : public QWidget {
    Q_OBJECT
public:
    explicit FamilyPlot(QWidget* parent = nullptr);

    void AddPoints(const QVector<FamilyPoint>& points);
    const QVector<FamilyPoint>& Points() const { return points_; }
    void SetCurrent(double degrees);

    QSize sizeHint() const override { return {520, 170}; }
    QSize minimumSizeHint() const override { return {200, 110}; }

    // The D at widget x, within 0 to 89.875.
    double DegreesAt(double x) const;
    double XOf(double degrees) const;

signals:
    void DegreesClicked(double degrees);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRectF PlotArea() const;

    QVector<FamilyPoint> points_;
    double current_ = -1.0;
    double low_ = -1.0, high_ = 1.0;  // the parameters' range
};

}  // namespace tavrim::ui
