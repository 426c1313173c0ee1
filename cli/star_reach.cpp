#include "cli/star_reach.h"

#include "cli/commands_cli.h"
#include "cli/exact_cli.h"
#include "draw/draw_star.h"

namespace tavrim::cli {

void ReachAsStarDoes(Workspace& ws, Real degrees, bool polish) {
    StarOptions star;
    star.degrees = degrees;
    star.polish = polish;
    ReachStar(ws, star);
    if (polish) {
        PolishExactly(ws.star, star);
        // The picture, and the state it leaves, of the polished Star.
        ws.ClearCanvas();
        DrawStar(ws.star, ws.canvas);
    }
}

}  // namespace tavrim::cli
