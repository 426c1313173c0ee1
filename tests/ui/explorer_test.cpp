// The explorer: its engine gives the command line's Stars, its worker
// computes only the latest request, and its window shows the read-outs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QSlider>
#include <QDoubleSpinBox>
#include <QFile>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <limits>

#include "app/exact_polish.h"
#include "app/commands.h"
#include "app/star_job.h"
#include "app/workspace.h"
#include "draw/draw_star.h"
#include "star/closure.h"
#include "ui/explorer/angle_entry.h"
#include "ui/explorer/explorer_engine.h"
#include "ui/explorer/explorer_export_dialog.h"
#include "ui/explorer/explorer_window.h"
#include "ui/explorer/explorer_worker.h"
#include "ui/explorer/family_plot.h"
#include "ui/explorer/star_view.h"
#include "form_fixture.h"
#include "language_under_test.h"

namespace tavrim::ui {
namespace {

bool SameBits(Real a, Real b) {
    const RealBits p = BitsOfReal(a), q = BitsOfReal(b);
    return p.signExponent == q.signExponent && p.significand == q.significand;
}

// Every point and line of the JSON and CSV, and the parameters.
void ExpectSameStar(const StarState& a, const StarState& b, Real degrees) {
    for (int n = 1; n <= 41; ++n) {
        EXPECT_TRUE(SameBits(a.X[n], b.X[n])) << degrees << " X " << n;
        EXPECT_TRUE(SameBits(a.Y[n], b.Y[n])) << degrees << " Y " << n;
        EXPECT_TRUE(SameBits(a.B[n], b.B[n])) << degrees << " B " << n;
        EXPECT_TRUE(SameBits(a.Fi[n], b.Fi[n])) << degrees << " Fi " << n;
    }
    EXPECT_TRUE(SameBits(a.R, b.R)) << degrees;
}

// What `tavrim-cli star --degrees D [--polish]` computes.
Workspace CommandLineStar(Real degrees, bool polish) {
    Workspace ws(kDefaultDrawingScale);
    ws.memo.sink = [](const std::string&) {};
    SearchStar(ws, degrees);
    if (polish) {
        // As `star --degrees D --polish`: the exact root at D, rounded once.
        PolishExactly(ws.star, ExactAngleOf(ws.star, StarAngle{false, "", degrees}));
        ws.ClearCanvas();
        DrawStar(ws.star, ws.canvas);
    }
    return ws;
}

TEST(ExplorerEngine, GivesTheCommandLinesStarAndPicture) {
    ExplorerEngine engine;
    struct Case {
        Real degrees;
        bool polish;
    };
    for (const Case c : {Case{60.1L, false}, Case{30.0L, false}, Case{30.0L, true}, Case{0.0L, false},
                         Case{89.0L, false}}) {
        const ExplorerStar star = engine.StarAt(StarAngle{false, "", c.degrees}, c.polish);
        const Workspace ws = CommandLineStar(c.degrees, c.polish);
        ExpectSameStar(star.star, ws.star, c.degrees);
        EXPECT_EQ(star.raster.Pixels(), ws.canvas.Pixels()) << c.degrees;
        EXPECT_TRUE(SameBits(star.closure, MeasureClosure(ws.star).worst)) << c.degrees;
        EXPECT_EQ(star.polished, c.polish);
        EXPECT_FALSE(star.picture.cells.empty()) << c.degrees;
        EXPECT_EQ(star.picture.curves.size(), 20u);
    }
}

TEST(ExplorerEngine, ParametersShowTheDigitsTheirAccuracyJustifies) {
    const Real v = 0.123456789012345678901L;
    EXPECT_EQ(ParameterText(v, false), "0.1234568");
    EXPECT_EQ(ParameterText(-v, false), "-0.1234568");
    char full[64];
    std::snprintf(full, sizeof full, "%.21Lg", v);
    EXPECT_EQ(ParameterText(v, true), full);
}

// The read-outs are the exact Star's digits as the job works them out for
// `tavrim-cli star --digits N`, never the 80-bit Star's: at 45 degrees the
// 80-bit B[3] and Y[2] round to 0.3806337 and 0.8790271.
TEST(ExplorerEngine, ReadOutsAreTheExactStarsDigits) {
    const std::pair<const char*, const char*> texts[] = {
        {"3.806338e-1", "0.3806338"}, {"-1.426842e-1", "-0.1426842"}, {"1.000000e+0", "1.000000"},
        {"5.729578e+4", "57295.78"},  {"1.234567e+7", "1.234567e+7"},  {"1.2e-5", "0.000012"},
        {"1.2e-6", "1.2e-6"},         {"0", "0"},                      {"9.999820e-1", "0.9999820"},
    };
    for (const auto& [scientific, shown] : texts) EXPECT_EQ(ReadOutText(scientific), shown) << scientific;

    ExplorerEngine engine;
    const ExplorerStar plain = engine.StarAt(ParseDegreesText("45").angle, false);
    EXPECT_EQ(ParameterText(plain.star.B[3], false), "0.3806337");  // the 80-bit Star's last digit is off
    EXPECT_EQ(plain.parameters[0], "0.3806338");
    EXPECT_EQ(plain.parameters[2], "0.8790272");
    EXPECT_EQ(plain.radius, "1.41421356237309504880");  // the square root of 2, not the 80-bit R
    EXPECT_TRUE(plain.digitsProblem.empty()) << plain.digitsProblem;
    for (const bool polish : {false, true}) {
        Workspace ws(kDefaultDrawingScale);
        ws.memo.sink = [](const std::string&) {};
        StarRequest request;
        request.angle = ParseDegreesText("60.3").angle;
        request.polish = polish;
        request.digits = polish ? kPolishedDigits : kSearchDigits;
        const StarResult job = ComputeStarJob(ws, request);
        ASSERT_TRUE(job.digits);
        const ExplorerStar star = engine.StarAt(request.angle, polish);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(star.parameters[k], ReadOutText(job.digits->parameters[k])) << k;
        EXPECT_EQ(star.parameters[4], ReadOutText(job.digits->b11));
    }
    EXPECT_EQ(engine.StarAt(ParseDegreesText("0").angle, false).radius, "1");
}

TEST(ExplorerEngine, TheFamilysStepsAreTheSpinBoxsSweepSteps) {
    ExplorerEngine engine;
    std::vector<FamilyPoint> family;
    for (;;) {
        const auto points = engine.ExtendFamily();
        if (points.empty()) break;
        family.insert(family.end(), points.begin(), points.end());
    }
    EXPECT_TRUE(engine.FamilyComplete());
    const std::vector<double>& steps = ExplorerWindow::SweepSteps();
    ASSERT_EQ(family.size(), steps.size());
    for (std::size_t k = 0; k < steps.size(); ++k) {
        EXPECT_NEAR(static_cast<double>(family[k].degrees), steps[k], 1e-9) << k;
        // Each step typed as text is that very sweep step.
        EXPECT_LE(std::fabs(family[k].degrees - DegreesOfText(DegreesText(steps[k], 6))), 1e-9L) << k;
    }
    EXPECT_EQ(DegreesText(30.0, 6), "30");
    EXPECT_EQ(DegreesText(89.875, 6), "89.875");
}

// The worker on a thread of its own, stopped when the test ends however it
// ends: a failed assertion returns early, and a thread destroyed while it
// runs would abort every test after it.
struct WorkerThread {
    QThread thread;
    ExplorerWorker* worker = new ExplorerWorker;
    WorkerThread() {
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    }
    ~WorkerThread() {
        thread.quit();
        thread.wait();
    }
};

// Requests made while the worker is busy (here: before its thread runs)
// leave only the latest to compute. A last request, made once the first
// Star is out, is computed after anything still queued: when it arrives,
// every Star computed has been counted.
TEST(ExplorerWorker, ComputesOnlyTheLatestRequest) {
    WorkerThread running;
    ExplorerWorker* worker = running.worker;
    QThread& thread = running.thread;
    QSignalSpy ready(worker, &ExplorerWorker::StarReady);
    for (Real d : {10.0L, 20.0L, 45.5L}) worker->Request(StarAngle{false, "", d}, false);
    thread.start();
    const bool first = ready.wait(120000);
    worker->Request(StarAngle{false, "12.5", 12.5L}, false);
    auto computed = [&] {
        std::vector<Real> degrees;
        for (const QList<QVariant>& args : ready) degrees.push_back(args.at(0).value<ExplorerStarPtr>()->degrees);
        return degrees;
    };
    const bool last = QTest::qWaitFor([&] { return !computed().empty() && computed().back() == 12.5L; }, 240000);
    thread.quit();
    thread.wait();
    ASSERT_TRUE(first && last);
    ASSERT_EQ(computed(), (std::vector<Real>{45.5L, 12.5L}));
    const auto star = ready.at(0).at(0).value<ExplorerStarPtr>();
    ExpectSameStar(star->star, CommandLineStar(45.5L, false).star, 45.5L);
}

// A fault is reported with its angle and the platform's message, and the
// worker goes on computing.
TEST(ExplorerWorker, ReportsAFaultAndGoesOn) {
    WorkerThread running;
    ExplorerWorker* worker = running.worker;
    QThread& thread = running.thread;
    QSignalSpy failed(worker, &ExplorerWorker::StarFailed);
    QSignalSpy ready(worker, &ExplorerWorker::StarReady);
    thread.start();
    worker->Request(StarAngle{false, "", std::numeric_limits<Real>::quiet_NaN()}, false);
    ASSERT_TRUE(failed.wait(60000));
    // The platform's words, in the window's language as in the form's error box.
    const QString invalid = testing::LanguageUnderTest() == Language::Russian
                                ? QStringLiteral("Недопустимая операция с плавающей точкой")
                                : QStringLiteral("Invalid floating point operation");
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(invalid)) << failed.at(0).at(0).toString().toStdString();
    worker->Request(StarAngle{false, "12.5", 12.5L}, false);
    ASSERT_TRUE(ready.wait(60000));
    thread.quit();
    thread.wait();
    EXPECT_EQ(ready.at(0).at(0).value<ExplorerStarPtr>()->degrees, 12.5L);
}

// The spin box takes the window to a Star whose read-outs are its values.
TEST(ExplorerWindow, ReadOutsOfTheStarTheSpinBoxAsksFor) {
    ExplorerWindow window;
    QSignalSpy shown(&window, &ExplorerWindow::StarShown);
    window.AngleBox()->setValue(60.3);
    for (int i = 0; i < 600 && !(window.ShownStar() && window.ShownStar()->degrees == 60.3L); ++i) {
        shown.wait(100);
    }
    ASSERT_TRUE(window.ShownStar());
    ASSERT_EQ(window.ShownStar()->degrees, 60.3L);
    // `tavrim-cli star --degrees 60.3 --digits 7`, as the job gives it.
    Workspace ws(kDefaultDrawingScale);
    ws.memo.sink = [](const std::string&) {};
    StarRequest request;
    request.angle = ParseDegreesText("60.3").angle;
    request.digits = kSearchDigits;
    const StarResult job = ComputeStarJob(ws, request);
    ASSERT_TRUE(job.digits);
    EXPECT_EQ(window.ReadOut("D"), "60.3");
    EXPECT_EQ(window.ReadOut("R").toStdString(), ExactRadiusText(request.angle, false, kPolishedDigits));
    EXPECT_EQ(window.ReadOut("R").size(), 22);
    EXPECT_EQ(window.ReadOut("b3").toStdString(), ReadOutText(job.digits->parameters[0]));
    EXPECT_EQ(window.ReadOut("b10").toStdString(), ReadOutText(job.digits->parameters[1]));
    EXPECT_EQ(window.ReadOut("y2").toStdString(), ReadOutText(job.digits->parameters[2]));
    EXPECT_EQ(window.ReadOut("y31").toStdString(), ReadOutText(job.digits->parameters[3]));
    EXPECT_EQ(window.ReadOut("b11").toStdString(), ReadOutText(job.digits->b11));

    // The steps go to the sweep's neighbouring angles.
    window.StepForward();
    EXPECT_EQ(window.AngleBox()->value(), 60.5);
    window.StepBack();
    EXPECT_EQ(window.AngleBox()->value(), 60.25);
    EXPECT_EQ(window.RequestedDegrees(), 60.25L);
    window.StepBack();
    EXPECT_EQ(window.AngleBox()->value(), 60.0);
}

using FormExploreTest = testing::FormTest;

int VisibleExplorers() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<ExplorerWindow*>(w) && w->isVisible();
    return n;
}

