#include "ui/form/command_errors.h"

#include <QCoreApplication>

#include <exception>

#include "draw/png_writer.h"
#include "output/log.h"
#include "output/sweep_file_error.h"
#include "star/reals.h"
#include "star/search.h"

namespace tavrim::ui {

namespace {

QString Number(Real value, int digits) { return QString::fromStdString(FmtG(value, digits)); }

// The platform's own words for the three faults.
QString FaultText(FpFaultKind kind) {
    switch (kind) {
        case FpFaultKind::Invalid:
            return QCoreApplication::translate("CommandErrors", "Invalid floating point operation");
        case FpFaultKind::DivideByZero:
            return QCoreApplication::translate("CommandErrors", "Floating point division by zero");
        case FpFaultKind::Overflow:
            return QCoreApplication::translate("CommandErrors", "Floating point overflow");
    }
    return QString::fromLatin1(FpFaultMessage(kind));
}

QString SearchLimitText(const SearchLimit& e) {
    //: %1 is the search level (1 to 4), %2 the number of trials, %3 to %5 the last trial and residuals.
    return QCoreApplication::translate("CommandErrors",
                                       "Search did not converge: level %1 made %2 trials without meeting its "
                                       "tolerance (s=%3, f1=%4, f2=%5)")
        .arg(e.level)
        .arg(kTrialCap)
        .arg(Number(e.s, 18), Number(e.f1, 18), Number(e.f2, 18));
}

// The file's problem itself (with the system's reason) stays in the detail.
QString SweepFileText(const SweepFileError& e, const CommandPlace& place) {
    const QString path = QString::fromStdString(e.path);
    if (place.command == "replay") {
        //: %1 is the sweep file's name, tav.bin.
        return QCoreApplication::translate("CommandErrors", "The sweep file %1 cannot be read.").arg(path);
    }
    //: %1 is the sweep file's name, tav.bin.
    return QCoreApplication::translate("CommandErrors", "The sweep file %1 cannot be written.").arg(path);
}

QString CommandName(const std::string& command) {
    if (command == "sweep") return QCoreApplication::translate("CommandErrors", "In the sweep");
    if (command == "replay") return QCoreApplication::translate("CommandErrors", "In the replay");
    if (command == "report") return QCoreApplication::translate("CommandErrors", "In the report");
    //: %1 is the name of a command the window does not offer.
    return QCoreApplication::translate("CommandErrors", "In the %1").arg(QString::fromStdString(command));
}

}  // namespace

QString CommandPlaceText(const CommandPlace& place) {
    QString text = CommandName(place.command);
    //: Follows "In the sweep" or "In the replay"; %1 is the record's number in the sweep file.
    if (place.record > 0) text += QCoreApplication::translate("CommandErrors", ", record %1").arg(place.record);
    // A record not yet read has no angle to tell.
    if (place.degrees != 0.0L) {
        //: %1 is the sphere's angular radius in degrees.
        text += QCoreApplication::translate("CommandErrors", " (%1°)").arg(Number(place.degrees, 6));
    }
    return text + QLatin1Char('.');
}

QString SweepWithoutFileNote() {
    return QCoreApplication::translate("CommandErrors", "The sweep runs without storing its Stars.");
}

QString SweepFileNotCreatedText(const SweepFileError& error) {
    //: %1 is the sweep file's name, tav.bin.
    return QCoreApplication::translate("CommandErrors", "The sweep file %1 cannot be created.")
        .arg(QString::fromStdString(error.path));
}

std::optional<ErrorText> RunCatchingFailures(const std::function<void()>& command,
                                             const CommandPlace& place) {
    auto what = [](const std::exception& e) { return QString::fromStdString(e.what()); };
    try {
        command();
        return std::nullopt;
    } catch (const FpFault& e) {
        // The message alone, as the platform words it; the place beside it.
        return ErrorText{FaultText(e.kind()), CommandPlaceText(place)};
    } catch (const SearchLimit& e) {
        return ErrorText{SearchLimitText(e), CommandPlaceText(place)};
    } catch (const SweepFileError& e) {
        // The file's own message names the record and the problem.
        return ErrorText{SweepFileText(e, place), what(e)};
    } catch (const PngWriteError& e) {
        return ErrorText{what(e), QString()};
    } catch (const std::exception& e) {
        return ErrorText{what(e), CommandPlaceText(place)};
    }
}

}  // namespace tavrim::ui
