/*
 * Runs the explorer's main window: it turns an angle from several controls into one request to a
 * worker on its own thread, and shows the answers as they return. The slider, the steps, play and
 * the plot all set the angle box, whose change leads through AngleEdited to Ask. Answers arrive in
 * ShowStar or ShowFailure, possibly for an angle that is no longer the latest, so requested_,
 * shown_ and answered_ together tell whether the screen is up to date. While it is not, MarkStale
 * and ShowStale put a note over the picture. Play waits on answered_ before each further step.
 */
#include "ui/explorer/explorer_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/path_memory.h"
#include "app/star_angle.h"
#include "ui/explorer/angle_entry.h"
#include "ui/explorer/explorer_export_dialog.h"
#include "ui/explorer/family_plot.h"
#include "ui/explorer/star_view.h"

namespace tavrim::ui {

namespace {

// For texts held in variables; their literals are marked with QT_TRANSLATE_NOOP where they stand,
// so that the translation tools find them.
QString Tr(const char* text) { return QCoreApplication::translate("Explorer", text); }

constexpr int kDecimals = AngleEntry::kDecimals;
// The slider holds whole numbers, so it counts thousandths of a degree: 45.5 degrees is position
// 45500.
constexpr int kSliderPerDegree = 1000;
// The upper end of the slider and of GoTo. The angle box has its own limit, just below 90.
constexpr double kLastDegrees = static_cast<double>(kFamilyLastDegrees);

// Numbers are shown with a full stop whatever the locale, as the command
// line and the files write them; printf would follow the toolkit's locale.
QString RealText(Real v, std::chars_format format, int precision) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, format, precision);
    // to_chars writes no terminating zero, so the length is taken from the end it returns. A
    // number that does not fit the buffer shows as a question mark.
    return ec == std::errc() ? QString::fromLatin1(buf, static_cast<int>(end - buf)) : QStringLiteral("?");
}