// Ctrl+E opens one explorer; a second Ctrl+E brings that one forward; the
// form's close takes the explorer with it, so that the program ends.
TEST_F(FormExploreTest, CtrlEOpensOneExplorerAndTheFormsCloseEndsIt) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_EQ(VisibleExplorers(), 0);
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(VisibleExplorers(), 1);
    QPointer<ExplorerWindow> first = form->Explorer();
    ASSERT_TRUE(first);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(first->frameGeometry().intersects(form->frameGeometry())) << "placed over the form";
    form->activateWindow();
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(VisibleExplorers(), 1);
    EXPECT_EQ(form->Explorer(), first.data());
    form->close();
    EXPECT_EQ(VisibleExplorers(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 10000);  // it deletes itself on close
}

TEST(ExplorerExport, TheNameGivenIsTakenAsGiven) {
    const std::pair<const char*, const char*> cases[] = {
        {"mystar.png", "mystar"},   {"/tmp/a/mystar.SVG", "/tmp/a/mystar"}, {"mystar", "mystar"},
        {"star-30.5", "star-30.5"}, {"x.json", "x"},                        {".png", ".png"},
        {"a.pdf", "a"},             {"b.csv", "b"},                         {"c.txt", "c.txt"},
    };
    for (const auto& [given, stem] : cases) EXPECT_EQ(ExportStem(QString::fromUtf8(given)), QString::fromUtf8(stem)) << given;
}

