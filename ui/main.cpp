// tavrim: the window with the sweep, the replay and the coordinate report.
// It reads no settings; `tavrim --explore` opens the explorer instead.
#include <QApplication>

#include <cstring>

#include "star/reals.h"
#include "ui/explorer_window.h"
#include "ui/tavrim_form.h"

int main(int argc, char** argv) {
    tavrim::CheckFpuControlWord();
    QApplication application(argc, argv);

    if (argc == 2 && std::strcmp(argv[1], "--explore") == 0) {
        tavrim::ui::ExplorerWindow explorer;
        explorer.show();
        return QApplication::exec();
    }

    tavrim::ui::TTavrim form;
    tavrim::ui::MainForm = &form;
    form.show();
    const int status = QApplication::exec();
    tavrim::ui::MainForm = nullptr;
    return status;
}
