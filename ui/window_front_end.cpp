#include "ui/window_front_end.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QWidget>

#include "output/log.h"
#include "ui/command_errors.h"
#include "ui/dialogs.h"
#include "ui/frame_pacer.h"

namespace tavrim::ui {

QString ContinueQuestion(Real degrees) {
    //: The sweep's question after every step from 82 degrees on; %1 is the angle reached, in degrees.
    //: The Russian is the program's plain question "Continue", without the angle.
    QString text = QCoreApplication::translate("WindowFrontEnd", "Continue? The sweep has reached %1 degrees.");
    if (text.contains(QLatin1String("%1"))) text = text.arg(QString::fromStdString(FmtG(degrees, 6)));
    return text;
}

bool WindowFrontEnd::AskContinue() {
    return dialogs_.Confirm(ContinueQuestion(place_.degrees), ConfirmButtons::YesNo);
}

void WindowFrontEnd::RepaintImage() {
    // A window about to close gets the rest of the frames without waiting.
    if (pacer_ && !StopRequested()) pacer_->WaitForNextFrame();
    image_.repaint();
    // Keep the rest of the window drawn; clicks and keys wait for the command's end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool WindowFrontEnd::ContinueWithoutFile(const SweepFileError& error) {
    dialogs_.Error(SweepFileNotCreatedText(error),
                   SweepWithoutFileNote() + QLatin1Char('\n') + QString::fromStdString(error.what()));
    return true;
}

}  // namespace tavrim::ui
