#include "ui/explorer/explorer_export.h"

#include <cstdio>
#include <stdexcept>

#include "app/commands.h"
#include "app/workspace.h"
#include "cli/analysis_cli.h"
#include "cli/commands_cli.h"
#include "cli/star_csv.h"
#include "draw/vector_render.h"
#include "cli/star_output.h"
#include "draw/draw_star.h"
#include "draw/png_writer.h"
#include "draw/replacing_file.h"

namespace tavrim::ui {

namespace {

void WriteText(const std::string& path, const std::string& text) {
    if (const std::string reason = WriteWholeFile(path, text); !reason.empty()) {
        throw std::runtime_error("cannot write \"" + path + "\": " + reason);
    }
}

}  // namespace

void ExportStar(const StarExport& request) {
    // The steps of `tavrim-cli star --degrees D [--polish] --scale N` with
    // --svg, --png, --csv and --json, in its order.
    Workspace ws(request.scale);
    ws.memo.sink = [](const std::string&) {};
    StarAtDegrees(ws, request.degrees);
    cli::StarOptions options;
    options.degrees = request.degrees;
    options.polish = request.polish;
    options.scale = request.scale;
    options.svg = request.svg;
    cli::StarExtras(ws.star, options);
    if (request.polish) {
        ws.ClearCanvas();
        DrawStar(ws.star, ws.canvas);
    }
    if (!request.png.empty()) WritePng(ws.canvas, request.png);
    // The PDF in the command line's default style (--pdf without other options).
    if (!request.pdf.empty()) WriteStarPdf(ws.star, request.scale, PrintStyle{}, request.pdf);
    if (!request.csv.empty()) cli::WriteStarExportCsv(ws.star, request.csv, request.degrees, request.polish);
    if (!request.json.empty()) {
        WriteText(request.json, cli::StarExportJsonOfState(ws.star, request.degrees, request.polish));
    }
}

}  // namespace tavrim::ui
