// Every text the window shows, in the language the tests run in: the form's
// own Russian wording exactly, or its English translation.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "form_fixture.h"
#include "language_under_test.h"
#include "ui/form/command_errors.h"
#include "ui/form/window_front_end.h"

namespace tavrim::ui::testing {
namespace {

// Both tables below fill this struct by position, and every field has the same type. A field added
// or moved here must be added or moved in both, or texts end up under the wrong name without a
// compile error.
struct FormTexts {
    const char* openHint;
    const char* saveHint;
    const char* reportHint;
    const char* startBox;
    const char* confirmCaption;
    const char* yes;
    const char* no;
    const char* ok;
    const char* firstQuestion;  // at 82 degrees
    const char* lastQuestion;   // after the step to 90 degrees
    const char* fileNotCreated;
    const char* withoutFile;
    const char* divisionByZero;
    const char* replayPlace;  // a fault in the replay's second record, stored at 1 degree
    const char* selectAll;    // in the memo's menu, the toolkit's own words
};

// Both questions read the same in this language, so here the tests tell the first from the last
// only by position in the list.
const FormTexts kRussian{
    "Рисование Звезды согласно расчету",
    "Расчет параметров Звезды",
    "СохрГраф",
    "Для анимации нажать кнопку чтения",
    "Подтверждение",
    "&Да",
    "&Нет",
    "OK",
    "Continue",
    "Continue",
    "Файл расчета tav.bin не удается создать.",
    "Расчет идет без сохранения Звезд.",
    "Деление на ноль в операции с плавающей точкой",
    "При рисовании Звезды, запись 2 (1°).",
    "Выделить всё",
};

// The questions name the angle reached, so in this language the tests also check that the first
// comes at 82 degrees and the last at 90.
const FormTexts kEnglish{
    "Drawing of the Star according to the calculation",
    "Calculation of the Star's parameters",
    "SaveGraph",
    "For the animation, press the read button",
    "Confirm",
    "&Yes",
    "&No",
    "OK",
    "Continue? The sweep has reached 82 degrees.",
    "Continue? The sweep has reached 90 degrees.",
    "The sweep file tav.bin cannot be created.",
    "The sweep runs without storing its Stars.",
    "Floating point division by zero",
    "In the replay, record 2 (1°).",
    "Select All",
};

const FormTexts& Expected() { return LanguageUnderTest() == Language::Russian ? kRussian : kEnglish; }

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

using FormTextsTest = FormTest;

TEST_F(FormTextsTest, HintsMenuAndTheStartBox) {
    EXPECT_EQ(form->OpenBtn->toolTip(), Text(Expected().openHint));
    EXPECT_EQ(form->SaveBtn->toolTip(), Text(Expected().saveHint));
    EXPECT_EQ(form->SavGrBt->toolTip(), Text(Expected().reportHint));
    EXPECT_EQ(form->windowTitle(), "Tavrim");

    QStringList menu;
    // Qt hands the new menu over to the caller, so the test has to delete it.
    const std::unique_ptr<QMenu> memoMenu(form->Memo1->createStandardContextMenu());
    // An action's text can carry its shortcut after a tab, as in "Select All" followed by Ctrl+A;
    // only the part before the tab is compared.
    for (const QAction* action : memoMenu->actions()) menu << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(menu.contains(Text(Expected().selectAll))) << menu.join(QLatin1Char('|')).toStdString();

    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTRY_COMPARE(dialogs->questions.size(), std::size_t{1});
    EXPECT_EQ(dialogs->questions[0].text, Text(Expected().startBox));
}

// What a real message box shows, read while it is open; then it is closed
// by `answer` (Yes or No) or its only button.
struct BoxSeen {
    QString caption, text, detail;
    QStringList buttons;
};

// The timer is set before the box opens because open() returns only once the box is closed; the
// timer then fires inside the box's own event loop. The lambda refers to locals of this function,
// so open() must run an event loop before it returns.
BoxSeen OpenBox(const std::function<void()>& open, std::optional<QMessageBox::StandardButton> answer) {
    BoxSeen seen;
    QTimer::singleShot(0, [&] {
        // The sweep's question is not modal: look among the windows.
        QMessageBox* box = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) box = b;
        }
        // A fatal failure leaves only the lambda, not OpenBox or the test that called it.
        ASSERT_NE(box, nullptr);
        seen = {box->windowTitle(), box->text(), box->informativeText(), {}};
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        // The order of the buttons depends on the platform's style, so they are sorted here and
        // the expected ones are sorted as well.
        seen.buttons.sort();
        if (answer) {
            // The answer must name a button the box really has: button() returns null for any
            // other.
            box->button(*answer)->click();
        } else {
            box->buttons().front()->click();
        }
    });
    open();
    return seen;
}

