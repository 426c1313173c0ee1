// A window with message boxes answered by the test, in a fresh Star state
// and its own temporary current directory.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "draw/canvas.h"
#include "draw/draw_star.h"
#include "app/commands.h"
#include "app/workspace.h"
#include "output/log.h"
#include "star/state.h"
#include "ui/form/dialogs.h"
#include "ui/form/tavrim_form.h"

// Failures show the texts themselves.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tavrim::ui::testing {

// Notes down what the form asks or reports and returns at once, so no real box opens and no
// command waits for a user.
class FakeDialogs : public Dialogs {
public:
    struct Question {
        QString text;
        ConfirmButtons buttons;
    };
    struct ErrorBox {
        QString text;
        QString detail;
    };

    bool Confirm(const QString& text, ConfirmButtons buttons) override {
        // Recorded before the answer is worked out, so a callback already finds its own question
        // at the end of the list.
        questions.push_back({text, buttons});
        return answer ? answer(text) : true;
    }
    void Error(const QString& text, const QString& detail) override { errors.push_back({text, detail}); }

    std::function<bool(const QString&)> answer;  // none: Yes
    std::vector<Question> questions;
    std::vector<ErrorBox> errors;
};

// The size in bytes of one stored record; qint64 matches the type of Qt's file sizes.
inline constexpr qint64 kRecordSize = 1300;

// Writes the first `records` records of a sweep with the core alone,
// drawing and logging nothing.
class FirstRecords : public FrontEnd {
public:
    explicit FirstRecords(int records) : records_(records) {}
    bool AskContinue() override { return true; }
    void RepaintImage() override {}
    bool ContinueWithoutFile(const SweepFileError&) override { return false; }
    // Record numbers count from 1, so the latest number is also the count so far. With records_ =
    // 3, the stop is requested once record 3 has been reported.
    void StarDrawn(int record, Real) override { written_ = record; }
    bool StopRequested() override { return written_ >= records_; }

private:
    int records_;
    int written_ = 0;
};

// The bytes of the sweep's first `records` records, written in the current
// directory.
inline QByteArray SweepBytes(int records) {
    Workspace ws;
    // Swallows the memo lines; this workspace has no window to show them.
    ws.memo.sink = [](const std::string&) {};
    FirstRecords frontEnd(records);
    const std::string path = "first-records.bin";
    Sweep(ws, frontEnd, path);
    QFile file(QString::fromStdString(path));
    // EXPECT and not ASSERT, because a fatal assertion can return only from a void function. If
    // the open fails the result is empty, which the caller's size check can catch.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A fatal failure here leaves only this helper; the calling test goes on. Truncate matters
    // when a longer file from an earlier case is replaced.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        // The sweep file is named relative to the current directory, so this directory must be
        // current before a command runs.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        auto fake = std::make_unique<FakeDialogs>();
        // The plain pointer is taken before the form receives ownership; after the move, fake is
        // null.
        dialogs = fake.get();
        form = std::make_unique<TTavrim>(std::move(fake));
        form->SetReplayPacing(false);
    }
    void TearDown() override {
        // Destroying the form makes the dialogs pointer invalid until the next SetUp. The old
        // directory is restored afterwards, before the temporary one is removed with the fixture.
        form.reset();
        QDir::setCurrent(previousDir);
    }

    QStringList MemoLines() const {
        const QString text = form->Memo1->toPlainText();
        // Splitting an empty text would give one empty line, so an empty memo is turned into an
        // empty list here.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    qsizetype MemoLinesStartingWith(const QString& start) const {
        qsizetype n = 0;
        for (const QString& line : MemoLines()) n += line.startsWith(start) ? 1 : 0;
        return n;
    }
    bool ImageHas(Colour colour) const {
        for (Colour c : form->ImageCanvas().Pixels()) {
            if (c == colour) return true;
        }
        return false;
    }
    QString SweepFilePath() const { return dir.filePath(QStringLiteral("tav.bin")); }

    QTemporaryDir dir;
    QString previousDir;
    FakeDialogs* dialogs = nullptr;
    std::unique_ptr<TTavrim> form;
};

}  // namespace tavrim::ui::testing