// A file that cannot be written is told in the window's language; its path
// stays as it is.
TEST(ExplorerExport, AFileFailureIsToldInTheWindowsLanguage) {
    const bool russian = testing::LanguageUnderTest() == Language::Russian;
    struct Case {
        const char* english;
        const char* en;
        const char* ru;
    };
    const Case cases[] = {
        {"cannot write PNG \"/tmp/a b/s.png\": File too large", "Cannot write \"/tmp/a b/s.png\": File too large",
         "Не удается записать «/tmp/a b/s.png»: Файл слишком велик"},
        {"/tmp/s.svg: cannot write: No space left on device", "Cannot write \"/tmp/s.svg\": No space left on device",
         "Не удается записать «/tmp/s.svg»: На устройстве не осталось места"},
        {"cannot write JSON \"x.json\": Permission denied", "Cannot write \"x.json\": Permission denied",
         "Не удается записать «x.json»: Отказано в доступе"},
        {"/tmp/s.pdf: cannot write: out of memory", "Cannot write \"/tmp/s.pdf\": out of memory",
         "Не удается записать «/tmp/s.pdf»: out of memory"},
        {"Disk quota exceeded", "Disk quota exceeded", "Превышена дисковая квота"},
        {"cannot write PNG \"s.png\": Write Error: File too large", "Cannot write \"s.png\": Write Error: File too large",
         "Не удается записать «s.png»: Write Error: Файл слишком велик"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExportFailureText(c.english), QString::fromUtf8(russian ? c.ru : c.en)) << c.english;
    }
}

