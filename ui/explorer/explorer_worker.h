// The explorer's computing thread: a QObject living in its own QThread with
// its own engine (Workspace, remembered path). Requests for a Star coalesce:
// only the latest angle asked for is computed. Between requests it walks the
// family along the sweep's path, which fills the path memory and the plot.
#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>
#include <string>

#include "ui/explorer/explorer_engine.h"
#include "ui/explorer/explorer_export.h"

namespace tavrim::ui {

using ExplorerStarPtr = std::shared_ptr<const ExplorerStar>;

// A file writer's English message (`cannot write PNG "a.png": File too
// large`) in the window's language; the path stays as it is.
QString ExportFailureText(const std::string& english);

class ExplorerWorker : public QObject {
    Q_OBJECT
public:
    ExplorerWorker();

    // From any thread: compute the Star at `degrees` when the worker is free;
    // a later request replaces one not yet begun.
    void Request(const StarAngle& angle, bool polish);
    // From any thread: write the files of `request` (after any Star asked for).
    void Export(const StarExport& request);
    // From any thread: start walking the family (once).
    void WalkFamily();

signals:
    void StarReady(tavrim::ui::ExplorerStarPtr star);
    // A fault or a search that did not converge; the message names the angle.
    void StarFailed(const QString& message, double degrees);
    void FamilyGrown(const QVector<tavrim::ui::FamilyPoint>& points, bool complete);
    void FamilyStopped(const QString& message);
    void ExportDone(bool ok, const QString& message);

private:
    void Schedule();
    Q_INVOKABLE void Work();

    ExplorerEngine engine_;
    // The angles, as typed, at which a Star fails with an invalid operation
    // instead of being computed (TAVRIM_EXPLORER_FAULT_AT, separated by
    // spaces): how the automation reaches a failure the family never has.
    QStringList faultAt_;
    bool fpuChecked_ = false;
    bool walking_ = false;

    QMutex mutex_;  // guards the requests below
    struct StarRequest {
        StarAngle angle;
        bool polish;
    };
    std::optional<StarRequest> pendingStar_;
    std::optional<StarExport> pendingExport_;
    bool walkAsked_ = false;
    bool scheduled_ = false;
};

}  // namespace tavrim::ui

Q_DECLARE_METATYPE(tavrim::ui::ExplorerStarPtr)
Q_DECLARE_METATYPE(tavrim::ui::FamilyPoint)
