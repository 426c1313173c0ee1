// The explorer: the whole family of Stars under the user's hand. An angle
// control (slider, spin box, sweep steps, play and pause), the Star at that
// angle as an exact vector picture, its read-outs, a plot of the four free
// parameters over the family, and the export of the Star shown.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

#include "ui/explorer/angle_entry.h"
#include "ui/explorer/explorer_worker.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;

namespace tavrim::ui {

class FamilyPlot;
class StarView;

class ExplorerWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ExplorerWindow(QWidget* parent = nullptr);
    ~ExplorerWindow() override;

    // Goes to `degrees` as if typed into the spin box.
    void GoTo(double degrees);
    // The D asked for last, exactly as the command line would read it.
    Real RequestedDegrees() const { return requested_; }

    QDoubleSpinBox* AngleBox() const { return angleBox_; }
    StarView* View() const { return view_; }
    FamilyPlot* Plot() const { return plot_; }
    // The read-out of field `name` ("D", "R", "b3", "b10", "y2", "y31", "b11", "closure").
    QString ReadOut(const QString& name) const;
    std::shared_ptr<const ExplorerStar> ShownStar() const { return shown_; }
    // The Star on screen is the one the angle box, the slider and the plot
    // ask for; else the picture is marked as not (yet) theirs.
    bool ShowsRequestedStar() const;
    // How long a Star may take before the picture is greyed (0: at once).
    void SetStaleDelay(int milliseconds);

    // The sweep's angles in degrees as the spin box takes them: 0, 1, then
    // 1.5 to 50 by 0.5, 50.25 to 70 by 0.25, 70.125 to 89.875 by 0.125.
    static const std::vector<double>& SweepSteps();

signals:
    // A Star is on screen (or failed): for tests and the trace.
    void StarShown();
    void StarRefused(const QString& message);
    // A text typed into the angle box that is no angle, with the reason.
    void AngleRefused(const QString& message);
    void ExportFinished(bool ok, const QString& message);

public slots:
    void StepForward();
    void StepBack();
    void SetPlaying(bool on);
    void OpenExport();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void AngleEdited(double value);
    void SliderMoved(int value);
    void RefuseAngle(const QString& message);
    void MarkStale();
    void ShowStale();
    void Ask();
    void ShowStar(ExplorerStarPtr star);
    void ShowFailure(const QString& message, double degrees);
    void FamilyGrown(const QVector<FamilyPoint>& points, bool complete);
    void PlayTick();
    void Trace(const QString& line) const;

    QThread thread_;
    ExplorerWorker* worker_ = nullptr;

    QSlider* slider_ = nullptr;
    AngleEntry* angleBox_ = nullptr;
    QToolButton* backButton_ = nullptr;
    QToolButton* forwardButton_ = nullptr;
    QToolButton* playButton_ = nullptr;
    QSpinBox* speedBox_ = nullptr;
    QCheckBox* pointLabels_ = nullptr;
    QCheckBox* lineLabels_ = nullptr;
    QCheckBox* fill_ = nullptr;
    QCheckBox* polish_ = nullptr;
    QCheckBox* raster_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    StarView* view_ = nullptr;
    FamilyPlot* plot_ = nullptr;
    QLabel* progress_ = nullptr;
    QWidget* readBox_ = nullptr;
    std::vector<std::pair<QString, QLabel*>> readOuts_;

    QTimer playTimer_;
    QTimer staleTimer_;
    int staleDelay_ = 150;
    Real requested_ = 30.0L;
    QString requestedText_;
    bool syncing_ = false;
    bool answered_ = false;  // the latest angle asked for has its Star or its failure
    std::shared_ptr<const ExplorerStar> shown_;
    QString tracePath_;
    QString lastExportDir_;
};

// The text of `value` as the spin box shows it, without trailing zeros, and
// the Real the command line reads from that text.
QString DegreesText(double value, int decimals);
Real DegreesOfText(const QString& text);

}  // namespace tavrim::ui