// The keyboard as on any desktop form: the slider steps by the finest
// sweep step, Space ticks a focused check box, and after Enter in the
// angle box Space plays; the form's pixels grey out the label and fill boxes.
TEST(ExplorerWindow, KeyboardAndBoxesBehaveAsOnAnyForm) {
    ExplorerWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* slider = window.findChild<QSlider*>(QStringLiteral("AngleSlider"));
    auto* play = window.findChild<QToolButton*>(QStringLiteral("Play"));
    auto* labels = window.findChild<QCheckBox*>(QStringLiteral("PointLabels"));
    auto* fill = window.findChild<QCheckBox*>(QStringLiteral("CellFill"));
    auto* lines = window.findChild<QCheckBox*>(QStringLiteral("LineLabels"));
    auto* raster = window.findChild<QCheckBox*>(QStringLiteral("Raster"));
    ASSERT_TRUE(slider && play && labels && fill && lines && raster);

    window.GoTo(0.0);
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(window.AngleBox()->value(), 0.125);

    labels->setFocus();
    const bool before = labels->isChecked();
    QTest::keyClick(labels, Qt::Key_Space);
    EXPECT_NE(labels->isChecked(), before) << "Space did not tick the focused box";
    EXPECT_FALSE(play->isChecked()) << "Space played instead of ticking the box";

    QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(window.AngleBox()->hasFocus());
    QTest::keyClicks(window.AngleBox(), QStringLiteral("12.5"));
    QTest::keyClick(window.AngleBox(), Qt::Key_Return);
    EXPECT_EQ(window.AngleBox()->value(), 12.5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(play->isChecked()) << "Space after Enter did not play";
    EXPECT_EQ(window.AngleBox()->value(), 12.5) << "Space changed the angle";
    play->setChecked(false);

    raster->setChecked(true);
    for (QCheckBox* box : {labels, lines, fill}) EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    raster->setChecked(false);
    for (QCheckBox* box : {labels, lines, fill}) EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
}

// A text that is no angle the command line takes is refused with the
// reason, and the angle shown stays; it is never clamped to another angle.
TEST(ExplorerWindow, TheAngleBoxRefusesWhatIsNoAngle) {
    ExplorerWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy refused(&window, &ExplorerWindow::AngleRefused);
    auto type = [&](const QString& text) {
        QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClicks(window.AngleBox(), text);
        QTest::keyClick(window.AngleBox(), Qt::Key_Return);
    };
    type(QStringLiteral("12.5"));
    ASSERT_EQ(window.RequestedDegrees(), 12.5L);
    ASSERT_EQ(refused.count(), 0);
    const QString tooManyPlaces = QStringLiteral("30.") + QString(AngleEntry::kDecimals + 1, QLatin1Char('1'));
    for (const QString& text : {QStringLiteral("90"), QStringLiteral("100"), QStringLiteral("1e3"), QStringLiteral("30,5"),
                                QStringLiteral("abc"), QStringLiteral("-5"), tooManyPlaces}) {
        const int before = refused.count();
        type(text);
        EXPECT_EQ(refused.count(), before + 1) << text.toStdString();
        if (refused.count() > before) {
            EXPECT_TRUE(refused.last().at(0).toString().contains(text)) << refused.last().at(0).toString().toStdString();
        }
        EXPECT_EQ(window.AngleBox()->value(), 12.5) << text.toStdString();
        EXPECT_EQ(window.RequestedDegrees(), 12.5L) << text.toStdString();
        EXPECT_EQ(window.AngleBox()->text(), QStringLiteral("12.5")) << text.toStdString();
    }
    // Every angle below 90 is taken as typed.
    type(QStringLiteral("89.99"));
    EXPECT_EQ(window.RequestedDegrees(), 89.99L);
    type(QStringLiteral("0.000123456789"));
    EXPECT_EQ(window.RequestedDegrees(), 0.000123456789L);
    EXPECT_EQ(window.AngleBox()->text(), QStringLiteral("0.000123456789"));
    // The arrow does not step past the last angle below 90 onto it.
    type(QStringLiteral("89.9"));
    QTest::keyClick(window.AngleBox(), Qt::Key_Up);
    EXPECT_EQ(window.AngleBox()->value(), 89.9);
    EXPECT_EQ(window.RequestedDegrees(), 89.9L);
}

// Waits until the window shows the Star it asks for.
bool WaitForRequestedStar(ExplorerWindow& window) {
    return QTest::qWaitFor([&] { return window.ShowsRequestedStar(); }, 120000);
}

// While another angle's Star is computed, the picture and the read-outs
// say that they are not yet of the angle the box, the slider and the plot
// show; once it is there they are again.
TEST(ExplorerWindow, APictureOfAnotherAngleIsMarkedAsSuch) {
    ExplorerWindow window;
    window.SetStaleDelay(0);
    window.show();
    ASSERT_TRUE(WaitForRequestedStar(window));
    auto* readOuts = window.findChild<QWidget*>(QStringLiteral("ReadOuts"));
    ASSERT_TRUE(readOuts);
    EXPECT_TRUE(window.View()->Note().isEmpty());
    EXPECT_FALSE(window.View()->Dimmed());
    EXPECT_TRUE(readOuts->isEnabled());

    window.GoTo(30.5);
    // Asked for, not yet shown: the Star of 45 degrees is still on screen.
    EXPECT_FALSE(window.ShowsRequestedStar());
    EXPECT_TRUE(window.View()->Dimmed());
    EXPECT_TRUE(window.View()->Note().contains(QStringLiteral("30.5"))) << window.View()->Note().toStdString();
    EXPECT_TRUE(window.View()->Note().contains(QStringLiteral("45"))) << window.View()->Note().toStdString();
    EXPECT_FALSE(readOuts->isEnabled());
    EXPECT_EQ(window.ReadOut("D"), QStringLiteral("45"));

    ASSERT_TRUE(WaitForRequestedStar(window));
    EXPECT_EQ(window.ReadOut("D"), QStringLiteral("30.5"));
    EXPECT_TRUE(window.View()->Note().isEmpty());
    EXPECT_FALSE(window.View()->Dimmed());
    EXPECT_TRUE(readOuts->isEnabled());
}

// Sets an environment variable for the life of the guard.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const QByteArray& value) : name_(name) { qputenv(name, value); }
    ~EnvironmentGuard() { qunsetenv(name_); }

private:
    const char* name_;
};

