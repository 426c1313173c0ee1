// The form's three commands and how they run: one at a time, the window
// live meanwhile (the worker computes), a failure shown in the error box.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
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
    RunCommand([](Workspace& ws, FrontEnd& frontEnd) { Sweep(ws, frontEnd, kSweepFile); }, false);
}

void TTavrim::OpenBtnClick() {
    RunCommand([](Workspace& ws, FrontEnd& frontEnd) { Replay(ws, frontEnd, kSweepFile); }, true);
}

void TTavrim::SavGrBtClick() {
    RunCommand([](Workspace& ws, FrontEnd& frontEnd) { CoordinateReport(ws, frontEnd); }, false);
}

void TTavrim::SetButtonsEnabled(bool enabled) {
    OpenBtn->setEnabled(enabled);
    SaveBtn->setEnabled(enabled);
    SavGrBt->setEnabled(enabled);
}

void TTavrim::RunCommand(const Command& command, bool paced) {
    // Buttons disabled meanwhile, and the report's key, drop their clicks here.
    if (busy_ || closing_) return;
    busy_ = true;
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
}

void TTavrim::AppendMemoLine(const QString& line) { Memo1->appendPlainText(line); }

bool TTavrim::AskContinue(const QString& text) {
    if (closing_) return false;
    return dialogs_->Confirm(text, ConfirmButtons::YesNo);
}

void TTavrim::TellFileNotCreated(const QString& text, const QString& detail) {
    if (!closing_) dialogs_->Error(text, detail);
}

void TTavrim::CommandEnded(const Canvas& image, const std::optional<ErrorText>& failure) {
    // Whatever the command drew stays, finished or not.
    shown_ = image;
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

}  // namespace tavrim::ui
