// The window's commands run here, in a thread of their own, so that the
// window stays live while a sweep computes. The worker owns the Workspace;
// the window gets copies of the image and the memo lines by queued calls,
// and answers the questions by blocking calls into its own thread.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

#include "app/front_end.h"
#include "app/workspace.h"
#include "ui/form/command_errors.h"
#include "ui/form/frame_pacer.h"

namespace tavrim::ui {

// What the worker tells the window. Every call runs in the window's thread.
class WindowSide {
public:
    virtual ~WindowSide() = default;

    virtual void ShowImage(const Canvas& image) = 0;
    virtual void AppendMemoLine(const QString& line) = 0;
    // The "Continue" question; true for Yes.
    virtual bool AskContinue(const QString& text) = 0;
    // The sweep file cannot be created; the sweep goes on without it.
    virtual void TellFileNotCreated(const QString& text, const QString& detail) = 0;
    // The command is over: its last image and the failure that ended it, if any.
    virtual void CommandEnded(const Canvas& image, const std::optional<ErrorText>& failure) = 0;
};

using Command = std::function<void(Workspace&, FrontEnd&)>;

class CommandWorker : public QObject, private FrontEnd {
    Q_OBJECT
public:
    // `window` is the QObject of `side`, living in the window's thread.
    CommandWorker(QObject& window, WindowSide& side);

    // In the worker's thread: runs one command to its end (or its failure)
    // and tells the window with CommandEnded. `paced`: at most 25 frames a second.
    void Run(const Command& command, bool paced);

    // From any thread: the running command ends after the Star it is on,
    // the sweep file holding whole records; questions are answered No.
    void RequestStop() { stop_.store(true); }
    // Before a command starts, from the window's thread.
    void ClearStop() { stop_.store(false); }
    void SetPacing(bool on) { pacer_.SetEnabled(on); }

    // Read only while no command runs.
    Workspace& CommandWorkspace() { return workspace_; }

private:
    bool AskContinue() override;
    void RepaintImage() override;
    bool ContinueWithoutFile(const SweepFileError& error) override;
    bool StopRequested() override;

    // Runs `call` in the window's thread later.
    void Post(std::function<void()> call);
    // Runs `call` in the window's thread and waits for it; false without
    // asking once a stop is requested.
    bool Ask(const std::function<bool()>& call);

    QObject& window_;
    WindowSide& side_;
    Workspace workspace_;
    FramePacer pacer_;
    bool paced_ = false;
    std::atomic<bool> stop_{false};
};

}  // namespace tavrim::ui