QStringList TraceLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A Star that fails leaves no picture of another angle: the whole message
// is over the picture and in the status bar's tooltip, and D shows the
// angle that failed.
TEST(ExplorerWindow, AFailureIsShownWholeInPlaceOfThePicture) {
    EnvironmentGuard fault("TAVRIM_EXPLORER_FAULT_AT", "30.5");
    ExplorerWindow window;
    window.show();
    ASSERT_TRUE(WaitForRequestedStar(window));
    QSignalSpy refused(&window, &ExplorerWindow::StarRefused);
    window.GoTo(30.5);
    ASSERT_TRUE(refused.wait(120000));
    const QString message = refused.at(0).at(0).toString();
    EXPECT_TRUE(message.contains(QStringLiteral("30.5"))) << message.toStdString();
    EXPECT_FALSE(window.View()->HasStar());
    EXPECT_EQ(window.View()->Note(), message);
    EXPECT_FALSE(window.View()->Dimmed());
    EXPECT_EQ(window.statusBar()->toolTip(), message);
    EXPECT_EQ(window.ReadOut("D"), QStringLiteral("30.5"));
    EXPECT_EQ(window.ReadOut("b3"), QStringLiteral("-"));
}

// Play stops at an angle that fails, the failure on screen, and goes on
// from there when played again; the trace tells the same.
TEST(ExplorerWindow, PlayStopsWhereAStarFails) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString trace = dir.filePath(QStringLiteral("trace.jsonl"));
    EnvironmentGuard tracing("TAVRIM_EXPLORER_TRACE", trace.toUtf8());
    EnvironmentGuard fault("TAVRIM_EXPLORER_FAULT_AT", "30.5");
    ExplorerWindow window;
    window.show();
    window.GoTo(30.0);
    ASSERT_TRUE(WaitForRequestedStar(window));
    auto* play = window.findChild<QToolButton*>(QStringLiteral("Play"));
    ASSERT_TRUE(play);
    QSignalSpy refused(&window, &ExplorerWindow::StarRefused);
    play->setChecked(true);
    ASSERT_TRUE(refused.wait(120000));
    EXPECT_FALSE(play->isChecked()) << "play went on past the failed angle";
    EXPECT_EQ(window.RequestedDegrees(), 30.5L);
    EXPECT_TRUE(window.statusBar()->currentMessage().contains(refused.at(0).at(0).toString()));
    const QStringList lines = TraceLines(trace);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("{\"error\": ")) && lines.last().contains(QStringLiteral("30.5")) &&
                lines.last().contains(QStringLiteral("\"playing\": false")))
        << lines.last().toStdString();

    // Played again, it goes on with the next step of the sweep.
    play->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.RequestedDegrees() > 30.5L && window.ShowsRequestedStar(); }, 120000));
    play->setChecked(false);
    // One event batch may show 31 degrees and take the next step too, so
    // the Star shown is any of the sweep's steps past the failed angle.
    EXPECT_GE(window.ShownStar()->degrees, 31.0L);
}

