// The explorer: its engine gives the command line's Stars, its worker
// computes only the latest request, and its window shows the read-outs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <cstdio>
#include <cstring>
#include <limits>

#include "app/exact_polish.h"
#include "app/commands.h"
#include "app/workspace.h"
#include "draw/draw_star.h"
#include "star/closure.h"
#include "ui/explorer/explorer_engine.h"
#include "ui/explorer/explorer_window.h"
#include "ui/explorer/explorer_worker.h"
#include "ui/explorer/family_plot.h"
#include "form_fixture.h"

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
    StarAtDegrees(ws, degrees);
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

// Requests made while the worker is busy (here: before its thread runs)
// leave only the latest to compute.
TEST(ExplorerWorker, ComputesOnlyTheLatestRequest) {
    QThread thread;
    auto* worker = new ExplorerWorker;
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QSignalSpy ready(worker, &ExplorerWorker::StarReady);
    for (Real d : {10.0L, 20.0L, 45.5L}) worker->Request(StarAngle{false, "", d}, false);
    thread.start();
    ASSERT_TRUE(ready.wait(60000));
    QTest::qWait(200);
    thread.quit();
    thread.wait();
    ASSERT_EQ(ready.count(), 1);
    const auto star = ready.at(0).at(0).value<ExplorerStarPtr>();
    EXPECT_EQ(star->degrees, 45.5L);
    ExpectSameStar(star->star, CommandLineStar(45.5L, false).star, 45.5L);
}

// A fault is reported with its angle and the platform's message, and the
// worker goes on computing.
TEST(ExplorerWorker, ReportsAFaultAndGoesOn) {
    QThread thread;
    auto* worker = new ExplorerWorker;
    worker->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
    QSignalSpy failed(worker, &ExplorerWorker::StarFailed);
    QSignalSpy ready(worker, &ExplorerWorker::StarReady);
    thread.start();
    worker->Request(StarAngle{false, "", std::numeric_limits<Real>::quiet_NaN()}, false);
    ASSERT_TRUE(failed.wait(60000));
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QStringLiteral("Invalid floating point operation")))
        << failed.at(0).at(0).toString().toStdString();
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
    const StarState& s = CommandLineStar(60.3L, false).star;
    char r[64];
    std::snprintf(r, sizeof r, "%.21Lg", s.R);
    EXPECT_EQ(window.ReadOut("D"), "60.3");
    EXPECT_EQ(window.ReadOut("R").toStdString(), r);
    EXPECT_EQ(window.ReadOut("b3").toStdString(), ParameterText(s.B[3], false));
    EXPECT_EQ(window.ReadOut("b10").toStdString(), ParameterText(s.B[10], false));
    EXPECT_EQ(window.ReadOut("y2").toStdString(), ParameterText(s.Y[2], false));
    EXPECT_EQ(window.ReadOut("y31").toStdString(), ParameterText(s.Y[31], false));
    EXPECT_EQ(window.ReadOut("b11").toStdString(), ParameterText(s.B[11], false));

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

TEST_F(FormExploreTest, CtrlEOpensTheExplorerBesideTheForm) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    auto explorers = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<ExplorerWindow*>(w) && w->isVisible();
        return n;
    };
    EXPECT_EQ(explorers(), 0);
    QTest::keyClick(form.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(explorers(), 1);
    EXPECT_TRUE(form->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<ExplorerWindow*>(w)) w->close();  // deletes itself
    }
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
