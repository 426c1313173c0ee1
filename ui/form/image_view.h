// Shows the drawing canvas pixel for pixel: no scaling, no smoothing.
#pragma once

#include <QWidget>

namespace tavrim {
class Canvas;
}

namespace tavrim::ui {

class ImageView : public QWidget {
    Q_OBJECT
public:
    ImageView(const Canvas& canvas, QWidget* parent);

    // The canvas as an image, exactly its pixels.
    QImage Snapshot() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Canvas& canvas_;
};

}  // namespace tavrim::ui
