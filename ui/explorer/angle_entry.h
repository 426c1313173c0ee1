// The explorer's angle entry: a spin box that reads the text typed as the
// command line reads --degrees (ParseDegreesText, the same in every locale)
// and refuses a text that is no angle it can take, saying why, instead of
// clamping it silently to another angle. Its arrows and the program may
// still set any value in its range.
#pragma once

#include <QDoubleSpinBox>
#include <QString>

namespace tavrim::ui {

class AngleEntry : public QDoubleSpinBox {
    Q_OBJECT
public:
    // Decimal places an angle may have: every such angle below 90 degrees
    // is its own text again after the spin box's double.
    static constexpr int kDecimals = 12;

    explicit AngleEntry(QWidget* parent = nullptr);

    // Why `text` is no angle the box takes, in the window's language; empty
    // when it is one.
    static QString Problem(const QString& text);

    QValidator::State validate(QString& text, int& pos) const override;
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;
    // Called when a text that is no angle is to be taken (Enter, leaving the
    // box): the box goes back to its angle, and Refused says why.
    void fixup(QString& input) const override;

protected:
    // A step up that would pass the last angle below 90 degrees is not
    // taken, rather than ending on that angle.
    StepEnabled stepEnabled() const override;

signals:
    void Refused(const QString& message);
};

}  // namespace tavrim::ui
