// The form's start box and its three commands, with the boxes answered by
// the test: the sweep, the replay, the report, and failures that end a
// command while the program goes on.
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <optional>
#include <string>

#include "draw/draw_star.h"
#include "app/commands.h"
#include "output/log.h"
#include "form_fixture.h"
#include "ui/form/command_errors.h"

namespace tavrim::ui::testing {
namespace {

using FormCommandsTest = FormTest;

// The form is activated, loses the activation to a second window and gets it back. Without the
// second window it would simply stay active, and no second activation would be tested.
TEST_F(FormCommandsTest, StartBoxIsShownAtTheFirstActivationOnly) {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The question may be recorded a moment after the window turns active, so the macro keeps
    // handling events until the count is 1 or its time runs out.
    QTRY_COMPARE(dialogs->questions.size(), std::size_t{1});
    EXPECT_EQ(dialogs->questions[0].text, QString::fromUtf8("Для анимации нажать кнопку чтения"));
    EXPECT_EQ(dialogs->questions[0].buttons, ConfirmButtons::Yes);

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Events queued by the second activation are handled before the count is read; otherwise a
    // second box could come too late to be noticed.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->questions.size(), 1u);
}

// The fake says Yes to the start box and No to the sweep's question, and tries to start other
// commands from inside that question. The text is matched exactly as "Continue", the Russian
// wording, so the test depends on that language.
TEST_F(FormCommandsTest, SweepEndsAtTheFirstNoAndAdmitsNoSecondCommand) {
    form->show();
    bool busyAtQuestion = false;
    // The lambda writes to a local of this test, so the command has to end before the body does;
    // the wait below sees to it.
    dialogs->answer = [&](const QString& text) {
        if (text != "Continue") return true;
        busyAtQuestion = form->CommandRunning() && !form->OpenBtn->isEnabled() && !form->SaveBtn->isEnabled();
        // None of these may start a command while the sweep runs.
        form->OpenBtn->click();
        // Qt ignores click() on a disabled button, but a direct call gets past that, so the
        // handler itself has to refuse.
        form->SavGrBtClick();
        QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
        return false;
    };
    form->SaveBtn->click();
    ASSERT_TRUE(form->WaitForCommand());

    EXPECT_TRUE(busyAtQuestion);
    // The 82-degree Star is record 276 and is stored before the question is asked: 276 * 1300 =
    // 358800 bytes.
    EXPECT_EQ(QFileInfo(SweepFilePath()).size(), 276 * kRecordSize);
    ASSERT_EQ(MemoLinesStartingWith("Continue"), 0);
    // Counted by text, because showing the form can put the start box's question in the same list.
    std::size_t continues = 0;
    for (const auto& q : dialogs->questions) {
        if (q.text == "Continue") {
            ++continues;
            EXPECT_EQ(q.buttons, ConfirmButtons::YesNo);
        }
    }
    EXPECT_EQ(continues, 1u);
    EXPECT_EQ(MemoLinesStartingWith("b3="), 2);
    // A report writes a line beginning with "A=", so a count of 0 shows that neither the direct
    // call nor Ctrl+R started one.
    EXPECT_EQ(MemoLinesStartingWith("A="), 0);
    EXPECT_TRUE(dialogs->errors.empty());
    EXPECT_TRUE(ImageHas(clRed) && ImageHas(clBlue)) << "the 82-degree Star stays on the image";
    EXPECT_FALSE(form->CommandRunning());
    EXPECT_TRUE(form->OpenBtn->isEnabled());
}

TEST_F(FormCommandsTest, FullSweepThenReplayEndsWithThe89875DegreeStar) {
    form->show();
    form->SaveBtn->click();
    ASSERT_TRUE(form->WaitForCommand());
    EXPECT_EQ(QFileInfo(SweepFilePath()).size(), 339 * kRecordSize);
    std::size_t continues = 0;
    for (const auto& q : dialogs->questions) continues += q.text == "Continue" ? 1 : 0;
    // From 82 to 90 degrees in steps of 0.125 there are 8 / 0.125 = 64 steps, hence 65 questions.
    // The last follows the step to 90, which stores no record, so the file ends at 89.875 degrees:
    // 276 + 63 = 339 records.
    EXPECT_EQ(continues, 65u);

    form->OpenBtn->click();
    ASSERT_TRUE(form->WaitForCommand());
    EXPECT_TRUE(dialogs->errors.empty());
    // The replay leaves the last record in the workspace. Its R is 1 / sin(89.875 degrees), about
    // 1.00000238.
    const long double f = 89.875L * 3.14159265358979323846264338327950288L / 180.0L;
    EXPECT_NEAR(static_cast<double>(form->CommandWorkspace().star.R), static_cast<double>(1.0L / std::sin(f)), 1e-12);
    EXPECT_EQ(form->CommandWorkspace().star.Planar, 0);
    EXPECT_TRUE(ImageHas(clBlue)) << "the Star at 89.875 degrees is all blue cells";
    EXPECT_EQ(MemoLinesStartingWith("b3="), 2) << "the replay writes nothing to the memo";
}

TEST_F(FormCommandsTest, ReportByCtrlRAppends47Lines) {
    form->show();
    // A window shortcut fires in Qt only while its window is active, so the activation comes
    // before the key.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(form->WaitForCommand());
    const QStringList lines = MemoLines();
    ASSERT_EQ(lines.size(), 47);
    EXPECT_TRUE(lines[0].startsWith("b3=")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("A=")) << lines[1].toStdString();
    EXPECT_FALSE(form->SavGrBt->isVisible());
}

TEST_F(FormCommandsTest, ReplayFailuresShowTheErrorBoxAfterTheWholeRecordsAndTheProgramGoesOn) {
    // Made in the fixture's directory under a name other than tav.bin, so the "missing" case still
    // finds no sweep file.
    const QByteArray three = SweepBytes(3);
    ASSERT_EQ(three.size(), 3 * kRecordSize);
    // Record 2 starts at byte 1300, with R in its first ten bytes. Ten bytes replace ten, so all
    // that follows keeps its place.
    QByteArray badValue = three;
    badValue.replace(kRecordSize, 10, QByteArray(10, '\xFF'));  // R of record 2
    QByteArray zeroSphere = three;
    zeroSphere.replace(kRecordSize, 10, QByteArray(10, '\0'));  // a sphere of radius 0

    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // none: no file
        const char* fileProblem;         // the file layer's words, in the box's detail
        // The truncated file has 3900 - 500 = 3400 bytes: two whole records, which are drawn, and
        // 800 bytes of the third.
        bool drawn;                      // whole records came before the failure
    };
    // The fault's own words and place are the texts test's.
    const Case cases[] = {
        {"missing", std::nullopt, "tav.bin: cannot open for reading", false},
        {"truncated", three.left(3 * kRecordSize - 500), "the file ends inside record 3", true},
        {"bad value", badValue, "record 2: R", true},
        {"fault", zeroSphere, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new form, memo, image and dialogs, but the temporary directory belongs
        // to the fixture object and stays. A file written by one case is still there in the next,
        // so "missing" has to come first.
        TearDown();
        SetUp();
        if (c.file) WriteFile(SweepFilePath(), *c.file);
        form->OpenBtn->click();
        ASSERT_TRUE(form->WaitForCommand());
        ASSERT_EQ(dialogs->errors.size(), 1u);
        EXPECT_FALSE(dialogs->errors[0].text.isEmpty());
        EXPECT_FALSE(dialogs->errors[0].detail.isEmpty());
        EXPECT_TRUE(dialogs->errors[0].detail.contains(TranslatedMessage(c.fileProblem)))
            << dialogs->errors[0].detail.toStdString();
        EXPECT_EQ(ImageHas(clRed), c.drawn);

        // The program goes on: the next command runs.
        form->SavGrBt->click();
        ASSERT_TRUE(form->WaitForCommand());
        EXPECT_EQ(MemoLines().size(), 47);
        EXPECT_EQ(dialogs->errors.size(), 1u);
    }
}

TEST_F(FormCommandsTest, SweepFileThatCannotBeCreatedIsReportedAndTheSweepStillRuns) {
    // A directory that already has the file's name makes creating the file fail.
    ASSERT_TRUE(QDir().mkdir(SweepFilePath()));
    dialogs->answer = [](const QString& text) { return text != "Continue"; };
    form->SaveBtn->click();
    ASSERT_TRUE(form->WaitForCommand());
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_TRUE(dialogs->errors[0].detail.contains(TranslatedMessage("cannot create"))) << dialogs->errors[0].detail.toStdString();
    // The form is not shown in this test, so no start box adds to the count.
    EXPECT_EQ(dialogs->questions.size(), 1u) << "computed up to the first question at 82 degrees";
    EXPECT_EQ(MemoLinesStartingWith("b3="), 2);
    EXPECT_TRUE(ImageHas(clRed) && ImageHas(clBlue));
}

TEST_F(FormCommandsTest, FailedWriteEndsTheSweepWithTheErrorBox) {
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // Opening /dev/full succeeds and writing to it fails with "no space", which gets the sweep
    // past the creation of the file and into a failed write.
    ASSERT_TRUE(QFile::link("/dev/full", SweepFilePath()));
    form->SaveBtn->click();
    ASSERT_TRUE(form->WaitForCommand());
    ASSERT_EQ(dialogs->errors.size(), 1u);
    // The error has to name record 1, so the failure must surface while that record is written and
    // not at a later flush of buffered data.
    EXPECT_TRUE(dialogs->errors[0].detail.contains(TranslatedMessage("cannot write record 1")))
        << dialogs->errors[0].detail.toStdString();
    EXPECT_EQ(MemoLinesStartingWith("b3="), 1);
    EXPECT_TRUE(dialogs->questions.empty());
    EXPECT_TRUE(form->SaveBtn->isEnabled());
}

}  // namespace
}  // namespace tavrim::ui::testing