// The picture keeps its place whatever the read-outs show.
TEST(ExplorerWindow, ThePictureDoesNotMoveWithTheReadOuts) {
    ExplorerWindow window;
    QSignalSpy shown(&window, &ExplorerWindow::StarShown);
    window.show();
    auto showAt = [&](double d, bool polish) {
        window.findChild<QCheckBox*>(QStringLiteral("Polish"))->setChecked(polish);
        window.GoTo(d);
        for (int i = 0; i < 1200 && !(window.ShownStar() && window.ShownStar()->degrees == window.RequestedDegrees() &&
                                      window.ShownStar()->polished == polish);
             ++i) {
            shown.wait(100);
        }
        QApplication::processEvents();
        return window.View()->geometry();
    };
    QApplication::processEvents();
    const QRect empty = window.View()->geometry();  // the read-outs say "-"
    const QRect plain = showAt(30.0, false);
    const QRect polished = showAt(30.0, true);
    EXPECT_EQ(empty, plain);
    EXPECT_EQ(plain, polished);
}

TEST(FamilyPlot, AClickAsksForTheDegreesUnderThePointer) {
    FamilyPlot plot;
    plot.resize(600, 200);
    for (double d : {0.0, 30.0, 60.5, 89.875}) EXPECT_NEAR(plot.DegreesAt(plot.XOf(d)), d, 1e-9);
    EXPECT_EQ(plot.DegreesAt(-50), 0.0);
    EXPECT_EQ(plot.DegreesAt(5000), 89.875);
}

}  // namespace
}  // namespace tavrim::ui
