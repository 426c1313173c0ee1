// tavrim: the window with the sweep, the replay and the coordinate report.
// It reads no command line and no settings.
#include <QApplication>

#include "star/reals.h"
#include "ui/tavrim_form.h"

int main(int argc, char** argv) {
    tavrim::CheckFpuControlWord();
    QApplication application(argc, argv);

    tavrim::ui::TTavrim form;
    tavrim::ui::MainForm = &form;
    form.show();
    const int status = QApplication::exec();
    tavrim::ui::MainForm = nullptr;
    return status;
}
