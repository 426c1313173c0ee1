// The form as laid out: components, captions, hints, visibility, fonts,
// colours and the buttons' pictures.
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>

#include "ui/form/button_pictures.h"
#include "ui/form/image_view.h"
#include "form_fixture.h"

namespace tavrim::ui::testing {
namespace {

using FormLayoutTest = FormTest;

TEST_F(FormLayoutTest, TheFormIsTavrimOfClassTTavrimCentred) {
    EXPECT_EQ(form->objectName(), "Tavrim");
    EXPECT_EQ(form->windowTitle(), "Tavrim");
    EXPECT_STREQ(form->metaObject()->className(), "tavrim::ui::TTavrim");
    EXPECT_EQ(form->size(), QSize(785, 449));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The centre of an even length falls between two pixels, so rounding may put the two centres
    // one pixel apart.
    EXPECT_LE((form->geometry().center() - screen.center()).manhattanLength(), 1);
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    EXPECT_TRUE(form->autoFillBackground());
}

TEST_F(FormLayoutTest, ComponentsLieWhereTheFormDescriptionPutsThem) {
    struct Case {
        const char* name;
        QWidget* parent;
        // In the parent's coordinates: the buttons are measured from the panel's corner, the other
        // parts from the form's.
        QRect geometry;
    };
    // The numbers fill the 785 x 449 form: the memo ends at 25 + 424 = 449, the image at 384 + 401
    // = 785 and 32 + 417 = 449. The first two buttons overlap: OpenBtn covers columns 7 to 32 and
    // SaveBtn starts at 31.
    const Case cases[] = {
        {"SpeedPanel", form.get(), QRect(0, 0, 785, 25)},
        {"OpenBtn", form->SpeedPanel, QRect(7, 1, 26, 22)},
        {"SaveBtn", form->SpeedPanel, QRect(31, 1, 25, 22)},
        {"SavGrBt", form->SpeedPanel, QRect(152, 1, 25, 22)},
        {"Memo1", form.get(), QRect(0, 25, 377, 424)},
        {"Image1", form.get(), QRect(384, 32, 401, 417)},
    };
    for (const Case& c : cases) {
        // The search by object name goes down through all levels, so it finds the buttons inside
        // the panel too; the parent is checked separately.
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->parentWidget(), c.parent) << c.name;
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
    }
}

TEST_F(FormLayoutTest, PanelFollowsTheWidthAndMemoTheHeight) {
    // Qt holds back the resize event of a hidden widget until it is shown, so the form is shown
    // before its size changes.
    form->show();
    form->resize(900, 500);
    EXPECT_EQ(form->SpeedPanel->geometry(), QRect(0, 0, 900, 25));
    // The memo keeps its width and takes the height left under the panel: 500 - 25 = 475.
    EXPECT_EQ(form->Memo1->geometry(), QRect(0, 25, 377, 475));
    EXPECT_EQ(form->Image1->geometry(), QRect(384, 32, 401, 417));
}

TEST_F(FormLayoutTest, ButtonsShowTheirHintsAndOnlyTheReportButtonIsHidden) {
    struct Case {
        QToolButton* button;
        const char* hint;
        bool visible;
    };
    // The hints are the Russian ones, so this table holds only when the tests run in that
    // language.
    const Case cases[] = {
        {form->OpenBtn, "Рисование Звезды согласно расчету", true},
        {form->SaveBtn, "Расчет параметров Звезды", true},
        {form->SavGrBt, "СохрГраф", false},
    };
    // isVisible() is false for every child of a window that is not shown, so without this the
    // visibility column would mean nothing.
    form->show();
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.hint)) << c.hint;
        EXPECT_EQ(c.button->isVisible(), c.visible) << c.hint;
        EXPECT_TRUE(c.button->isEnabled()) << c.hint;
        EXPECT_EQ(c.button->iconSize(), QSize(20, 20)) << c.hint;
    }
}

