#include "ui/form/tavrim_form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>

#include "draw/draw_star.h"
#include "ui/form/button_pictures.h"
#include "ui/form/dialogs.h"
#include "ui/explorer/explorer_window.h"
#include "ui/form/image_view.h"

namespace tavrim::ui {

TTavrim* MainForm = nullptr;

namespace {

QToolButton* MakeSpeedButton(QWidget* panel, const char* name, QRect geometry, const QImage& picture,
                             const QString& hint) {
    auto* button = new QToolButton(panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setIcon(IconFromPicture(picture));
    button->setIconSize(QSize(kGlyphSide, kGlyphSide));
    button->setToolTip(hint);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QFont MemoFont() {
    // "Courier Cyr" where it exists, else a monospaced face with Cyrillic glyphs.
    QFont font;
    font.setFamilies({QStringLiteral("Courier Cyr"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    return font;
}

}  // namespace

TTavrim::TTavrim(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(std::move(dialogs)) {
    if (!dialogs_) dialogs_ = std::make_unique<MessageBoxDialogs>(this);
    setObjectName(QStringLiteral("Tavrim"));
    setWindowTitle(QStringLiteral("Tavrim"));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
    QFont formFont = font();
    formFont.setPixelSize(13);
    setFont(formFont);

    CreateComponents();
    resize(kClientWidth, kClientHeight);
    CentreOnScreen();

    WindowSide& side = *this;
    worker_ = std::make_unique<CommandWorker>(*this, side);
    worker_->moveToThread(&thread_);
    thread_.setObjectName(QStringLiteral("commands"));
    thread_.start();

    // The report's button stays hidden; the keyboard reaches it.
    auto* reportKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    connect(reportKey, &QShortcut::activated, this, &TTavrim::SavGrBtClick);
    // The explorer, a window of its own beside the form.
    auto* exploreKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(exploreKey, &QShortcut::activated, this, [] {
        auto* explorer = new ExplorerWindow;
        explorer->setAttribute(Qt::WA_DeleteOnClose);
        explorer->show();
    });
}

TTavrim::~TTavrim() {
    destroying_ = true;
    closing_ = true;
    worker_->RequestStop();
    thread_.requestInterruption();
    dialogs_->CloseOpenBox();
    // The worker may be waiting for an answer from this thread: keep
    // delivering its calls (answered No now) until its command has ended,
    // and only then end the thread.
    while (busy_) {
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        if (busy_) QThread::msleep(1);
    }
    thread_.quit();
    thread_.wait();
    worker_.reset();
}

void TTavrim::CreateComponents() {
    SpeedPanel = new QFrame(this);
    SpeedPanel->setObjectName(QStringLiteral("SpeedPanel"));
    SpeedPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SpeedPanel->setGeometry(0, 0, kClientWidth, kPanelHeight);

    //: Hint of the read button, which replays the sweep file.
    const QString openHint = QCoreApplication::translate("TTavrim", "Drawing of the Star according to the calculation");
    //: Hint of the button that runs the sweep.
    const QString saveHint = QCoreApplication::translate("TTavrim", "Calculation of the Star's parameters");
    //: Hint of the hidden coordinate report button; short for "save graph".
    const QString reportHint = QCoreApplication::translate("TTavrim", "SaveGraph");
    OpenBtn = MakeSpeedButton(SpeedPanel, "OpenBtn", QRect(7, 1, 26, 22), OpenFolderPicture(), openHint);
    SaveBtn = MakeSpeedButton(SpeedPanel, "SaveBtn", QRect(31, 1, 25, 22), DiskettePicture(), saveHint);
    SavGrBt = MakeSpeedButton(SpeedPanel, "SavGrBt", QRect(152, 1, 25, 22), ChartToTablePicture(), reportHint);
    SavGrBt->setVisible(false);
    connect(OpenBtn, &QToolButton::clicked, this, &TTavrim::OpenBtnClick);
    connect(SaveBtn, &QToolButton::clicked, this, &TTavrim::SaveBtnClick);
    connect(SavGrBt, &QToolButton::clicked, this, &TTavrim::SavGrBtClick);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, kPanelHeight, 377, kClientHeight - kPanelHeight);
    Memo1->setFont(MemoFont());
    QPalette ink = Memo1->palette();
    ink.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(ink);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    Image1 = new ImageView(shown_, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(384, 32);

    setTabOrder(Memo1, SpeedPanel);
}

void TTavrim::CentreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(screen->availableGeometry().center());
    move(placed.topLeft());
}

void TTavrim::resizeEvent(QResizeEvent* event) {
    // The panel is aligned to the top, the memo to the left below it.
    SpeedPanel->setGeometry(0, 0, width(), kPanelHeight);
    Memo1->setGeometry(0, kPanelHeight, Memo1->width(), std::max(0, height() - kPanelHeight));
    QWidget::resizeEvent(event);
}

void TTavrim::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_) {
        activatedOnce_ = true;
        // Shown from the event loop, not from inside the activation itself.
        QTimer::singleShot(0, this, &TTavrim::FormActivate);
    }
    QWidget::changeEvent(event);
}

void TTavrim::closeEvent(QCloseEvent* event) {
    // The window goes at once; a running command is asked to end after its
    // current Star (an open question answered No) and is waited for when the
    // window is destroyed. Waiting here could wait on a question this very
    // call stack is answering.
    if (busy_) {
        closing_ = true;
        StopCommand();
    }
    QWidget::closeEvent(event);
}

void TTavrim::FormActivate() {
    //: The box shown at start; the read button is the one with the open folder.
    dialogs_->Confirm(QCoreApplication::translate("TTavrim", "For the animation, press the read button"),
                      ConfirmButtons::Yes);
}

}  // namespace tavrim::ui
