/*
 * Plots the four parameters against the angle and turns a left press or drag into an angle.
 * AddPoints gathers points and refits the vertical range, SetCurrent moves the marker, and both
 * merely request a repaint; paintEvent then draws everything from that stored state. XOf and
 * DegreesAt are opposite mappings over the same PlotArea, so grid, curves, marker and mouse agree
 * on where an angle lies. A click only emits DegreesClicked; the marker stays put until SetCurrent
 * is called.
 */
#include "ui/explorer/family_plot.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "app/path_memory.h"

namespace tavrim::ui {

namespace {

constexpr double kLastDegrees = static_cast<double>(kFamilyLastDegrees);

struct Series {
    const char* name;
    QColor colour;
    // Pointer to member: the range scan and the drawing loop both read through it, so a new row in
    // the table joins the range, the curves and the legend at once.
    Real FamilyPoint::*value;
};
const Series kSeries[] = {
    {"B[3]", QColor(200, 0, 0), &FamilyPoint::b3},
    {"B[10]", QColor(0, 0, 200), &FamilyPoint::b10},
    {"Y[2]", QColor(0, 140, 0), &FamilyPoint::y2},
    {"Y[31]", QColor(150, 0, 150), &FamilyPoint::y31},
};

}  // namespace

FamilyPlot::FamilyPlot(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::CrossCursor);
    setToolTip(QCoreApplication::translate("Explorer", "Click to go to that angle"));
}

void FamilyPlot::AddPoints(const QVector<FamilyPoint>& points) {
    points_ += points;
    double low = 0.0, high = 0.0;
    bool first = true;
    for (const FamilyPoint& p : points_) {
        for (const Series& s : kSeries) {
            const double v = static_cast<double>(p.*s.value);
            // A NaN or infinity would spoil the range for every curve, so it is left out here as
            // it is when drawing.
            if (!std::isfinite(v)) continue;
            low = first ? v : std::min(low, v);
            high = first ? v : std::max(high, v);
            first = false;
        }
    }
    // Without a finite value the previous range stays, at first -1 to 1.
    if (!first) {
        // Values from 2 to 4 get a pad of 0.1 and so a range of 1.9 to 4.1. The 1e-6 is for values
        // that are all equal: yOf divides by high_ - low_.
        const double pad = std::max(0.05 * (high - low), 1e-6);
        low_ = low - pad;
        high_ = high + pad;
    }
    update();
}

void FamilyPlot::SetCurrent(double degrees) {
    current_ = degrees;
    update();
}

// Leaves 44 pixels on the left for the value labels, 10 on the right, 8 above and 22 below for the
// degrees. The minimum of 10 keeps the width that DegreesAt divides by positive.
QRectF FamilyPlot::PlotArea() const { return QRectF(44, 8, std::max(10, width() - 54), std::max(10, height() - 30)); }

double FamilyPlot::XOf(double degrees) const {
    const QRectF a = PlotArea();
    return a.left() + degrees / kLastDegrees * a.width();
}

double FamilyPlot::DegreesAt(double x) const {
    const QRectF a = PlotArea();
    // Clamped because a drag can leave the plot area; beyond either edge it yields that end of the
    // axis.
    return std::clamp((x - a.left()) / a.width() * kLastDegrees, 0.0, kLastDegrees);
}

void FamilyPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRectF a = PlotArea();
    auto yOf = [&](double v) { return a.bottom() - (v - low_) / (high_ - low_) * a.height(); };

    painter.setPen(QColor(200, 200, 200));
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    for (int d = 0; d <= 90; d += 10) {
        // The mark for 90 lies past the end of the axis, so its line is pulled back to the last
        // angle while the label still reads 90.
        const double x = XOf(std::min<double>(d, kLastDegrees));
        painter.setPen(QColor(220, 220, 220));
        painter.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
        painter.setPen(palette().text().color());
        painter.drawText(QRectF(x - 15, a.bottom() + 2, 30, 14), Qt::AlignHCenter | Qt::AlignTop,
                         QString::number(d));
    }
    for (int i = 0; i <= 4; ++i) {
        const double v = low_ + (high_ - low_) * i / 4.0;
        painter.setPen(QColor(220, 220, 220));
        painter.drawLine(QPointF(a.left(), yOf(v)), QPointF(a.right(), yOf(v)));
        painter.setPen(palette().text().color());
        // Tiny values are replaced by 0.0 because a small negative one would print as "-0.00".
        painter.drawText(QRectF(0, yOf(v) - 7, a.left() - 4, 14), Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(std::fabs(v) < 0.005 ? 0.0 : v, 'f', 2));
    }
    painter.setPen(palette().text().color());
    painter.drawRect(a);

    painter.setRenderHint(QPainter::Antialiasing, true);
    int legendX = static_cast<int>(a.left()) + 8;
    for (const Series& s : kSeries) {
        QPainterPath path;
        bool started = false;
        for (const FamilyPoint& p : points_) {
            const double v = static_cast<double>(p.*s.value);
            // A skipped point leaves no gap: the next finite one is joined straight to the last
            // one drawn.
            if (!std::isfinite(v)) continue;
            const QPointF at(XOf(static_cast<double>(p.degrees)), yOf(v));
            if (started) {
                path.lineTo(at);
            } else {
                path.moveTo(at);
                started = true;
            }
        }
        painter.setPen(QPen(s.colour, 1.5));
        painter.drawPath(path);
        painter.drawText(QPointF(legendX, a.top() + 12), QString::fromLatin1(s.name));
        legendX += 48;
    }
    // Negative means no angle has been set yet; current_ starts at -1.
    if (current_ >= 0.0) {
        painter.setPen(QPen(QColor(255, 140, 0), 2));
        const double x = XOf(current_);
        painter.drawLine(QPointF(x, a.top()), QPointF(x, a.bottom()));
    }
}

void FamilyPlot::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit DegreesClicked(DegreesAt(event->position().x()));
}

void FamilyPlot::mouseMoveEvent(QMouseEvent* event) {
    // A move event reports no button() of its own, so the held buttons are tested instead.
    if (event->buttons() & Qt::LeftButton) emit DegreesClicked(DegreesAt(event->position().x()));
}

}  // namespace tavrim::ui
