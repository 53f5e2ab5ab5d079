// The Linux one-line question, shown without running its own loop: its texts, and the filter
// asked when the entry is confirmed.
#include "platform/UI/KMStringDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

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

TEST(KMStringDialogTest, AnEntryTheFilterRefusesLeavesTheDialogOpen) {
    for (const auto& [entry, accepted] :
         {std::pair{"45", false}, {"30", true}, {"-1", false}, {"x", false}, {"", false}, {"0", true}}) {
        KMStringDialog dialog(SpaceQuestion());
        dialog.show();
        dialog.GetEntry().setText(entry);
        dialog.GetConfirmButton().click();
        EXPECT_EQ(!accepted, dialog.isVisible()) << entry;
        EXPECT_EQ(accepted ? QDialog::Accepted : QDialog::Rejected, dialog.result()) << entry;
    }
}

// Before, the filter ran as the dialog was made and at every key typed, so a filter that explains
// its refusal in an alert ("Trait names cannot be blank") showed it before anything was typed.
TEST(KMStringDialogTest, TheFilterIsAskedOnlyWhenTheEntryIsConfirmed) {
    KVStringQuestion question = SpaceQuestion();
    question.initialValue.clear();
    std::vector<std::string> asked;
    question.filter = [&asked](const std::string& entry) {
        asked.push_back(entry);
        return !entry.empty();
    };
    KMStringDialog dialog(question);
    dialog.show();
    dialog.GetEntry().setText("R");
    dialog.GetEntry().setText("");
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(dialog.GetConfirmButton().isEnabled());
    dialog.GetConfirmButton().click();
    dialog.GetEntry().setText("Role");
    QTest::keyClick(&dialog.GetEntry(), Qt::Key_Return);
    EXPECT_EQ((std::vector<std::string>{"", "Role"}), asked);
    EXPECT_EQ(QDialog::Accepted, dialog.result());
}

// 0 and -1 are no limit; the field stops at the most, the button waits for the least.
TEST(KMStringDialogTest, TheEntryKeepsWithinTheQuestionsLengthLimits) {
    struct Case {
        int least;
        int most;
        const char* typed;
        const char* kept;
        bool confirmable;
    };
    for (const Case c : {Case{0, 0, "Doorman", "Doorman", true}, Case{-1, -1, "", "", true},
                         Case{0, 4, "Doorman", "Door", true}, Case{3, 0, "Do", "Do", false},
                         Case{3, 5, "Doorman", "Doorm", true}, Case{2, -1, "Do", "Do", true}}) {
        KVStringQuestion question = SpaceQuestion();
        question.filter = nullptr;
        question.minimumLength = c.least;
        question.maximumLength = c.most;
        KMStringDialog dialog(question);
        dialog.show();
        dialog.GetEntry().setText(c.typed);
        EXPECT_EQ(dialog.GetEntryText(), c.kept) << c.least << " " << c.most;
        EXPECT_EQ(dialog.GetConfirmButton().isEnabled(), c.confirmable) << c.least << " " << c.most;
        dialog.accept();
        EXPECT_EQ(dialog.result(), c.confirmable ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(question.IsWithinLengthLimits(c.kept), c.confirmable);
    }
}

TEST(KMStringDialogTest, WithoutAFilterAnyEntryCanBeConfirmed) {
    KVStringQuestion question = SpaceQuestion();
    question.filter = nullptr;
    KMStringDialog dialog(question);
    dialog.show();
    dialog.GetEntry().setText("anything");
    dialog.GetConfirmButton().click();
    EXPECT_EQ(QDialog::Accepted, dialog.result());
}

}  // namespace
