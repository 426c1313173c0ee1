/*
 * Builds the button pictures from letter grids and turns them into icons. PictureFromGrid paints a
 * grid into the left half of an indexed image and derives the disabled look in the right half from
 * it. IconFromPicture then cuts the halves apart through TransparentHalf, which clears the
 * background colour. The position of a colour in kPalette is also its pixel value, which ties the
 * grids, the colour table and the index constants together.
 */
#include "ui/form/button_pictures.h"

#include <QPixmap>
#include <QVector>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace tavrim::ui {

namespace {

// The sixteen colours of a classic 16-colour bitmap, with the letter each
// grid below uses for it.
struct PaletteEntry {
    char letter;
    QRgb colour;
};
constexpr std::array<PaletteEntry, 16> kPalette{{
    {'k', qRgb(0x00, 0x00, 0x00)},  // black
    {'m', qRgb(0x80, 0x00, 0x00)},  // maroon
    {'G', qRgb(0x00, 0x80, 0x00)},  // green
    {'.', qRgb(0x80, 0x80, 0x00)},  // olive: transparent
    {'n', qRgb(0x00, 0x00, 0x80)},  // navy
    {'p', qRgb(0x80, 0x00, 0x80)},  // purple
    {'t', qRgb(0x00, 0x80, 0x80)},  // teal
    {'g', qRgb(0x80, 0x80, 0x80)},  // grey
    {'s', qRgb(0xC0, 0xC0, 0xC0)},  // silver
    {'r', qRgb(0xFF, 0x00, 0x00)},  // red
    {'l', qRgb(0x00, 0xFF, 0x00)},  // lime
    {'y', qRgb(0xFF, 0xFF, 0x00)},  // yellow
    {'b', qRgb(0x00, 0x00, 0xFF)},  // blue
    {'f', qRgb(0xFF, 0x00, 0xFF)},  // fuchsia
    {'a', qRgb(0x00, 0xFF, 0xFF)},  // aqua
    {'w', qRgb(0xFF, 0xFF, 0xFF)},  // white
}};
// These three are positions in kPalette counted from 0 and must follow if its entries are
// reordered.
constexpr int kOlive = 3;
constexpr int kGrey = 7;
constexpr int kWhite = 15;

using Grid = std::array<std::string_view, kGlyphSide>;

// The bottom left cell of a grid must be background, because TransparentHalf takes the colour to
// clear from there.
constexpr Grid kOpenFolder{{
    "....................",
    "....................",
    "....................",
    ".kkkkk..............",
    ".kwwwwk.............",
    ".kwyyyykkkkkkkk.....",
    ".kwyyyyyyyyyyyk.....",
    ".kwyyyyyyyyyyyk.....",
    ".kwyyykkkkkkkkkkkkk.",
    ".kwyykyyyyyyyyyyyk..",
    ".kwykyyyyyyyyyyyk...",
    ".kwkyyyyyyyyyyyk....",
    ".kkyyyyyyyyyyyk.....",
    ".kyyyyyyyyyyyk......",
    ".kkkkkkkkkkkkk......",
    "....................",
    "....................",
    "....................",
    "....................",
    "....................",
}};

constexpr Grid kDiskette{{
    "....................",
    "....................",
    "..kkkkkkkkkkkkkkkk..",
    "..kbbsssssssssbbbk..",
    "..kbbssssskkssbbbk..",
    "..kbbssssskkssbbbk..",
    "..kbbssssskkssbbbk..",
    "..kbbsssssssssbbbk..",
    "..kbbbbbbbbbbbbbbk..",
    "..kbbbbbbbbbbbbbbk..",
    "..kbbwwwwwwwwwwbbk..",
    "..kbbwwwwwwwwwwbbk..",
    "..kbbwkkkkkkkkwbbk..",
    "..kbbwwwwwwwwwwbbk..",
    "..kbbwkkkkkkkkwbbk..",
    "..kbbwwwwwwwwwwbbk..",
    "..kbbwwwwwwwwwwbbk..",
    "..kkkkkkkkkkkkkkkk..",
    "....................",
    "....................",
}};

constexpr Grid kChartToTable{{
    "....................",
    ".k.......rr.........",
    ".k......r...........",
    ".k.....r............",
    ".k....r.............",
    ".k...r..............",
    ".k.rr...............",
    ".krr................",
    ".kkkkkkkkkk.........",
    "....................",
    "....nn....kkkkkkkkk.",
    ".....nn..nkwwkwwwwk.",
    "......nn.nkkkkkkkkk.",
    ".......nnnkwwkwwwwk.",
    ".....nnnnnkkkkkkkkk.",
    "..........kwwkwwwwk.",
    "..........kkkkkkkkk.",
    "..........kwwkwwwwk.",
    "..........kkkkkkkkk.",
    "....................",
}};

int PaletteIndex(char letter) {
    for (std::size_t i = 0; i < kPalette.size(); ++i) {
        if (kPalette[i].letter == letter) return static_cast<int>(i);
    }
    // A mistyped letter in a grid shows up as this exception when its picture is built, not at
    // compile time.
    throw std::logic_error("button picture: unknown colour letter");
}

// qGray weighs green most and blue least. Blue gives 39, red 87 and grey 128, all below 0x90 (144)
// and so dark; silver at 192 and yellow at 215 are light and vanish from the disabled image.
bool IsDark(QRgb colour) { return qGray(colour) < 0x90; }

// The normal image on the left; on the right the disabled one, in the usual
// engraved look: the dark parts in grey over a white shadow, the rest gone.
QImage PictureFromGrid(const Grid& grid) {
    // In an indexed image setPixel takes a palette position, not a colour.
    QImage picture(2 * kGlyphSide, kGlyphSide, QImage::Format_Indexed8);
    QVector<QRgb> table;
    for (const auto& entry : kPalette) table.append(entry.colour);
    picture.setColorTable(table);
    // Fills both halves, so whatever the engraving leaves untouched on the right ends up
    // transparent.
    picture.fill(kOlive);
    for (int y = 0; y < kGlyphSide; ++y) {
        // Also catches a grid with too few rows: the missing ones are empty views of length 0.
        if (grid[y].size() != kGlyphSide) throw std::logic_error("button picture: row of the wrong width");
        for (int x = 0; x < kGlyphSide; ++x) picture.setPixel(x, y, PaletteIndex(grid[y][x]));
    }
    auto darkAt = [&](int x, int y) {
        const int index = picture.pixelIndex(x, y);
        // Olive has to be excluded by index, since its grey value of 108 would count as dark and
        // the whole background would be engraved.
        return index != kOlive && IsDark(kPalette[index].colour);
    };
    // The shadow lies one pixel right and down: a dark pixel at (3, 4) whitens (4, 5) of the right
    // half. Both loops stop one short so that it stays inside the picture.
    for (int y = 0; y + 1 < kGlyphSide; ++y) {
        for (int x = 0; x + 1 < kGlyphSide; ++x) {
            if (darkAt(x, y)) picture.setPixel(kGlyphSide + x + 1, y + 1, kWhite);
        }
    }
    // Must come after the shadow: where dark pixels adjoin, one's shadow falls on the next, and
    // the grey has to win. darkAt reads only the left half, so neither pass disturbs the other's
    // input.
    for (int y = 0; y < kGlyphSide; ++y) {
        for (int x = 0; x < kGlyphSide; ++x) {
            if (darkAt(x, y)) picture.setPixel(kGlyphSide + x, y, kGrey);
        }
    }
    return picture;
}

// Half 0 is the normal image and 1 the disabled one. The background colour is read from the whole
// picture before cutting, so both halves clear the same one.
QPixmap TransparentHalf(const QImage& picture, int half) {
    const QRgb transparent = picture.pixel(0, picture.height() - 1);
    // Converted because the palette holds only opaque colours and the cleared pixels need an alpha
    // of 0.
    QImage image = picture.copy(half * kGlyphSide, 0, kGlyphSide, kGlyphSide).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Compares colours, not places, so a background-coloured pixel inside the drawing
            // turns transparent too.
            if (image.pixel(x, y) == transparent) image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    return QPixmap::fromImage(image);
}

}  // namespace

QImage OpenFolderPicture() { return PictureFromGrid(kOpenFolder); }
QImage DiskettePicture() { return PictureFromGrid(kDiskette); }
QImage ChartToTablePicture() { return PictureFromGrid(kChartToTable); }

// Expects the double-width layout of PictureFromGrid. Supplying the disabled pixmap keeps Qt from
// generating its own greyed version of the normal one.
QIcon IconFromPicture(const QImage& picture) {
    QIcon icon;
    icon.addPixmap(TransparentHalf(picture, 0), QIcon::Normal);
    icon.addPixmap(TransparentHalf(picture, 1), QIcon::Disabled);
    return icon;
}

}  // namespace tavrim::ui
