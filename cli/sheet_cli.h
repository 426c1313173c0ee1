// tavrim-cli sheet: the family on paper as a PDF handout.
#pragma once

#include <string>

#include "cli/print_cli.h"

namespace CLI {
class App;
}

namespace tavrim::cli {

struct SheetOptions {
    std::string from, to, step, count;  // as typed
    std::string pdf;
    std::string columns = "3", rows = "4";
    bool starPerPage = false;
    bool polish = false;
    PrintOptions print;  // style and paper
};

CLI::App* AddSheetCommand(CLI::App& app, SheetOptions& options);

// Exit status 0; 1 for a Star that could not be computed; 2 for a wrong
// command line; 3 for a file that could not be written.
int RunSheet(SheetOptions& options);

}  // namespace tavrim::cli
