// The sweep's "Continue" question as the window asks it: in English it
// names the angle reached.
#pragma once

#include <QString>

#include "star/reals.h"

namespace tavrim::ui {

// The sweep's question at the angle `degrees` the sweep has reached.
QString ContinueQuestion(Real degrees);

}  // namespace tavrim::ui
