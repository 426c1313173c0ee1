#include "ui/form/window_front_end.h"

#include <QCoreApplication>

#include "output/log.h"

namespace tavrim::ui {

QString ContinueQuestion(Real degrees) {
    //: The sweep's question after every step from 82 degrees on; %1 is the angle reached, in degrees.
    //: The Russian is the program's plain question "Continue", without the angle.
    QString text = QCoreApplication::translate("WindowFrontEnd", "Continue? The sweep has reached %1 degrees.");
    if (text.contains(QLatin1String("%1"))) text = text.arg(QString::fromStdString(FmtG(degrees, 6)));
    return text;
}

}  // namespace tavrim::ui
