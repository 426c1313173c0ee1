#include "ui/form/command_errors.h"

#include <QCoreApplication>

#include <exception>

#include "draw/png_writer.h"
#include "output/log.h"
#include "output/sweep_file_error.h"
#include "star/reals.h"
#include "star/search.h"
#include "ui/common/failure_texts.h"

namespace tavrim::ui {

namespace {

QString Number(Real value, int digits) { return QString::fromStdString(FmtG(value, digits)); }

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

// The phrases the files' and the system's messages are made of, in the
// window's language: the message is composed in English below the window
// (with numbers and names between the phrases), and each phrase found in it
// is put in the window's words. A phrase not listed stays as it is.
const char* const kMessagePhrases[] = {
    QT_TRANSLATE_NOOP("CommandErrors", "cannot open for reading"),
    QT_TRANSLATE_NOOP("CommandErrors", "cannot create"),
    QT_TRANSLATE_NOOP("CommandErrors", "cannot close"),
    QT_TRANSLATE_NOOP("CommandErrors", "cannot write record"),
    QT_TRANSLATE_NOOP("CommandErrors", "cannot read record"),
    QT_TRANSLATE_NOOP("CommandErrors", "the file holds no records"),
    QT_TRANSLATE_NOOP("CommandErrors", "angle is negative"),
    QT_TRANSLATE_NOOP("CommandErrors", "radians"),
    QT_TRANSLATE_NOOP("CommandErrors", "record"),
};

}  // namespace

QString TranslatedMessage(const std::string& english) {
    QString text = QString::fromStdString(english);
    auto translate = [&text](const char* phrase) {
        const QString from = QString::fromLatin1(phrase);
        const QString to = QCoreApplication::translate("CommandErrors", phrase);
        if (from == to) return;
        QString out;
        qsizetype at = 0;
        for (qsizetype hit; (hit = text.indexOf(from, at)) >= 0; at = hit + from.size()) {
            // Whole words only: "record" inside "records" is not the phrase.
            const qsizetype end = hit + from.size();
            const bool whole = (hit == 0 || !text.at(hit - 1).isLetter()) && (end == text.size() || !text.at(end).isLetter());
            out += text.mid(at, hit - at);
            out += whole ? to : from;
        }
        text = out + text.mid(at);
    };
    // Longer phrases first, so that "cannot write record" is not taken for "record".
    for (const char* phrase : kMessagePhrases) translate(phrase);
    for (const char* reason : FileReasons()) translate(reason);
    return text;
}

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
    auto what = [](const std::exception& e) { return TranslatedMessage(e.what()); };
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
