#include "ui/dialogs.h"

#include <QMessageBox>

namespace tavrim::ui {

bool MessageBoxDialogs::Confirm(const QString& text, ConfirmButtons buttons) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, parent_);
    box.addButton(QMessageBox::Yes);
    if (buttons == ConfirmButtons::YesNo) box.addButton(QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box without a button counts as the last button (No, or the only Yes).
    box.setEscapeButton(buttons == ConfirmButtons::YesNo ? QMessageBox::No : QMessageBox::Yes);
    box.exec();
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

void MessageBoxDialogs::Error(const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tavrim"), text, QMessageBox::Ok, parent_);
    if (!detail.isEmpty()) box.setInformativeText(detail);
    box.exec();
}

}  // namespace tavrim::ui
