// Closing the window while a command runs in the worker: the command ends
// after the Star it is on, the sweep file holds whole records, an open
// question is answered No, and destroying the window never waits forever.
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "form_fixture.h"

namespace tavrim::ui::testing {
namespace {

using FormCloseTest = FormTest;

qint64 SweepFileSize(const QString& path) { return QFileInfo(path).size(); }

// Closes the form once its memo has `lines` lines, from the event loop.
void CloseAfterMemoLines(TTavrim& form, int lines) {
    auto* timer = new QTimer(&form);
    QObject::connect(timer, &QTimer::timeout, &form, [&form, timer, lines] {
        if (form.Memo1->blockCount() >= lines) {
            timer->stop();
            form.close();
        }
    });
    timer->start(1);
}

TEST_F(FormCloseTest, DuringTheSweepTheFileHoldsWholeRecords) {
    form->show();
    form->SaveBtn->click();
    CloseAfterMemoLines(*form, 3);
    QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 60000);
    ASSERT_TRUE(form->WaitForCommand());
    EXPECT_FALSE(form->CommandRunning());
    const qint64 size = SweepFileSize(SweepFilePath());
    EXPECT_GT(size, 0);
    EXPECT_LT(size, 276 * kRecordSize) << "ended long before the first question";
    EXPECT_EQ(size % kRecordSize, 0) << size;
    EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(FormCloseTest, DuringThePacedReplay) {
    WriteFile(SweepFilePath(), SweepBytes(60));
    form->SetReplayPacing(true);
    form->show();
    form->OpenBtn->click();
    // 60 frames at 25 a second would take 2.4 s.
    QTest::qWait(200);
    ASSERT_TRUE(form->CommandRunning());
    form->close();
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(form->WaitForCommand());
    EXPECT_FALSE(form->CommandRunning());
    EXPECT_TRUE(dialogs->errors.empty());
    EXPECT_EQ(SweepFileSize(SweepFilePath()), 60 * kRecordSize) << "the replay only reads";
}

TEST_F(FormCloseTest, WithTheContinueBoxOpenItIsAnsweredNo) {
    // The real boxes: the close must end the open question.
    form.reset();
    form = std::make_unique<TTavrim>();
    form->show();
    int boxes = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        }
        if (!box) return;
        if (box->buttons().size() == 1) {
            box->buttons().front()->click();  // the start box
            return;
        }
        ++boxes;
        poll.stop();
        form->close();
    });
    poll.start(5);
    form->SaveBtn->click();
    QTRY_VERIFY_WITH_TIMEOUT(!form->isVisible(), 60000);
    ASSERT_TRUE(form->WaitForCommand());
    EXPECT_EQ(boxes, 1);
    EXPECT_FALSE(form->CommandRunning());
    for (QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(qobject_cast<QMessageBox*>(w) && w->isVisible()) << "the box is gone";
    }
    EXPECT_EQ(SweepFileSize(SweepFilePath()), 276 * kRecordSize) << "no Star after the first question";
}

TEST_F(FormCloseTest, DestroyingTheWindowEndsTheCommand) {
    struct Case {
        const char* name;
        bool sweep;
    };
    for (const Case c : {Case{"sweep", true}, Case{"replay", false}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        if (!c.sweep) WriteFile(SweepFilePath(), SweepBytes(30));
        form->SetReplayPacing(true);
        form->show();
        (c.sweep ? form->SaveBtn : form->OpenBtn)->click();
        QTest::qWait(100);
        EXPECT_TRUE(form->CommandRunning());
        form.reset();  // returns: the worker noticed and ended
        EXPECT_EQ(SweepFileSize(SweepFilePath()) % kRecordSize, 0);
    }
}

}  // namespace
}  // namespace tavrim::ui::testing
