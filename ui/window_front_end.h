// The window's answers to the commands: the "Continue" question in the
// confirmation box (naming the angle reached, in English), the image
// repainted at once (paced in the replay), and paint events processed
// meanwhile so the window stays drawn.
#pragma once

#include <QString>

#include <functional>

#include "app/front_end.h"
#include "app/workspace.h"

class QWidget;

namespace tavrim::ui {

class Dialogs;
class FramePacer;

// The sweep's question at the angle `degrees` the sweep has reached.
QString ContinueQuestion(Real degrees);

class WindowFrontEnd : public FrontEnd {
public:
    // `place` is the running command's; `pacer` is given for the replay
    // only; `stop` tells whether the window is closing.
    WindowFrontEnd(Dialogs& dialogs, QWidget& image, const CommandPlace& place, FramePacer* pacer,
                   std::function<bool()> stop)
        : dialogs_(dialogs), image_(image), place_(place), pacer_(pacer), stop_(std::move(stop)) {}

    bool AskContinue() override;
    void RepaintImage() override;
    bool ContinueWithoutFile(const SweepFileError& error) override;
    bool StopRequested() override { return stop_ && stop_(); }

private:
    Dialogs& dialogs_;
    QWidget& image_;
    const CommandPlace& place_;
    FramePacer* pacer_;
    std::function<bool()> stop_;
};

}  // namespace tavrim::ui
