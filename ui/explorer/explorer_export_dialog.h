// The explorer's export box: where to write, at which scale, which formats.
#pragma once

#include <QString>

#include "ui/explorer/explorer_export.h"

class QWidget;

namespace tavrim::ui {

// Fills the paths, scale and polish-independent choices of `request` from the
// user's answers; the files are the chosen stem with .png, .svg, .json,
// .csv and .pdf. False when the user cancels. `stem` is the suggestion and
// comes back as the stem chosen.
bool AskExport(QWidget* parent, QString& stem, StarExport& request);

}  // namespace tavrim::ui
