#include "ui/command_errors.h"

#include <exception>

#include "draw/png_writer.h"
#include "output/log.h"
#include "output/sweep_file_error.h"
#include "star/reals.h"
#include "star/search.h"

namespace tavrim::ui {

QString CommandPlaceText(const CommandPlace& place) {
    QString text = QStringLiteral("In the %1").arg(QString::fromStdString(place.command));
    if (place.record > 0) text += QStringLiteral(", record %1").arg(place.record);
    // A record not yet read has no angle to tell.
    if (place.degrees != 0.0L) {
        text += QStringLiteral(" (%1 degrees)").arg(QString::fromStdString(FmtG(place.degrees, 6)));
    }
    return text + QLatin1Char('.');
}

QString SweepWithoutFileNote() {
    return QStringLiteral("The sweep runs without storing its Stars.");
}

std::optional<ErrorText> RunCatchingFailures(const std::function<void()>& command,
                                             const CommandPlace& place) {
    auto failure = [](const std::exception& e, QString detail) {
        return ErrorText{QString::fromStdString(e.what()), std::move(detail)};
    };
    try {
        command();
        return std::nullopt;
    } catch (const FpFault& e) {
        // The message alone, as the platform words it; the place beside it.
        return failure(e, CommandPlaceText(place));
    } catch (const SearchLimit& e) {
        return failure(e, CommandPlaceText(place));
    } catch (const SweepFileError& e) {
        // The file's own message names the record and the problem.
        return failure(e, QString());
    } catch (const PngWriteError& e) {
        return failure(e, QString());
    } catch (const std::exception& e) {
        return failure(e, CommandPlaceText(place));
    }
}

}  // namespace tavrim::ui
