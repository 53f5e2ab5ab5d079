// The elements window over its logic: the template pop-up's positions, the shortcut and
// space-before fields, the indent steppers, and OK handing the copy to the document.
#include "app/platform/Dialogs/KMElementsDialog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/UI/KVDialogUtils.h"
#include "dialogs/Elements/KVElementsDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

// Each test gets a window over a fresh document and works its controls. The window edits a working
// copy of the element list, and only Confirm carries that copy into the document, so tests compare
// the document before and after. Alerts are caught by a presenter that the fixture installs before
// the window is built and takes out again after the window is gone.
class KMElementsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The presenter is shared by the whole program, so the previous one is kept for TearDown.
        // The function holds a pointer to this fixture and must not stay installed beyond it. It
        // answers 0 at once, so no alert waits for a user.
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return 0;
        });
        mWindow = std::make_unique<KMElementsDialog>(mDocument);
    }
    void TearDown() override {
        // The window goes first, while the recording presenter is still in place and the document
        // it was built over still exists.
        mWindow.reset();
        KVDialogUtils::SetPresenter(mPrevious);
    }

    // The index in the document's list serves as the row in the window's list, which holds while
    // both have the same order. An unknown name gives -1, and selecting that row clears the
    // selection.
    int IndexOf(const std::string& name) {
        const auto& elements = mDocument.GetScript()->GetElements().GetElements();
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i].GetName() == name) return static_cast<int>(i);
        return -1;
    }
    // The name has to exist, because the result of the search is dereferenced unchecked. The tests
    // read a number from the reference at once and do not hold on to it across Confirm.
    const KVElement& Document(const std::string& name) {
        return *mDocument.GetScript()->GetElements().FindByName(name);
    }

    apptest::DocumentEnvironment mEnvironment;
    KVNullPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
    std::unique_ptr<KMElementsDialog> mWindow;
    KVDialogUtils::Presenter mPrevious;
    std::vector<std::string> mAlerts;
};

TEST_F(KMElementsDialogTest, ATemplatePositionOutsideTheListDoesNothing) {
    // Before: a position outside the list raised an out-of-range error out of the pop-up's action.
    mWindow->SetTemplateFiles({"/nonexistent/One.kvxt"});
    const std::vector<KVElement> before = mWindow->GetLogic().GetWorkingList().GetElements();
    // One template file makes three entries, so 5 and 100 lie past the end and -1 before the
    // start. Position 0 is a real entry, yet choosing it changes nothing either.
    for (const int position : {-1, 0, 5, 100}) mWindow->ChooseTemplate(position);
    EXPECT_EQ(before, mWindow->GetLogic().GetWorkingList().GetElements());
    EXPECT_EQ(3, mWindow->GetTemplatePopup().count());
}

TEST_F(KMElementsDialogTest, OkHandsTheChangedIndentToTheDocumentAndCancelDropsIt) {
    const int dialogue = IndexOf("Dialogue");
    mWindow->GetElementList().setCurrentRow(dialogue);
    const int before = Document("Dialogue").GetParagraphSpec().GetLeftIndent();
    mWindow->GetLeftStepper().setValue(mWindow->GetLeftStepper().value() + KMElementsDialog::kIndentStep);
    EXPECT_EQ(before, Document("Dialogue").GetParagraphSpec().GetLeftIndent());
    {
        // A second window with its own working copy is cancelled while the first still holds an
        // unconfirmed step. If the cancelled step leaked, the final indent would be 18 points
        // larger, not 9.
        KMElementsDialog cancelled(mDocument);
        cancelled.GetElementList().setCurrentRow(dialogue);
        cancelled.GetLeftStepper().setValue(cancelled.GetLeftStepper().value() +
                                            KMElementsDialog::kIndentStep);
        cancelled.reject();
    }
    EXPECT_EQ(before, Document("Dialogue").GetParagraphSpec().GetLeftIndent());
    mWindow->Confirm();
    // One indent step arrives in the document as 9 points, which is 0.125 inch.
    EXPECT_EQ(before + 9, Document("Dialogue").GetParagraphSpec().GetLeftIndent());
}

