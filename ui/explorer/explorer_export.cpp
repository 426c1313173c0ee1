#include "ui/explorer/explorer_export.h"

#include "app/workspace.h"

namespace tavrim::ui {

StarResult ExportStar(const StarExport& request) {
    // `tavrim-cli star --degrees D [--polish] --scale N` with --svg, --png,
    // --csv, --pdf (its default style) and what --json prints.
    StarRequest job;
    job.angle = request.angle;
    job.polish = request.polish;
    job.scale = request.scale;
    job.outputs.png = request.png;
    job.outputs.svg = request.svg;
    job.outputs.pdf = request.pdf;
    job.outputs.csv = request.csv;
    job.outputs.json = request.json;
    job.outputs.look.labels = request.pointLabels || request.lineLabels;
    job.outputs.look.pointLabels = request.pointLabels;
    job.outputs.look.lineLabels = request.lineLabels;
    Workspace ws(request.scale, CanvasPixels::None);  // as star: a raster only for a PNG
    ws.memo.sink = [](const std::string&) {};
    StarResult result = ComputeStarJob(ws, job);
    WriteStarOutputs(ws, result, job);
    return result;
}

}  // namespace tavrim::ui
