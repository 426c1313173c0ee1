// The main window: the speed buttons on top, the memo on the left, the image
// of the Star on the right, and the three commands behind the buttons.
#pragma once

#include <QThread>
#include <QWidget>

#include <functional>
#include <memory>

#include "app/workspace.h"
#include "ui/form/command_worker.h"
#include "ui/form/dialogs.h"

class QFrame;
class QPlainTextEdit;
class QToolButton;

namespace tavrim::ui {

class ImageView;

class TTavrim : public QWidget, private WindowSide {
    Q_OBJECT
public:
    // The client area the components fill; with the frame of a classic
    // window (4-pixel borders, a 19-pixel caption) the form is 793 x 476.
    static constexpr int kClientWidth = 785;
    static constexpr int kClientHeight = 449;
    static constexpr int kPanelHeight = 25;

    // Without dialogs the form shows real message boxes.
    explicit TTavrim(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~TTavrim() override;

    QFrame* SpeedPanel;
    QToolButton* OpenBtn;
    QToolButton* SaveBtn;
    QToolButton* SavGrBt;
    QPlainTextEdit* Memo1;
    ImageView* Image1;

    // The image as the window shows it: the last copy the worker handed over.
    const Canvas& ImageCanvas() const { return shown_; }
    // The Star, memo and place of the window's commands; only while none runs.
    Workspace& CommandWorkspace() { return worker_->CommandWorkspace(); }
    // The replay's 25 frames a second; tests turn it off.
    void SetReplayPacing(bool on) { worker_->SetPacing(on); }
    bool CommandRunning() const { return busy_; }
    // Processes events until the running command has ended (at once when
    // none runs); false if `timeoutMs` passed first.
    bool WaitForCommand(int timeoutMs = 600000);

signals:
    // A command has ended and its results are shown.
    void CommandFinished();

public slots:
    void FormActivate();
    void SaveBtnClick();
    void OpenBtnClick();
    void SavGrBtClick();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateComponents();
    void CentreOnScreen();
    // Starts one command in the worker, unless one is running already; a
    // failure ends it with the error box.
    void RunCommand(const Command& command, bool paced);
    void SetButtonsEnabled(bool enabled);
    // Asks the running command to end and answers an open box No.
    void StopCommand();

    // The worker's calls, in this thread.
    void ShowImage(const Canvas& image) override;
    void AppendMemoLine(const QString& line) override;
    bool AskContinue(const QString& text) override;
    void TellFileNotCreated(const QString& text, const QString& detail) override;
    void CommandEnded(const Canvas& image, const std::optional<ErrorText>& failure) override;

    std::unique_ptr<Dialogs> dialogs_;
    Canvas shown_;
    QThread thread_;
    std::unique_ptr<CommandWorker> worker_;
    bool activatedOnce_ = false;
    bool busy_ = false;
    bool closing_ = false;
    bool destroying_ = false;
};

// The program's one form.
extern TTavrim* MainForm;

}  // namespace tavrim::ui
