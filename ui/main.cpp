// tavrim: the window with the sweep, the replay and the coordinate report.
// It reads no settings; of the command line --version, answered before any
// window or display is needed, and --explore, which opens the explorer
// instead of the form.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "star/reals.h"
#include "ui/explorer_window.h"
#include "ui/tavrim_form.h"
#include "tavrim_version.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("tavrim %s\n", TAVRIM_VERSION);
        return 0;
    }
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