TEST_F(FormLayoutTest, MemoIsAnEmptyMonospacedCyrillicLogWithBothScrollBars) {
    QPlainTextEdit* memo = form->Memo1;
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(Qt::black));

    // QFontInfo describes the font actually found, not the one asked for, so either of two
    // families may turn up, depending on what is installed.
    const QFontInfo info(memo->font());
    EXPECT_TRUE(info.family() == "Courier Cyr" || info.family() == "DejaVu Sans Mono") << info.family().toStdString();
    EXPECT_TRUE(info.fixedPitch());
    EXPECT_EQ(info.pixelSize(), 13);
    // A fallback font without Cyrillic letters would pass the pitch and size checks, so one such
    // letter is looked up.
    EXPECT_TRUE(QFontMetrics(memo->font()).inFontUcs4(U'Ж'));
    EXPECT_EQ(form->font().pixelSize(), 13);
}

TEST_F(FormLayoutTest, ImageShowsTheCanvasPixelForPixel) {
    // A mark in each corner of the canvas must come back in the same place.
    Canvas& canvas = const_cast<Canvas&>(form->ImageCanvas());
    canvas.SetBrushColour(clRed);
    canvas.Rectangle(0, 0, 3, 3);
    canvas.SetBrushColour(clBlue);
    // The mark ends at the edges of the 401 x 417 canvas, and its middle pixel is (399, 415). A
    // shift or a scaling on the way to the screen would move it.
    canvas.Rectangle(398, 414, 401, 417);
    form->show();
    // QImage comparison also takes the format into account, so the grabbed picture is brought to
    // RGB32 before it is compared with the snapshot.
    const QImage shown = form->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(401, 417));
    EXPECT_EQ(shown, form->Image1->Snapshot());
    EXPECT_EQ(shown.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(399, 415), qRgb(0, 0, 255));
    // The brush fills only the inside of a rectangle; the corner pixel belongs to its black
    // outline.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(ButtonPictures, AreSixteenColourBitmapsWithNormalAndDisabledImages) {
    struct Case {
        const char* name;
        QImage picture;
        QRgb mark;  // the colour that makes the picture what it is
    };
    const Case cases[] = {
        {"open folder", OpenFolderPicture(), qRgb(0xFF, 0xFF, 0x00)},
        {"diskette", DiskettePicture(), qRgb(0x00, 0x00, 0xFF)},
        {"chart to table", ChartToTablePicture(), qRgb(0xFF, 0x00, 0x00)},
    };
    // The background colour. The bottom left pixel (0, 19) must have it, and the icon must turn it
    // transparent.
    const QRgb olive = qRgb(0x80, 0x80, 0x00);
    for (const Case& c : cases) {
        const QImage& p = c.picture;
        // Two 20 x 20 images side by side: the normal one on the left, the disabled one on the
        // right.
        ASSERT_EQ(p.size(), QSize(40, 20)) << c.name;
        EXPECT_EQ(p.format(), QImage::Format_Indexed8) << c.name;
        EXPECT_EQ(p.colorCount(), 16) << c.name;
        EXPECT_EQ(p.pixel(0, 19), olive) << c.name;
        // Counts the pixels of one colour in one half: half 0 reads columns 0 to 19, half 1
        // columns 20 to 39. For an indexed image pixel() returns the colour from the table, not
        // the index, so it can be compared with a QRgb.
        auto count = [&](int half, QRgb colour) {
            int n = 0;
            for (int y = 0; y < 20; ++y) {
                for (int x = 0; x < 20; ++x) n += p.pixel(20 * half + x, y) == colour ? 1 : 0;
            }
            return n;
        };
        EXPECT_GT(count(0, c.mark), 0) << c.name;
        EXPECT_EQ(count(1, c.mark), 0) << c.name << ": the disabled image is grey";
        EXPECT_GT(count(1, qRgb(0x80, 0x80, 0x80)), 0) << c.name;

        const QIcon icon = IconFromPicture(p);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            // The ratio of 1.0 keeps the pixmap at 20 x 20 pixels on any screen, so (0, 19) is
            // still the bottom left corner.
            const QImage image = icon.pixmap(QSize(20, 20), 1.0, mode).toImage();
            EXPECT_EQ(qAlpha(image.pixel(0, 19)), 0) << c.name << ": olive is transparent";
        }
    }
}

}  // namespace
}  // namespace tavrim::ui::testing
