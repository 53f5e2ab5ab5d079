// The Linux one-line question, built without being run: its texts and the filter's hold on the
// confirm button.
#include "platform/UI/KMStringDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVNumberRangeFilter.h"

namespace {

KVStringQuestion SpaceQuestion() {
    KVStringQuestion question;
    question.prompt = "Lines of space before:";
    question.title = "Space Before";
    question.initialValue = "2";
    question.buttonTitle = "OK";
    question.filter = KVNumberRangeFilter(0, 30);
    return question;
}

TEST(KMStringDialogTest, ShowsTheQuestionWithItsInitialValue) {
    KMStringDialog dialog(SpaceQuestion());
    EXPECT_EQ("Space Before", dialog.windowTitle().toStdString());
    EXPECT_EQ("2", dialog.GetEntryText());
    EXPECT_EQ("OK", dialog.GetConfirmButton().text().toStdString());
    EXPECT_TRUE(dialog.GetConfirmButton().isEnabled());
}

TEST(KMStringDialogTest, AnEntryTheFilterRefusesCannotBeConfirmed) {
    KMStringDialog dialog(SpaceQuestion());
    for (const auto& [entry, accepted] :
         {std::pair{"45", false}, {"30", true}, {"-1", false}, {"x", false}, {"", false}, {"0", true}}) {
        dialog.GetEntry().setText(entry);
        EXPECT_EQ(accepted, dialog.GetConfirmButton().isEnabled()) << entry;
    }
}

TEST(KMStringDialogTest, WithoutAFilterAnyEntryCanBeConfirmed) {
    KVStringQuestion question = SpaceQuestion();
    question.filter = nullptr;
    KMStringDialog dialog(question);
    dialog.GetEntry().setText("anything");
    EXPECT_TRUE(dialog.GetConfirmButton().isEnabled());
}

}  // namespace
