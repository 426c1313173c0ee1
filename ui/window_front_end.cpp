#include "ui/window_front_end.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include "ui/command_errors.h"
#include "ui/dialogs.h"
#include "ui/frame_pacer.h"

namespace tavrim::ui {

bool WindowFrontEnd::AskContinue() { return dialogs_.Confirm(QStringLiteral("Continue"), ConfirmButtons::YesNo); }

void WindowFrontEnd::RepaintImage() {
    // A window about to close gets the rest of the frames without waiting.
    if (pacer_ && !StopRequested()) pacer_->WaitForNextFrame();
    image_.repaint();
    // Keep the rest of the window drawn; clicks and keys wait for the command's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool WindowFrontEnd::ContinueWithoutFile(const SweepFileError& error) {
    dialogs_.Error(QString::fromStdString(error.what()), SweepWithoutFileNote());
    return true;
}

}  // namespace tavrim::ui
