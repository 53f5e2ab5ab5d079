// The macro prompt is a tool-tip window that shows the macro's text at the point and goes away
// when hidden.
#include "platform/UI/KMUserLiason.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {

QLabel* ShownPrompt() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->isVisible()) return label;
    return nullptr;
}

TEST(KMUserLiasonTest, ThePromptShowsTheTextAtThePointUntilHidden) {
    KMUserLiason liaison;
    liaison.HidePendingMacroPrompt();
    liaison.ShowPendingMacroPrompt(KVString("thank you"), {120, 80});
    QLabel* prompt = ShownPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text().toStdString(), "thank you");
    EXPECT_EQ(prompt->pos(), QPoint(120, 80));
    liaison.ShowPendingMacroPrompt(KVString("continuing"), {10, 20});
    EXPECT_EQ(prompt->text().toStdString(), "continuing");
    liaison.HidePendingMacroPrompt();
    EXPECT_EQ(ShownPrompt(), nullptr);
}

}  // namespace
