#include "ui/form/dialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>

namespace tavrim::ui {

namespace {

void NameButton(QMessageBox& box, QMessageBox::StandardButton which, const QString& text) {
    if (QAbstractButton* button = box.button(which)) button->setText(text);
}

}  // namespace

bool MessageBoxDialogs::Confirm(const QString& text, ConfirmButtons buttons) {
    //: Caption of the confirmation box (question icon).
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("Dialogs", "Confirm"), text,
                    QMessageBox::NoButton, parent_);
    box.addButton(QMessageBox::Yes);
    if (buttons == ConfirmButtons::YesNo) box.addButton(QMessageBox::No);
    NameButton(box, QMessageBox::Yes, QCoreApplication::translate("Dialogs", "&Yes"));
    NameButton(box, QMessageBox::No, QCoreApplication::translate("Dialogs", "&No"));
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box without a button counts as the last button (No, or the only Yes).
    box.setEscapeButton(buttons == ConfirmButtons::YesNo ? QMessageBox::No : QMessageBox::Yes);
    open_ = &box;
    if (buttons == ConfirmButtons::YesNo) {
        // The sweep's question, asked while the command waits in its own
        // thread: the window stays live (its buttons are off meanwhile) so
        // that closing it answers No. Leaving the loop otherwise (the program
        // quitting) is No as well.
        QEventLoop answered;
        QObject::connect(&box, &QMessageBox::finished, &answered, &QEventLoop::quit);
        box.setWindowModality(Qt::NonModal);
        box.show();
        answered.exec();
    } else {
        box.exec();
    }
    open_ = nullptr;
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

void MessageBoxDialogs::Error(const QString& text, const QString& detail) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Tavrim"), text, QMessageBox::Ok, parent_);
    NameButton(box, QMessageBox::Ok, QCoreApplication::translate("Dialogs", "OK"));
    if (!detail.isEmpty()) box.setInformativeText(detail);
    open_ = &box;
    box.exec();
    open_ = nullptr;
}

void MessageBoxDialogs::CloseOpenBox() {
    // Ended without a button: no Yes.
    if (open_) open_->done(QMessageBox::No);
}

}  // namespace tavrim::ui
