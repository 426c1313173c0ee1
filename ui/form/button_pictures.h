// The speed buttons' pictures, drawn here pixel by pixel: each a 16-colour
// 40 x 20 bitmap holding the normal image and, beside it, the disabled one.
// The colour of the bottom-left pixel (olive) stands for transparency.
#pragma once

#include <QIcon>
#include <QImage>

namespace tavrim::ui {

inline constexpr int kGlyphSide = 20;

QImage OpenFolderPicture();  // an open yellow folder
QImage DiskettePicture();    // a blue diskette
QImage ChartToTablePicture();  // a chart with a red curve, an arrow, a table

// The two images of a picture as an icon (Normal and Disabled modes), with
// the picture's transparent colour cleared.
QIcon IconFromPicture(const QImage& picture);

}  // namespace tavrim::ui
