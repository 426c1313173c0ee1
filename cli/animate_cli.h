// tavrim-cli animate: the Star over a range of angles as a WebM, MP4,
// animated WebP or GIF.
#pragma once

#include <string>

#include "cli/print_cli.h"

namespace CLI {
class App;
}

namespace tavrim::cli {

struct AnimateOptions {
    std::string from, to, step, frames;  // as typed
    std::string webm, mp4, webp, gif;    // empty: not written
    std::string fps = "25";
    std::string size = "400";
    bool polish = false;
    PrintOptions print;  // the style of the frames
};

CLI::App* AddAnimateCommand(CLI::App& app, AnimateOptions& options);

// Exit status 0; 1 for a Star that could not be computed; 2 for a wrong
// command line; 3 for a file that could not be written; 128 + signal when
// stopped (the animation made of the frames so far is written).
int RunAnimate(AnimateOptions& options);

}  // namespace tavrim::cli
