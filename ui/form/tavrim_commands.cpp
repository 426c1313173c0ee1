// The form's three commands and how they run: one at a time, the window
// live meanwhile (the worker computes), a failure shown in the error box.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QToolButton>

#include "app/commands.h"
#include "ui/form/command_errors.h"
#include "ui/form/dialogs.h"
#include "ui/form/image_view.h"
#include "ui/form/tavrim_form.h"

namespace tavrim::ui {

namespace {
const char* const kSweepFile = "tav.bin";
}

void TTavrim::SaveBtnClick() {
    RunCommand("sweep", [](Workspace& ws, FrontEnd& frontEnd) { Sweep(ws, frontEnd, kSweepFile); }, false);
}

void TTavrim::OpenBtnClick() {
    RunCommand("replay", [](Workspace& ws, FrontEnd& frontEnd) { Replay(ws, frontEnd, kSweepFile); }, true);
}

void TTavrim::SavGrBtClick() {
    RunCommand("report", [](Workspace& ws, FrontEnd& frontEnd) { CoordinateReport(ws, frontEnd); }, false);
}

void TTavrim::SetButtonsEnabled(bool enabled) {
    OpenBtn->setEnabled(enabled);
    SaveBtn->setEnabled(enabled);
    SavGrBt->setEnabled(enabled);
}

void TTavrim::RunCommand(const char* name, const Command& command, bool paced) {
    // Buttons disabled meanwhile, and the report's key, drop their clicks here.
    if (busy_ || closing_) return;
    busy_ = true;
    runningCommand_ = QString::fromLatin1(name);
    framesShown_ = 0;
    Trace(QStringLiteral("{\"started\": \"%1\"}").arg(runningCommand_));
    SetButtonsEnabled(false);
    worker_->ClearStop();
    CommandWorker* worker = worker_.get();
    QMetaObject::invokeMethod(worker, [worker, command, paced] { worker->Run(command, paced); }, Qt::QueuedConnection);
}

void TTavrim::StopCommand() {
    worker_->RequestStop();
    dialogs_->CloseOpenBox();
}

bool TTavrim::WaitForCommand(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (busy_ && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return !busy_;
}

void TTavrim::ShowImage(const Canvas& image) {
    shown_ = image;
    // Every Star is shown: painted now, not merged with the next one.
    if (!closing_) Image1->repaint();
    Trace(QStringLiteral("{\"frame\": %1}").arg(++framesShown_));
}

void TTavrim::AppendMemoLine(const QString& line) { Memo1->appendPlainText(line); }

bool TTavrim::AskContinue(const QString& text) {
    if (closing_) return false;
    Trace(QStringLiteral("{\"question\": %1}").arg(framesShown_));
    return dialogs_->Confirm(text, ConfirmButtons::YesNo);
}

void TTavrim::TellFileNotCreated(const QString& text, const QString& detail) {
    if (!closing_) dialogs_->Error(text, detail);
}

void TTavrim::CommandEnded(const Canvas& image, const std::optional<ErrorText>& failure) {
    // Whatever the command drew stays, finished or not.
    shown_ = image;
    QString error;
    if (failure) {
        for (QChar c : failure->text + QLatin1Char(' ') + failure->detail) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\')) error += QLatin1Char('\\');
            error += c == QLatin1Char('\n') ? QLatin1Char(' ') : c;
        }
    }
    Trace(QStringLiteral("{\"ended\": \"%1\", \"frames\": %2, \"failed\": %3, \"error\": \"%4\"}")
              .arg(runningCommand_)
              .arg(framesShown_)
              .arg(failure ? QStringLiteral("true") : QStringLiteral("false"), error));
    if (destroying_) {
        busy_ = false;
        return;
    }
    Image1->update();
    if (failure && !closing_) dialogs_->Error(failure->text, failure->detail);
    SetButtonsEnabled(true);
    busy_ = false;
    emit CommandFinished();
}

void TTavrim::Trace(const QString& line) const {
    if (tracePath_.isEmpty()) return;
    QFile file(tracePath_);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    file.write(line.toUtf8() + '\n');
}

}  // namespace tavrim::ui
