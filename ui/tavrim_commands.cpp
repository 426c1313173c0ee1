// The form's three commands and how they run: one at a time, the window
// painted meanwhile, a failure shown in the error box.
#include <QCoreApplication>
#include <QToolButton>

#include "app/commands.h"
#include "ui/command_errors.h"
#include "ui/dialogs.h"
#include "ui/image_view.h"
#include "ui/tavrim_form.h"
#include "ui/window_front_end.h"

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

void TTavrim::RunCommand(const std::function<void(Workspace&, FrontEnd&)>& command, bool paced) {
    if (busy_) return;
    busy_ = true;
    SetButtonsEnabled(false);
    pacer_.Restart();

    WindowFrontEnd frontEnd(*dialogs_, *Image1, workspace_.place, paced ? &pacer_ : nullptr, [this] { return closing_; });
    const auto failure = RunCatchingFailures([&] { command(workspace_, frontEnd); }, workspace_.place);
    // Whatever the command drew stays, finished or not.
    Image1->update();
    if (failure) dialogs_->Error(failure->text, failure->detail);

    // Clicks and keys held back while the command ran reach the disabled
    // buttons now and are dropped, so none of them starts another command.
    QCoreApplication::processEvents();
    SetButtonsEnabled(true);
    busy_ = false;
    if (closing_) close();
}

}  // namespace tavrim::ui
