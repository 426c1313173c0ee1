// The main window: the speed buttons on top, the memo on the left, the image
// of the Star on the right, and the three commands behind the buttons.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>

#include "app/workspace.h"
#include "ui/dialogs.h"
#include "ui/frame_pacer.h"

class QFrame;
class QPlainTextEdit;
class QToolButton;

namespace tavrim {
class FrontEnd;
}

namespace tavrim::ui {

class ImageView;

class TTavrim : public QWidget {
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

    const Canvas& ImageCanvas() const { return workspace_.canvas; }
    // The Star, memo and place of the window's commands.
    Workspace& CommandWorkspace() { return workspace_; }
    // The replay's 25 frames a second; tests turn it off.
    void SetReplayPacing(bool on) { pacer_.SetEnabled(on); }
    bool CommandRunning() const { return busy_; }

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
    // Runs one command to its end, unless one is running already; a failure
    // ends it with the error box.
    void RunCommand(const std::function<void(Workspace&, FrontEnd&)>& command, bool paced);
    void SetButtonsEnabled(bool enabled);

    std::unique_ptr<Dialogs> dialogs_;
    Workspace workspace_;
    FramePacer pacer_;
    bool activatedOnce_ = false;
    bool busy_ = false;
    bool closing_ = false;
};

// The program's one form.
extern TTavrim* MainForm;

}  // namespace tavrim::ui