TEST(FormTexts, TheRealBoxesCaptionsAndButtons) {
    QWidget parent;
    MessageBoxDialogs dialogs(&parent);
    const FormTexts& t = Expected();
    // Starts as true so that the No below has to change it; the start box must then turn it back
    // to true.
    bool yes = true;
    const BoxSeen question = OpenBox(
        [&] { yes = dialogs.Confirm(ContinueQuestion(82.0L), ConfirmButtons::YesNo); }, QMessageBox::No);
    EXPECT_FALSE(yes);
    EXPECT_EQ(question.caption, Text(t.confirmCaption));
    EXPECT_EQ(question.text, Text(t.firstQuestion));
    QStringList yesNo{Text(t.yes), Text(t.no)};
    yesNo.sort();
    EXPECT_EQ(question.buttons, yesNo);

    const BoxSeen start = OpenBox([&] { yes = dialogs.Confirm(QStringLiteral("?"), ConfirmButtons::Yes); },
                                  std::nullopt);
    EXPECT_TRUE(yes);
    EXPECT_EQ(start.buttons, QStringList{Text(t.yes)});

    const BoxSeen error = OpenBox([&] { dialogs.Error(QStringLiteral("e"), QStringLiteral("d")); }, std::nullopt);
    EXPECT_EQ(error.caption, "Tavrim");
    EXPECT_EQ(error.buttons, QStringList{Text(t.ok)});
    EXPECT_EQ(error.detail, "d");
}

// With no answer function set, the fake says Yes to everything, so the sweep runs to its end
// without a file. The form is not shown, so the list holds the sweep's questions alone.
TEST_F(FormTextsTest, SweepWithoutItsFileAndItsQuestions) {
    ASSERT_TRUE(QDir().mkdir(SweepFilePath()));
    form->SaveBtn->click();
    ASSERT_TRUE(form->WaitForCommand());
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].text, Text(Expected().fileNotCreated));
    // The box's detail has our own sentence on the first line and the file layer's message on the
    // second. value() gives an empty string for a missing line, so a short detail fails the
    // comparison instead of stopping the program.
    const QStringList detail = dialogs->errors[0].detail.split(QLatin1Char('\n'));
    EXPECT_EQ(detail.value(0), Text(Expected().withoutFile));
    EXPECT_TRUE(detail.value(1).startsWith("tav.bin: cannot create: ")) << "as the file layer words it";

    // Answered Yes throughout: 65 questions, from 82 degrees to the step to 90.
    ASSERT_EQ(dialogs->questions.size(), 65u);
    EXPECT_EQ(dialogs->questions.front().text, Text(Expected().firstQuestion));
    EXPECT_EQ(dialogs->questions.back().text, Text(Expected().lastQuestion));
}

TEST_F(FormTextsTest, FaultInTheReplay) {
    // The second record's sphere has radius 0.
    QByteArray bytes = SweepBytes(2);
    // Only the first ten bytes of record 2 change, at offset 1300. The angle stored in the record
    // stays as it was, and the message can still give it as 1 degree.
    bytes.replace(kRecordSize, 10, QByteArray(10, '\0'));
    WriteFile(SweepFilePath(), bytes);
    form->OpenBtn->click();
    ASSERT_TRUE(form->WaitForCommand());
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].text, Text(Expected().divisionByZero));
    EXPECT_EQ(dialogs->errors[0].detail, Text(Expected().replayPlace));
}

}  // namespace
}  // namespace tavrim::ui::testing
