// The reformat window over a script's display: its element buttons, their shortcut keys, and
// the buttons past the script's elements.
#include "app/platform/Dialogs/KMReformatDialog.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QPushButton>
#include <QTest>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "dialogs/Reformat/KVReformatDialog.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// A fixture that gives each test its own document of three paragraphs and a pane over its text,
// from which the tests build their windows. Alerts are answered without a user for as long as the
// test runs.
class KMReformatDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers 0 to every alert, so that none can hold up a test waiting for a click. The
        // presenter it replaces is kept for TearDown.
        mPrevious = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
        // All three paragraphs start as Action, even the heading and the cue, so a different type
        // seen later can only come from a button.
        ScriptTesting::FillParagraphs(*mDocument.GetScript(),
                                      {{"INT. HOUSE - DAY", A}, {"Bob runs in.", A}, {"BOB", A}});
        // The selection starts at 0, so the first button pressed acts on the first paragraph.
        mDocument.GetText()->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
        mPane = std::make_unique<FolioTesting::FTTestPane>(mDocument.GetText());
    }
    // The presenter is shared by the whole process, so it is put back before the next test runs.
    void TearDown() override { KVDialogUtils::SetPresenter(mPrevious); }

    // One type for each paragraph, in script order, so that comparing with an expected list also
    // checks the number of paragraphs.
    std::vector<KVElementTypeID> Types() {
        std::vector<KVElementTypeID> types;
        for (const auto& paragraph : ScriptTesting::ParagraphsOf(*mDocument.GetScript()))
            types.push_back(paragraph.type);
        return types;
    }

    // Members are destroyed in reverse order: the pane goes before the document whose text it
    // shows, and the document before its platform and environment.
    apptest::DocumentEnvironment mEnvironment;
    KVNullPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
    std::unique_ptr<FolioTesting::FTTestPane> mPane;
    KVDialogUtils::Presenter mPrevious;
};

TEST_F(KMReformatDialogTest, EachElementHasAButtonAndTheRestAreDisabled) {
    KMReformatDialog window(*mPane);
    const auto& elements = mDocument.GetText()->GetElements().GetElements();
    for (int i = 0; i < KVReformatDialog::kButtonCount; ++i) {
        QPushButton& button = window.GetElementButton(i);
        // The window has a fixed number of buttons whatever the size of the element list. With 8
        // elements, buttons 0 to 7 would be enabled with their titles and the others disabled.
        if (i < static_cast<int>(elements.size())) {
            EXPECT_TRUE(button.isEnabled()) << i;
            EXPECT_EQ(QString::fromStdString(
                          KVReformatDialog::GetElementTitle(elements[static_cast<std::size_t>(i)])),
                      button.text());
        } else {
            EXPECT_FALSE(button.isEnabled()) << i;
        }
    }
}

TEST_F(KMReformatDialogTest, AnElementsShortcutIsItsButtonsKeyAndPressingItTypesTheParagraph) {
    KMReformatDialog window(*mPane);
    const auto& elements = mDocument.GetText()->GetElements().GetElements();
    // Stops at the smaller of the two counts, since an element past the last button has no key to
    // compare.
    for (std::size_t i = 0; i < elements.size() && i < KVReformatDialog::kButtonCount; ++i)
        EXPECT_EQ(QKeySequence(QString::fromStdString(elements[i].GetShortcut())),
                  window.GetElementButton(static_cast<int>(i)).shortcut())
            << i;
    // The standard set's buttons 1 Scene Heading, 2 Action, 3 Character, pressed in turn (the
    // keys themselves are pressed under X by the program's Xvfb test).
    for (const int button : {1, 2, 3}) window.GetElementButton(button).animateClick();
    // animateClick() returns at once and the click follows from a timer about 100 ms later, so the
    // event loop has to run before the paragraphs are read. Without the wait they would still be
    // three Actions.
    QTest::qWait(600);
    // Each press has to move on one paragraph for this result: button 1 turns the first from A to
    // SH, button 2 leaves the second at A, and button 3 turns the third to C.
    EXPECT_EQ((std::vector<KVElementTypeID>{SH, A, C}), Types());
}

}  // namespace
