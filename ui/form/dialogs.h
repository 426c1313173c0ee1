// Every message box of the window goes through Dialogs, so that tests can
// answer the boxes without a modal loop.
#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

namespace tavrim::ui {

enum class ConfirmButtons { Yes, YesNo };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The confirmation box (question icon, caption "Confirm"); true for Yes.
    virtual bool Confirm(const QString& text, ConfirmButtons buttons) = 0;
    // The error box: `text` is the message itself, `detail` where it happened.
    virtual void Error(const QString& text, const QString& detail) = 0;
    // Closes the box that is open, if any: a question is answered No.
    virtual void CloseOpenBox() {}
};

// The real, modal boxes over `parent`.
class MessageBoxDialogs : public Dialogs {
public:
    explicit MessageBoxDialogs(QWidget* parent) : parent_(parent) {}

    bool Confirm(const QString& text, ConfirmButtons buttons) override;
    void Error(const QString& text, const QString& detail) override;
    void CloseOpenBox() override;

private:
    QWidget* parent_;
    QPointer<QMessageBox> open_;
};

}  // namespace tavrim::ui
