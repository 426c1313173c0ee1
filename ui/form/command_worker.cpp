#include "ui/form/command_worker.h"

#include <QMetaObject>
#include <QThread>

#include "output/log.h"
#include "star/reals.h"
#include "ui/form/window_front_end.h"

namespace tavrim::ui {

CommandWorker::CommandWorker(QObject& window, WindowSide& side) : window_(window), side_(side) {
    workspace_.memo.separator = DecimalSeparatorFromEnvironment();
    workspace_.memo.sink = [this](const std::string& line) {
        Post([this, text = QString::fromStdString(line)] { side_.AppendMemoLine(text); });
    };
}

void CommandWorker::Run(const Command& command, bool paced) {
    paced_ = paced;
    pacer_.Restart();
    const auto failure = RunCatchingFailures(
        [&] {
            // The thread's own x87 control word, as the window's.
            CheckFpuControlWord();
            command(workspace_, *this);
        },
        workspace_.place);
    Post([this, image = workspace_.canvas, failure] { side_.CommandEnded(image, failure); });
}

void CommandWorker::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(&window_, std::move(call), Qt::QueuedConnection);
}

bool CommandWorker::Ask(const std::function<bool()>& call) {
    if (StopRequested()) return false;
    // The window keeps delivering these calls while it waits for a stopped
    // command to end, so this wait cannot outlive the window.
    bool answer = false;
    QMetaObject::invokeMethod(&window_, [&] { return call(); }, Qt::BlockingQueuedConnection, &answer);
    return answer && !StopRequested();
}

bool CommandWorker::AskContinue() {
    const QString text = ContinueQuestion(workspace_.place.degrees);
    return Ask([this, &text] { return side_.AskContinue(text); });
}

void CommandWorker::RepaintImage() {
    // A stopping command gets the rest of its frames without waiting.
    if (paced_ && !StopRequested()) pacer_.WaitForNextFrame();
    Post([this, image = workspace_.canvas] { side_.ShowImage(image); });
}

bool CommandWorker::ContinueWithoutFile(const SweepFileError& error) {
    const QString text = SweepFileNotCreatedText(error);
    const QString detail = SweepWithoutFileNote() + QLatin1Char('\n') + QString::fromStdString(error.what());
    Ask([&] {
        side_.TellFileNotCreated(text, detail);
        return true;
    });
    return true;
}

bool CommandWorker::StopRequested() {
    return stop_.load() || QThread::currentThread()->isInterruptionRequested();
}

}  // namespace tavrim::ui
