// A window with message boxes answered by the test, in a fresh Star state
// and its own temporary current directory.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include "draw/canvas.h"
#include "star/state.h"
#include "ui/dialogs.h"
#include "ui/tavrim_form.h"

namespace tavrim::ui::testing {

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
        questions.push_back({text, buttons});
        return answer ? answer(text) : true;
    }
    void Error(const QString& text, const QString& detail) override { errors.push_back({text, detail}); }

    std::function<bool(const QString&)> answer;  // none: Yes
    std::vector<Question> questions;
    std::vector<ErrorBox> errors;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        auto fake = std::make_unique<FakeDialogs>();
        dialogs = fake.get();
        form = std::make_unique<TTavrim>(std::move(fake));
        form->SetReplayPacing(false);
    }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(previousDir);
    }

    QStringList MemoLines() const {
        const QString text = form->Memo1->toPlainText();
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