QString JsonString(const QString& s) {
    QString out = QStringLiteral("\"");
    for (QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

}  // namespace

// Cuts trailing zeros only behind a decimal point: 45.500 becomes 45.5 and 40.000 becomes 40,
// while a plain 40 keeps its zero.
QString DegreesText(double value, int decimals) {
    QString text = QLocale::c().toString(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

// Starts from the decimal text and not from the spin box's double, so that the angle computed is
// the one written in the box and in the file names.
Real DegreesOfText(const QString& text) {
    // Read as the command line reads it, whatever the locale.
    return ParseDegreesText(text.toStdString()).angle.value;
}

// Built on the first call and shared afterwards. The list must stay ascending, since StepForward
// and StepBack search it by bisection. Each run starts one step past the end of the run before
// (50, then 50.25), so no angle appears twice, and multiples of 1/8 are exact as doubles.
const std::vector<double>& ExplorerWindow::SweepSteps() {
    static const std::vector<double> steps = [] {
        std::vector<double> s{0.0, 1.0};
        for (int q = 3; q <= 100; ++q) s.push_back(q * 0.5);          // 1.5 .. 50
        for (int q = 201; q <= 280; ++q) s.push_back(q * 0.25);       // 50.25 .. 70
        for (int q = 561; q <= 719; ++q) s.push_back(q * 0.125);      // 70.125 .. 89.875
        return s;
    }();
    return steps;
}

// The order matters: the controls must exist before the worker's answers can be shown in them, and
// the worker must exist before GoTo, which ends in a request to it.
ExplorerWindow::ExplorerWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Explorer"));
    setWindowTitle(QCoreApplication::translate("Explorer", "Tavrim explorer"));
    // Empty when the variable is not set, which turns Trace off.
    tracePath_ = qEnvironmentVariable("TAVRIM_EXPLORER_TRACE");
    lastExportDir_ = QDir::currentPath();
    BuildControls();

    // Made without a parent, because Qt does not move an object that has one to another thread.
    // The thread's finished signal deletes it instead.
    worker_ = new ExplorerWorker;
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    // The window is the receiver of these connections, so what the worker emits from its own
    // thread is queued and handled in the window's thread, where widgets may be touched.
    connect(worker_, &ExplorerWorker::StarReady, this, &ExplorerWindow::ShowStar);
    connect(worker_, &ExplorerWorker::StarFailed, this, &ExplorerWindow::ShowFailure);
    connect(worker_, &ExplorerWorker::FamilyGrown, this, &ExplorerWindow::FamilyGrown);
    connect(worker_, &ExplorerWorker::FamilyStopped, this, [this](const QString& message) {
        progress_->setText(QCoreApplication::translate("Explorer", "Family stopped: %1").arg(message));
    });
    connect(worker_, &ExplorerWorker::ExportDone, this, [this](bool ok, const QString& message) {
        // OpenExport disabled the button when it handed over the job; it comes back whether the
        // export succeeded or not.
        exportButton_->setEnabled(true);
        statusBar()->showMessage(ok ? QCoreApplication::translate("Explorer", "Exported.") : message);
        Trace(QStringLiteral("{\"export\": %1, \"message\": %2}")
                  .arg(ok ? QStringLiteral("true") : QStringLiteral("false"), JsonString(message)));
        emit ExportFinished(ok, message);
        if (!ok) {
            // A failed export is not only a line that the next message hides.
            auto* box = new QMessageBox(QMessageBox::Warning, QCoreApplication::translate("Explorer", "Export failed"),
                                        message, QMessageBox::Ok, this);
            box->setObjectName(QStringLiteral("ExportFailed"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            // open() returns at once, so the box has to live on the heap and delete itself when
            // closed.
            box->open();
        }
    });
    thread_.start();

    staleTimer_.setSingleShot(true);
    connect(&staleTimer_, &QTimer::timeout, this, &ExplorerWindow::ShowStale);
    playTimer_.setObjectName(QStringLiteral("PlayTimer"));
    connect(&playTimer_, &QTimer::timeout, this, &ExplorerWindow::PlayTick);

    resize(980, 760);
    // The first request. requestedText_ is still empty here, a case GoTo treats specially.
    GoTo(45.0);
    worker_->WalkFamily();
}

// A QThread must not be destroyed while it runs. quit() takes effect once the worker is back in
// its event loop, and wait() blocks until then, so a step still being computed can hold up the
// closing.
ExplorerWindow::~ExplorerWindow() {
    playTimer_.stop();
    thread_.quit();
    thread_.wait();
}

// Widgets get their starting values first and their connections last. A value set after connecting
// would call handlers such as AngleEdited, which reach for worker_ while it is still null.
void ExplorerWindow::BuildControls() {
    auto* central = new QWidget(this);
    auto* outer = new QVBoxLayout(central);

    // The angle: slider, spin box, steps, play and pause, speed.
    auto* angleRow = new QHBoxLayout;
    auto* angleLabel = new QLabel(QCoreApplication::translate("Explorer", "&D, degrees:"), central);
    slider_ = new QSlider(Qt::Horizontal, central);
    slider_->setObjectName(QStringLiteral("AngleSlider"));
    slider_->setRange(0, static_cast<int>(kLastDegrees * kSliderPerDegree));
    // One arrow key moves a step of the finest sweep (0.125 degree), a page a degree.
    slider_->setSingleStep(kSliderPerDegree / 8);
    slider_->setPageStep(kSliderPerDegree);
    angleBox_ = new AngleEntry(central);
    angleBox_->setObjectName(QStringLiteral("AngleBox"));
    // Every angle the command line takes (below 90 degrees), to kDecimals places.
    angleBox_->setRange(0.0, 90.0 - std::pow(10.0, -kDecimals));
    angleBox_->setSingleStep(0.125);
    angleBox_->setMinimumWidth(120);
    angleLabel->setBuddy(angleBox_);
    backButton_ = new QToolButton(central);
    backButton_->setObjectName(QStringLiteral("StepBack"));
    backButton_->setText(QCoreApplication::translate("Explorer", "< Step"));
    backButton_->setToolTip(QCoreApplication::translate("Explorer", "The previous step of the sweep (Page Up)"));
    forwardButton_ = new QToolButton(central);
    forwardButton_->setObjectName(QStringLiteral("StepForward"));
    forwardButton_->setText(QCoreApplication::translate("Explorer", "Step >"));
    forwardButton_->setToolTip(QCoreApplication::translate("Explorer", "The next step of the sweep (Page Down)"));
    playButton_ = new QToolButton(central);
    playButton_->setObjectName(QStringLiteral("Play"));
    playButton_->setCheckable(true);
    playButton_->setText(QCoreApplication::translate("Explorer", "Play"));
    playButton_->setToolTip(QCoreApplication::translate("Explorer", "Play the family as an animation, step by step of the sweep (Space)"));
    speedBox_ = new QSpinBox(central);
    speedBox_->setObjectName(QStringLiteral("Speed"));
    // The lower end of 1 also keeps the division that sets the play interval from dividing by
    // zero; 50 steps a second is a tick every 20 ms.
    speedBox_->setRange(1, 50);
    speedBox_->setValue(10);
    speedBox_->setSuffix(QCoreApplication::translate("Explorer", " steps/s"));
    angleRow->addWidget(angleLabel);
    angleRow->addWidget(slider_, 1);
    angleRow->addWidget(angleBox_);
    angleRow->addWidget(backButton_);
    angleRow->addWidget(forwardButton_);
    angleRow->addWidget(playButton_);
    angleRow->addWidget(speedBox_);
    outer->addLayout(angleRow);

    // The picture, and beside it the read-outs, the toggles and the export.
    auto* middle = new QHBoxLayout;
    view_ = new StarView(central);
    view_->setObjectName(QStringLiteral("StarView"));
    // Takes the focus from the spin box after Enter, so that Space plays.
    view_->setFocusPolicy(Qt::StrongFocus);
    middle->addWidget(view_, 1);

    auto* side = new QVBoxLayout;
    auto* readBox = new QGroupBox(QCoreApplication::translate("Explorer", "Star"), central);
    readBox->setObjectName(QStringLiteral("ReadOuts"));
    readBox_ = readBox;
    auto* readForm = new QFormLayout(readBox);
    // The short names are the keys for ReadOut, for ShowStar's updates and for the trace line,
    // which lists them in this order. ShowStar skips a name it does not find without a word, so a
    // name changed here must be changed there too.
    const std::pair<const char*, const char*> fields[] = {
        {"D", QT_TRANSLATE_NOOP("Explorer", "D, degrees:")}, {"R", "R:"}, {"b3", "B[3]:"},
        {"b10", "B[10]:"}, {"y2", "Y[2]:"}, {"y31", "Y[31]:"}, {"b11", "B[11]:"},
        {"closure", QT_TRANSLATE_NOOP("Explorer", "Closure error:")}};
    for (const auto& [name, title] : fields) {
        auto* value = new QLabel(QStringLiteral("-"), readBox);
        value->setObjectName(QStringLiteral("ReadOut_") + QString::fromLatin1(name));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setStyleHint(QFont::Monospace);
        value->setFont(mono);
        // As wide as the longest value (21 digits, sign, point, exponent),
        // so that the picture beside it keeps its place whatever is shown.
        value->setFixedWidth(QFontMetrics(mono).horizontalAdvance(QString(27, QLatin1Char('0'))));
        readForm->addRow(Tr(title), value);  // symbols pass through unchanged
        readOuts_.emplace_back(QString::fromLatin1(name), value);
    }
    readBox->setToolTip(QCoreApplication::translate("Explorer", "The exact Star at this angle, every digit correct: R, and the four free "
                           "parameters and B[11] to 7 significant digits, 21 once polished; the closure "
                           "error of the Star drawn is the largest distance of a point from a line through it"));
    side->addWidget(readBox);

    auto* showBox = new QGroupBox(QCoreApplication::translate("Explorer", "Show"), central);
    auto* showLayout = new QVBoxLayout(showBox);
    // The boxes are ticked before they are connected, so the view is not told of these starting
    // values; its own initial state has to agree with them.
    auto check = [&](const char* name, const char* text, bool on) {
        auto* c = new QCheckBox(Tr(text), showBox);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(on);
        showLayout->addWidget(c);
        return c;
    };
    pointLabels_ = check("PointLabels", QT_TRANSLATE_NOOP("Explorer", "Point numbers"), false);
    lineLabels_ = check("LineLabels", QT_TRANSLATE_NOOP("Explorer", "Line numbers"), false);
    fill_ = check("CellFill", QT_TRANSLATE_NOOP("Explorer", "Cells filled"), true);
    polish_ = check("Polish", QT_TRANSLATE_NOOP("Explorer", "Polished"), false);
    raster_ = check("Raster", QT_TRANSLATE_NOOP("Explorer", "Pixels as the form draws them"), false);
    side->addWidget(showBox);
    exportButton_ = new QPushButton(QCoreApplication::translate("Explorer", "Export..."), central);
    exportButton_->setObjectName(QStringLiteral("Export"));
    exportButton_->setToolTip(QCoreApplication::translate("Explorer", "PNG, SVG, JSON and CSV of this Star, as tavrim-cli star writes them (Ctrl+S)"));
    side->addWidget(exportButton_);
    side->addStretch(1);
    middle->addLayout(side);
    outer->addLayout(middle, 1);

    plot_ = new FamilyPlot(central);
    plot_->setObjectName(QStringLiteral("FamilyPlot"));
    outer->addWidget(plot_);
    setCentralWidget(central);

    progress_ = new QLabel(QCoreApplication::translate("Explorer", "Walking the family..."), this);
    progress_->setObjectName(QStringLiteral("FamilyProgress"));
    statusBar()->addPermanentWidget(progress_);

    connect(angleBox_, &QDoubleSpinBox::valueChanged, this, &ExplorerWindow::AngleEdited);
    connect(angleBox_, &AngleEntry::Refused, this, &ExplorerWindow::RefuseAngle);
    connect(slider_, &QSlider::valueChanged, this, &ExplorerWindow::SliderMoved);
    connect(backButton_, &QToolButton::clicked, this, &ExplorerWindow::StepBack);
    connect(forwardButton_, &QToolButton::clicked, this, &ExplorerWindow::StepForward);
    connect(playButton_, &QToolButton::toggled, this, &ExplorerWindow::SetPlaying);
    connect(speedBox_, &QSpinBox::valueChanged, this, [this](int perSecond) {
        // A timer that is already running takes the new interval too, so the speed can change
        // during play: 10 steps a second is 100 ms.
        playTimer_.setInterval(1000 / perSecond);
    });
    // A click falls on an arbitrary fraction; it is rounded to the slider's thousandths, so
    // 12.34567 goes to 12.346.
    connect(plot_, &FamilyPlot::DegreesClicked, this, [this](double d) { GoTo(std::round(d * 1000.0) / 1000.0); });
    connect(pointLabels_, &QCheckBox::toggled, view_, &StarView::SetPointLabels);
    connect(lineLabels_, &QCheckBox::toggled, view_, &StarView::SetLineLabels);
    connect(fill_, &QCheckBox::toggled, view_, &StarView::SetCellFill);
    connect(raster_, &QCheckBox::toggled, view_, &StarView::SetRaster);
    // The form's pixels have neither numbers nor a choice of fill.
    connect(raster_, &QCheckBox::toggled, this, [this](bool on) {
        for (QCheckBox* box : {pointLabels_, lineLabels_, fill_}) box->setEnabled(!on);
    });
    // The angle stays and only the polish differs, yet that is a new request: ShowsRequestedStar
    // compares both.
    connect(polish_, &QCheckBox::toggled, this, [this] { Ask(); });
    connect(exportButton_, &QPushButton::clicked, this, &ExplorerWindow::OpenExport);

    auto key = [this](QKeySequence sequence, auto slot) {
        auto* shortcut = new QShortcut(sequence, this);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        angleBox_->setFocus();
        angleBox_->selectAll();
    });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { OpenExport(); });
    key(QKeySequence(Qt::Key_PageDown), [this] { StepForward(); });
    key(QKeySequence(Qt::Key_PageUp), [this] { StepBack(); });
    // Space plays unless the widget with the focus takes it (a check box
    // ticks, a button presses): see keyPressEvent. After Enter in the spin
    // box the focus moves to the picture, so that Space plays next.
    connect(angleBox_, &QDoubleSpinBox::editingFinished, this, [this] {
        // editingFinished also comes when the box loses the focus to another widget. The test
        // leaves the focus there and moves it only after Enter.
        if (angleBox_->hasFocus()) view_->setFocus();
    });
    // The speed was set before its connection, so the first interval is set here.
    playTimer_.setInterval(1000 / speedBox_->value());
}

// Clamps to the family's range and leaves the rest to the angle box's change signal. An empty
// requestedText_ means nothing has been asked for yet. In that case a box that already stands at
// the wanted value emits no change, and AngleEdited is called directly so that the first request
// still goes out.
void ExplorerWindow::GoTo(double degrees) {
    const double d = std::clamp(degrees, 0.0, kLastDegrees);
    if (angleBox_->value() == d && !requestedText_.isEmpty()) return;
    angleBox_->setValue(d);  // AngleEdited asks for the Star
    if (requestedText_.isEmpty()) AngleEdited(angleBox_->value());
}

// Every change of the angle box's value comes through here, whatever control caused it. The text
// is made first and requested_ is read back from it, so the two name the same angle. A tooltip
// left by a refused entry is cleared, as the box now holds a valid angle.
void ExplorerWindow::AngleEdited(double value) {
    angleBox_->setToolTip(QString());
    requestedText_ = DegreesText(value, kDecimals);
    requested_ = DegreesOfText(requestedText_);
    // Moving the slider calls SliderMoved at once, which would write the angle back rounded to
    // thousandths and lose the finer digits typed. syncing_ stops that. When the change began at
    // the slider the flag is already set, and the slider is left alone.
    if (!syncing_) {
        syncing_ = true;
        slider_->setValue(static_cast<int>(std::lround(value * kSliderPerDegree)));
        syncing_ = false;
    }
    plot_->SetCurrent(value);
    Ask();
}

// Neither requested_ nor the worker is touched, so a Star on its way still arrives as the answer
// to the last valid angle.
void ExplorerWindow::RefuseAngle(const QString& message) {
    // The angle shown stays; the text refused and why are told where they
    // can be read whole.
    statusBar()->showMessage(message);
    statusBar()->setToolTip(message);
    angleBox_->setToolTip(message);
    Trace(QStringLiteral("{\"refused\": %1}").arg(JsonString(message)));
    emit AngleRefused(message);
}

// Position 45500 sets the box to 45.5. AngleEdited runs inside that setValue, while syncing_ is
// still true, and so does not move the slider under the user's hand.
void ExplorerWindow::SliderMoved(int value) {
    if (syncing_) return;
    syncing_ = true;
    angleBox_->setValue(static_cast<double>(value) / kSliderPerDegree);
    syncing_ = false;
}

// answered_ falls before the request goes out and rises again in ShowStar or ShowFailure.
// MarkStale comes last because it judges the Star on screen against the new request.
void ExplorerWindow::Ask() {
    answered_ = false;
    worker_->Request(StarAngle{false, requestedText_.toStdString(), requested_}, polish_->isChecked());
    MarkStale();
}

// Compares the angle exactly, without a tolerance, and the polish as well: an unpolished Star at
// the right angle does not count once Polished is ticked. False while no Star is shown.
bool ExplorerWindow::ShowsRequestedStar() const {
    return shown_ && shown_->degrees == requested_ && shown_->polished == polish_->isChecked();
}

void ExplorerWindow::MarkStale() {
    // Also met without waiting for the worker, for instance when the user returns to the angle
    // still on screen; a pending greying is then dropped.
    if (ShowsRequestedStar()) {
        staleTimer_.stop();
        view_->SetNote(QString(), false);
        readBox_->setEnabled(true);
        return;
    }
    // A Star that comes at once (as in play) is not worth a flicker: the
    // picture is greyed only once it has waited a moment.
    if (staleDelay_ <= 0) {
        ShowStale();
    } else if (!staleTimer_.isActive()) {
        // A timer already running is not started again. With a delay of 150 ms and a slider that
        // moves every 50 ms, restarting would put off the greying for as long as the slider moves.
        staleTimer_.start(staleDelay_);
    }
}

// Reached from the timer, from MarkStale when there is no delay, and from ShowStar and ShowFailure
// when a later angle is pending. The test of answered_ is for an angle that failed: no Star ever
// matches it, yet its message must not be replaced by a note that it is being computed.
void ExplorerWindow::ShowStale() {
    if (ShowsRequestedStar() || answered_) return;
    const QString computing = polish_->isChecked()
                                  ? QCoreApplication::translate("Explorer", "Computing the polished Star at %1 degrees...")
                                  : QCoreApplication::translate("Explorer", "Computing the Star at %1 degrees...");
    QString note = computing.arg(requestedText_);
    if (shown_) {
        const QString shownText = shown_->text.empty() ? DegreesText(static_cast<double>(shown_->degrees), kDecimals)
                                                       : QString::fromStdString(shown_->text);
        note += QLatin1Char('\n') + QCoreApplication::translate("Explorer", "Shown: %1 degrees").arg(shownText);
    }
    view_->SetNote(note, shown_ != nullptr);
    readBox_->setEnabled(false);
}

// Counts from the next start of the timer; a wait already running keeps its old length.
void ExplorerWindow::SetStaleDelay(int milliseconds) { staleDelay_ = milliseconds; }

// Goes to the first step above the angle, which need not be a step itself: 45 and 45.2 both lead
// to 45.5. The margin of 1e-9 keeps a value a rounding error below a step from landing on that
// same step again. Past the last step, 89.875, the play button is released, which stops play
// through SetPlaying.
void ExplorerWindow::StepForward() {
    const auto& steps = SweepSteps();
    const double d = angleBox_->value();
    const auto next = std::upper_bound(steps.begin(), steps.end(), d + 1e-9);
    if (next == steps.end()) {
        playButton_->setChecked(false);
        return;
    }
    GoTo(*next);
}

// The mirror of StepForward: 45.2 goes to 45, and 45 to 44.5. From 0 there is nothing before the
// first step, so it returns before `at - 1` could leave the list.
void ExplorerWindow::StepBack() {
    const auto& steps = SweepSteps();
    const double d = angleBox_->value();
    auto at = std::lower_bound(steps.begin(), steps.end(), d - 1e-9);
    if (at == steps.begin()) return;
    GoTo(*(at - 1));
}

// Follows the play button's toggled signal. Code that starts or stops play changes the button, so
// that its state, its text and the timer agree. At the end of the family play begins again from 0.
void ExplorerWindow::SetPlaying(bool on) {
    playButton_->setText(on ? QCoreApplication::translate("Explorer", "Pause") : QCoreApplication::translate("Explorer", "Play"));
    if (on) {
        if (angleBox_->value() >= kLastDegrees) GoTo(0.0);
        playTimer_.start();
    } else {
        playTimer_.stop();
    }
}

void ExplorerWindow::PlayTick() {
    // The next frame only once the last one is on screen, so a slow Star
    // slows the animation instead of skipping frames. An angle that failed
    // has stopped the play (ShowFailure).
    if (!answered_) return;
    // The request made in this step clears answered_, so later ticks do nothing until its answer
    // is in. The chosen speed is thus an upper limit.
    StepForward();
}

// An unknown name gives an empty string, while a known one without a value gives a dash.
QString ExplorerWindow::ReadOut(const QString& name) const {
    for (const auto& [n, label] : readOuts_) {
        if (n == name) return label->text();
    }
    return QString();
}

void ExplorerWindow::ShowStar(ExplorerStarPtr star) {
    // A Star asked for before the latest is shown too: it is on its way
    // there, and marked as not yet the one asked for.
    shown_ = star;
    if (ShowsRequestedStar()) answered_ = true;
    statusBar()->setToolTip(QString());
    view_->SetStar(star);
    MarkStale();
    // MarkStale may only have started the timer. A Star already known to be an earlier one is
    // marked at once, so that it is not taken for the answer.
    if (!ShowsRequestedStar()) ShowStale();
    auto set = [this](const char* name, const QString& text) {
        for (auto& [n, label] : readOuts_) {
            if (n == QLatin1String(name)) label->setText(text);
        }
    };
    // The exact Star's digits, each one correct; none where they could not
    // be verified.
    auto exact = [](const std::string& text) {
        return text.empty() ? QStringLiteral("-") : QString::fromStdString(text);
    };
    set("D", star->text.empty() ? DegreesText(static_cast<double>(star->degrees), kDecimals)
                                : QString::fromStdString(star->text));
    set("R", exact(star->radius));
    static const char* const kParameters[] = {"b3", "b10", "y2", "y31", "b11"};
    // The names stand in the order of star->parameters; reordering either one would put values
    // under the wrong labels.
    for (int k = 0; k < 5; ++k) set(kParameters[k], exact(star->parameters[static_cast<std::size_t>(k)]));
    set("closure", RealText(star->closure, std::chars_format::scientific, 3));
    // Only the Star asked for may speak in the status bar; a problem with an earlier one would be
    // read as belonging to the current angle.
    if (ShowsRequestedStar()) {
        if (star->digitsProblem.empty()) {
            statusBar()->clearMessage();
        } else {
            const QString message = QCoreApplication::translate("Explorer", "The exact digits could not be verified: %1")
                                        .arg(QString::fromStdString(star->digitsProblem));
            statusBar()->showMessage(message);
            statusBar()->setToolTip(message);
        }
    }
    // Painted before the trace line, so that a script that waits for the
    // line finds the picture on screen.
    view_->repaint();

    QString line = QStringLiteral("{\"shown\": true");
    // Both values are filled in by one call of arg, so a percent sign inside a read-out is not
    // taken for a placeholder.
    for (const auto& [n, label] : readOuts_) line += QStringLiteral(", \"%1\": %2").arg(n, JsonString(label->text()));
    // The picture's corner in window coordinates, so that a reader of the trace can find the
    // picture within an image of the window.
    const QPoint at = view_->mapTo(this, QPoint(0, 0));
    line += QStringLiteral(", \"view\": [%1, %2, %3, %4], \"window\": [%5, %6], \"pixelsPerUnit\": %7}")
                .arg(at.x()).arg(at.y()).arg(view_->width()).arg(view_->height())
                .arg(width()).arg(height()).arg(view_->PixelsPerUnit());
    Trace(line);
    emit StarShown();
}

void ExplorerWindow::ShowFailure(const QString& message, double degrees) {
    // Nothing of another angle stays on screen: the picture and the
    // read-outs are cleared, D shows the angle that failed, as the slider
    // and the plot do. The whole message is over the picture and in the
    // status bar's tooltip.
    if (degrees == static_cast<double>(requested_)) answered_ = true;
    staleTimer_.stop();
    shown_.reset();
    view_->SetStar(nullptr);
    view_->SetNote(message, false);
    readBox_->setEnabled(true);
    for (auto& [n, label] : readOuts_) label->setText(QStringLiteral("-"));
    for (auto& [n, label] : readOuts_) {
        if (n == QLatin1String("D")) label->setText(DegreesText(degrees, kDecimals));
    }
    QString status = message;
    // Only the failure of the latest angle stops play. One that belongs to an earlier request
    // leaves it running.
    if (answered_ && playTimer_.isActive()) {
        // Play stops where a Star fails, so that the failure can be read;
        // Play again goes on from there.
        playButton_->setChecked(false);
        status = QCoreApplication::translate("Explorer", "Play stopped. %1").arg(message);
    }
    statusBar()->showMessage(status);
    statusBar()->setToolTip(message);
    Trace(QStringLiteral("{\"error\": %1, \"playing\": %2}")
              .arg(JsonString(message), playTimer_.isActive() ? QStringLiteral("true") : QStringLiteral("false")));
    emit StarRefused(message);
    // A later angle is still on its way.
    if (!answered_) ShowStale();
}

void ExplorerWindow::FamilyGrown(const QVector<FamilyPoint>& points, bool complete) {
    // The points go in first, since both progress texts are read from the plot's list: its size
    // when the walk is complete, else the angle of its last point.
    plot_->AddPoints(points);
    if (complete) {
        progress_->setText(QCoreApplication::translate("Explorer", "Family: %1 Stars").arg(plot_->Points().size()));
    } else if (!plot_->Points().isEmpty()) {
        progress_->setText(QCoreApplication::translate("Explorer", "Walking the family: %1 degrees")
                               .arg(static_cast<double>(plot_->Points().back().degrees), 0, 'f', 3));
    }
}

void ExplorerWindow::OpenExport() {
    // Ctrl+S comes here even while the button is disabled, so this test is what keeps a second
    // export from starting before the first has finished.
    if (!exportButton_->isEnabled()) return;
    QString stem = QDir(lastExportDir_).filePath(QStringLiteral("star-") + requestedText_);
    StarExport request;
    // Takes the angle asked for, even if an earlier Star is still on screen. The request is filled
    // before the box opens, so play going on behind it does not change what is exported.
    request.angle = StarAngle{false, requestedText_.toStdString(), requested_};
    request.polish = polish_->isChecked();
    request.pointLabels = pointLabels_->isChecked();
    request.lineLabels = lineLabels_->isChecked();
    if (!AskExport(this, stem, request)) return;
    // Remembered once the box is accepted, whether or not the export then succeeds, and used for
    // the next suggestion.
    lastExportDir_ = QFileInfo(stem).absolutePath();
    exportButton_->setEnabled(false);
    statusBar()->showMessage(QCoreApplication::translate("Explorer", "Exporting..."));
    worker_->Export(request);
}

void ExplorerWindow::Trace(const QString& line) const {
    if (tracePath_.isEmpty()) return;
    QFile file(tracePath_);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    // The stream is a temporary that flushes at the end of this statement, and the file closes on
    // return, so each line can be read as soon as Trace is done.
    QTextStream(&file) << line << '\n';
}

void ExplorerWindow::keyPressEvent(QKeyEvent* event) {
    // Reaches here only when the widget with the focus did not use the key.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        // Toggles the button and not the timer, so that SetPlaying does the rest. Space with a
        // modifier goes on to the base class.
        playButton_->toggle();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void ExplorerWindow::closeEvent(QCloseEvent* event) {
    // Only the ticking ends here; the worker's thread runs on until the destructor.
    playTimer_.stop();
    QMainWindow::closeEvent(event);
}

}  // namespace tavrim::ui