TEST_F(KMElementsDialogTest, ALeftStepTooCloseToTheRightIndentStepsBackAndStops) {
    const int action = IndexOf("Action");
    mWindow->GetElementList().setCurrentRow(action);
    QDoubleSpinBox& left = mWindow->GetLeftStepper();
    const double right = mWindow->GetRightStepper().value();
    // The value asked for would leave less than 1.0 between the two indents, by exactly one step.
    left.setValue(right - 1.0 + KMElementsDialog::kIndentStep);
    EXPECT_DOUBLE_EQ(right - 1.0, left.value());
    // The maximum is lowered to the same limit, so the spin box itself stops further steps up.
    EXPECT_DOUBLE_EQ(right - 1.0, left.maximum());
}

TEST_F(KMElementsDialogTest, TheShortcutFieldTakesTheKeyJustTypedAndRefusesOneInUse) {
    mWindow->GetNewButton().click();
    QLineEdit& shortcut = mWindow->GetShortcutField();
    const std::string first = shortcut.text().toStdString();
    // The field now holds its old key followed by q, as after typing at its end, and has to keep
    // just the q.
    shortcut.setText(shortcut.text() + "q");
    // Setting text from code does not emit textEdited in Qt, so the test emits it by hand to reach
    // the window's handler.
    emit shortcut.textEdited(shortcut.text());
    EXPECT_EQ(QStringLiteral("q"), shortcut.text());
    // Another element already uses 2, so the field goes back to the q accepted before.
    shortcut.setText(QStringLiteral("2"));
    emit shortcut.textEdited(shortcut.text());
    EXPECT_EQ(QStringLiteral("q"), shortcut.text());
}

TEST_F(KMElementsDialogTest, ASpaceBeforeOverThirtyIsRefusedWithTheAlert) {
    mWindow->GetElementList().setCurrentRow(IndexOf("Action"));
    QComboBox& space = mWindow->GetSpaceBeforeBox();
    const QString last = space.currentText();
    space.setEditText(QStringLiteral("31"));
    // The comparison asks for exactly one alert, so putting the old text back must not raise a
    // second one.
    EXPECT_EQ(std::vector<std::string>{KVElementsDialog::kSpaceBeforeMessage}, mAlerts);
    EXPECT_EQ(last, space.currentText());
}

// The document-type test reads the root's start tag: a script's root lists it whatever the quotes
// or the length of the attributes before it; a text document, another root, the words in a comment,
// a file that is not XML or none at all do not. (A search of the first 512 bytes for the words
// listed the text document with them in a comment and missed a script with a long first attribute.)
TEST_F(KMElementsDialogTest, TheTemplateListTakesFilesWhoseRootNamesTheScriptType) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        std::string content;
        bool script;
    };
    const std::string longVersion(600, '7');
    // The entry with control bytes is built with an explicit length, because a plain C string
    // would end at its leading zero byte and leave an empty file.
    const std::vector<Case> cases = {
        {"script",
         "<?xml version=\"1.0\"?>\n<Korvel Version=\"3\" DocumentType=\"Script\"><Content/></Korvel>", true},
        {"quotes", "<Korvel DocumentType='Script' Template='No'/>", true},
        {"long", "<Korvel Version=\"" + longVersion + "\" DocumentType=\"Script\"/>", true},
        {"text", "<Korvel Version=\"3\" DocumentType=\"Text\"/>", false},
        {"comment", "<!-- DocumentType=\"Script\" --><Korvel DocumentType=\"Text\"/>", false},
        {"other root", "<Other DocumentType=\"Script\"/>", false},
        {"no type", "<Korvel Version=\"3\"/>", false},
        {"not xml", std::string("\x00\x01\x02 DocumentType=\"Script\"", 24), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        const std::string path =
            folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".kvxt")).toStdString();
        // Binary mode writes the bytes unchanged, and the temporary stream closes the file before
        // the next statement reads it.
        std::ofstream(path, std::ios::binary) << c.content;
        EXPECT_EQ(c.script, KMElementsDialog::IsScriptTemplate(path)) << c.name;
    }
    // A path with no file behind it is answered with false, like a file of the wrong kind.
    EXPECT_FALSE(
        KMElementsDialog::IsScriptTemplate(folder.filePath(QStringLiteral("missing.kvxt")).toStdString()));
}

}  // namespace
