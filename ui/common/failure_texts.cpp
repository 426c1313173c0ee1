/*
 * Puts faults, a search that hit its limit and file errors into words through one translation
 * context, CommandErrors. Fault and search texts are translated where they are written, while file
 * reasons are first matched against a table of English texts. A text without a match passes
 * through unchanged, so an unfamiliar error still reaches the user.
 */
#include "ui/common/failure_texts.h"

#include <QCoreApplication>

#include "output/log.h"

namespace tavrim::ui {

namespace {

// The macro just marks each text for the translation tools and leaves it in English, so it can be
// compared with the system's message. The context must stay the one FileReasonText looks up, or
// the translation is not found.
const char* const kFileReasons[] = {
    QT_TRANSLATE_NOOP("CommandErrors", "No such file or directory"),
    QT_TRANSLATE_NOOP("CommandErrors", "Permission denied"),
    QT_TRANSLATE_NOOP("CommandErrors", "File too large"),
    QT_TRANSLATE_NOOP("CommandErrors", "No space left on device"),
    QT_TRANSLATE_NOOP("CommandErrors", "Read-only file system"),
    QT_TRANSLATE_NOOP("CommandErrors", "Is a directory"),
    QT_TRANSLATE_NOOP("CommandErrors", "Disk quota exceeded"),
};

QString Number(Real value, int digits) { return QString::fromStdString(FmtG(value, digits)); }

}  // namespace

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
    // Reached just for a value outside the three kinds; its text is not translated.
    return QString::fromLatin1(FpFaultMessage(kind));
}

// Each arg call fills the lowest-numbered marker left, so the order of the calls must follow the
// numbering.
QString SearchLimitText(const SearchLimit& e) {
    //: %1 is the search level (1 to 4), %2 the number of trials, %3 to %5 the last trial and residuals.
    return QCoreApplication::translate("CommandErrors",
                                       "Search did not converge: level %1 made %2 trials without meeting its "
                                       "tolerance (s=%3, f1=%4, f2=%5)")
        .arg(e.level)
        .arg(kTrialCap)
        .arg(Number(e.s, 18), Number(e.f1, 18), Number(e.f2, 18));
}

std::span<const char* const> FileReasons() { return kFileReasons; }

QString FileReasonText(const std::string& reason) {
    for (const char* known : kFileReasons) {
        if (reason == known) return QCoreApplication::translate("CommandErrors", known);
    }
    // A library's words before the system's reason stay as they are.
    if (const std::size_t colon = reason.rfind(": "); colon != std::string::npos) {
        // Splitting at the last ": " leaves none in the remainder, so this recurses once at most:
        // "a: b: Is a directory" keeps "a: b: " and looks up "Is a directory".
        return QString::fromStdString(reason.substr(0, colon + 2)) + FileReasonText(reason.substr(colon + 2));
    }
    return QString::fromStdString(reason);  // as the library words it
}

}  // namespace tavrim::ui
