#include "ui/explorer/angle_entry.h"

#include <QCoreApplication>
#include <QLocale>

#include "app/star_angle.h"

namespace tavrim::ui {

namespace {

// Digits with at most one full stop and a sign in front: a number the
// command line would read, so that only its size can be wrong.
bool LooksLikeNumber(const QString& t) {
    bool digit = false, stop = false;
    for (qsizetype k = 0; k < t.size(); ++k) {
        const QChar c = t.at(k);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
        } else if (c == QLatin1Char('.') && !stop) {
            stop = true;
        } else if (!(k == 0 && c == QLatin1Char('-'))) {
            return false;
        }
    }
    return digit;
}

}  // namespace

AngleEntry::AngleEntry(QWidget* parent) : QDoubleSpinBox(parent) {
    setLocale(QLocale::c());
    setDecimals(kDecimals);
    setKeyboardTracking(false);
}

QString AngleEntry::Problem(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QCoreApplication::translate("Explorer", "No angle given.");
    const ParsedAngle parsed = ParseDegreesText(t.toStdString());
    if (parsed.ok) {
        const qsizetype stop = t.indexOf(QLatin1Char('.'));
        if (stop >= 0 && t.size() - stop - 1 > kDecimals) {
            return QCoreApplication::translate("Explorer", "%1: at most %2 decimal places.").arg(t).arg(kDecimals);
        }
        return QString();
    }
    if (LooksLikeNumber(t)) {
        return QCoreApplication::translate("Explorer", "%1 degrees is out of range: the angle must be at least 0 and below 90 degrees.")
            .arg(t);
    }
    return QCoreApplication::translate("Explorer", "\"%1\" is not a number of degrees: digits with a full stop, as 30.5.")
        .arg(t);
}

QValidator::State AngleEntry::validate(QString& text, int&) const {
    // Anything may be typed; a text that is no angle is refused when it is
    // to be taken, with the reason, and never turned into another angle.
    return Problem(text).isEmpty() ? QValidator::Acceptable : QValidator::Intermediate;
}

double AngleEntry::valueFromText(const QString& text) const {
    return static_cast<double>(ParseDegreesText(text.trimmed().toStdString()).angle.value);
}

QString AngleEntry::textFromValue(double value) const {
    QString text = QLocale::c().toString(value, 'f', decimals());
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    return text;
}

void AngleEntry::fixup(QString& input) const {
    const QString problem = Problem(input);
    // fixup is const in the toolkit's interface; the refusal is the box's own news.
    if (!problem.isEmpty()) emit const_cast<AngleEntry*>(this)->Refused(problem);
}

QAbstractSpinBox::StepEnabled AngleEntry::stepEnabled() const {
    StepEnabled enabled = QDoubleSpinBox::stepEnabled();
    if (value() + singleStep() > maximum()) enabled &= ~StepUpEnabled;
    return enabled;
}

}  // namespace tavrim::ui
