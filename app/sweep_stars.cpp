#include "app/sweep_stars.h"

#include "draw/draw_star.h"

namespace tavrim {

SweepStars::SweepStars(Workspace& ws, const std::string& path)
    : ws_(ws), file_(SweepFile::OpenForReading(path)), reader_(file_, ws.star) {
    InitTables(ws.star);  // point 33, the lowest point of the circle, is not stored
    ws.star.Scale = ws.DrawingScale();
}

bool SweepStars::Next() {
    ws_.At(file_.records() + 1, 0.0L);
    if (!reader_.Next()) return false;
    // Errors name the record's own stored angle.
    ws_.At(reader_.record(), reader_.storedDegrees());
    reader_.Prepare();
    DrawStar(ws_.star, ws_.canvas);
    return true;
}

}  // namespace tavrim
