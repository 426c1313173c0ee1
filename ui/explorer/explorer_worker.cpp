#include "ui/explorer/explorer_worker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>

#include <stdexcept>

#include "output/file_write_error.h"
#include "output/log.h"
#include "app/exact_polish.h"
#include "star/search.h"
#include "ui/common/failure_texts.h"

namespace tavrim::ui {

namespace {

QString AtDegrees(Real degrees, const QString& what) {
    return QCoreApplication::translate("Explorer", "At %1 degrees: %2")
        .arg(static_cast<double>(degrees), 0, 'g', 10)
        .arg(what);
}

QString FailureText(const std::exception& e) {
    if (const auto* fault = dynamic_cast<const FpFault*>(&e)) return FaultText(fault->kind());
    if (const auto* limit = dynamic_cast<const SearchLimit*>(&e)) return SearchLimitText(*limit);
    return QString::fromUtf8(e.what());
}

}  // namespace

QString ExportFailureText(const std::string& english) {
    // The writers say `cannot write KIND "PATH": REASON` or `PATH: cannot
    // write: REASON`; the path stays as it is, the rest is put in the
    // window's words.
    std::string path, reason;
    const std::string lead = "cannot write ";
    if (english.rfind(lead, 0) == 0) {
        const std::size_t open = english.find('"', lead.size());
        const std::size_t close = english.rfind("\": ");
        if (open != std::string::npos && close != std::string::npos && close > open) {
            path = english.substr(open + 1, close - open - 1);
            reason = english.substr(close + 3);
        }
    } else if (const std::size_t at = english.rfind(": cannot write: "); at != std::string::npos) {
        path = english.substr(0, at);
        reason = english.substr(at + 16);
    }
    if (path.empty()) return FileReasonText(english);
    return QCoreApplication::translate("Explorer", "Cannot write \"%1\": %2")
        .arg(QString::fromStdString(path), FileReasonText(reason));
}

ExplorerWorker::ExplorerWorker() {
    qRegisterMetaType<ExplorerStarPtr>();
    qRegisterMetaType<QVector<FamilyPoint>>();
    faultAt_ = qEnvironmentVariable("TAVRIM_EXPLORER_FAULT_AT").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void ExplorerWorker::Request(const StarAngle& angle, bool polish) {
    QMutexLocker lock(&mutex_);
    pendingStar_ = StarRequest{angle, polish};
    Schedule();
}

void ExplorerWorker::Export(const StarExport& request) {
    QMutexLocker lock(&mutex_);
    pendingExport_ = request;
    Schedule();
}

void ExplorerWorker::WalkFamily() {
    QMutexLocker lock(&mutex_);
    walkAsked_ = true;
    Schedule();
}

// Called with the mutex held: one Work call queued at a time.
void ExplorerWorker::Schedule() {
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, "Work", Qt::QueuedConnection);
}

// One piece of work per call, the latest Star first, then an export, then
// one step of the family; queues itself again while anything is left, so
// that a new request is taken up within one step.
void ExplorerWorker::Work() {
    if (!fpuChecked_) {
        // This thread's own x87 control word: without 64-bit precision and
        // rounding to nearest no Star here would be the command line's.
        try {
            CheckFpuControlWord();
        } catch (const std::runtime_error& e) {
            emit StarFailed(FailureText(e), 0.0);
            return;  // and computes nothing, ever
        }
        fpuChecked_ = true;
    }
    std::optional<StarRequest> star;
    std::optional<StarExport> exportRequest;
    {
        QMutexLocker lock(&mutex_);
        scheduled_ = false;
        if (pendingStar_) {
            star = pendingStar_;
            pendingStar_.reset();
        } else if (pendingExport_) {
            exportRequest = pendingExport_;
            pendingExport_.reset();
        }
        if (walkAsked_) {
            walkAsked_ = false;
            walking_ = true;
        }
    }
    if (star) {
        try {
            if (faultAt_.contains(QString::fromStdString(star->angle.text))) throw FpFault(FpFaultKind::Invalid);
            emit StarReady(std::make_shared<const ExplorerStar>(engine_.StarAt(star->angle, star->polish)));
        } catch (const std::exception& e) {
            // Whatever threw (a fault, the search's limit, an exact failure,
            // a thread that cannot start) is shown: nothing may end the window.
            emit StarFailed(AtDegrees(star->angle.value, FailureText(e)), static_cast<double>(star->angle.value));
        }
    } else if (exportRequest) {
        try {
            ExportStar(*exportRequest);
            emit ExportDone(true, QString());
        } catch (const FileWriteError& e) {
            emit ExportDone(false, AtDegrees(exportRequest->angle.value, ExportFailureText(e.what())));
        } catch (const std::exception& e) {
            emit ExportDone(false, AtDegrees(exportRequest->angle.value, FailureText(e)));
        }
    } else if (walking_) {
        try {
            const std::vector<FamilyPoint> points = engine_.ExtendFamily();
            walking_ = !engine_.FamilyComplete();
            emit FamilyGrown(QVector<FamilyPoint>(points.begin(), points.end()), engine_.FamilyComplete());
        } catch (const std::exception& e) {
            walking_ = false;
            emit FamilyStopped(AtDegrees(engine_.PlaceDegrees(), FailureText(e)));
        }
    }
    QMutexLocker lock(&mutex_);
    if (pendingStar_ || pendingExport_ || walking_) Schedule();
}

}  // namespace tavrim::ui
