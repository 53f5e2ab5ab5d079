// The header and footer dialog's copies: their own undo, cleared when the other text's tab is
// shown, the fields, the start page field's text, and nothing reaching the document before OK.

#include "dialogs/HeaderFooter/KVHeaderDialog.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using Tab = KVHeaderDialog::Tab;

// Drives the header and footer dialog over a two-paragraph screenplay and compares three places:
// the working texts the dialog hands out, the document's own header manager, and the saved bytes.
// Typing goes straight into a working text, while undo, tabs and fields go through the dialog.
// Apply is what carries the copies into the manager; a dialog that goes out of scope without it
// stands for Cancel.
class KVHeaderDialogTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        Fill({{"INT. HOUSE - DAY", SH}, {"Ann walks in.", A}});
    }
    // Reads the document's side and not the dialog's copy, so a change seen through it has really
    // been written.
    KVHeaderMgr& Manager() { return mTextOf->GetMultiPageData().headerMgr; }
    static std::string TextOf(KVFolioText& text) {
        return text
            .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kKeep)
            .StdString();
    }
    // The caret goes to the end first, so the words are appended and a test can expect the old
    // text plus the typed words.
    static void Type(KVFolioText& text, const std::string& words) {
        text.SetSelection(KVRangeSpec(text.GetTextLength()), KVFolioText::CaretDisplay::kHidden);
        text.TypeText(KVString(words));
    }
};

TEST_F(KVHeaderDialogTest, TypingIsUndoneInsideTheDialogAndNeverReachesTheDocumentsUndo) {
    // Counted before the dialog is built, so a step recorded on the document by opening it would
    // show as well as one from typing.
    const std::size_t documentSteps = UndoMgr().GetUndoCount();
    KVHeaderDialog dialog(*mTextOf, mScreenplay.get());
    const std::string before = TextOf(*dialog.GetHeaderText());
    Type(*dialog.GetHeaderText(), "Draft");
    EXPECT_EQ(before + "Draft", TextOf(*dialog.GetHeaderText()));
    EXPECT_TRUE(dialog.CanUndo());
    dialog.Undo();
    EXPECT_EQ(before, TextOf(*dialog.GetHeaderText()));
    dialog.Redo();
    EXPECT_EQ(before + "Draft", TextOf(*dialog.GetHeaderText()));
    EXPECT_EQ(documentSteps, UndoMgr().GetUndoCount());
    EXPECT_EQ(before, TextOf(Manager().GetHeaderText()));
}

TEST_F(KVHeaderDialogTest, ShowingTheOtherTextClearsTheUndoHistory) {
    KVHeaderDialog dialog(*mTextOf, mScreenplay.get());
    Type(*dialog.GetHeaderText(), "Draft");
    dialog.SelectTab(Tab::kFooter);
    EXPECT_FALSE(dialog.CanUndo());
    EXPECT_EQ(dialog.GetFooterText(), dialog.GetCurrentText());
    dialog.SelectTab(Tab::kOptions);
    // The options tab edits no text, so the current text is null there and a caller has to check
    // it.
    EXPECT_EQ(nullptr, dialog.GetCurrentText());
}

TEST_F(KVHeaderDialogTest, AFieldGoesInAsOneUndoStep) {
    KVHeaderDialog dialog(*mTextOf, mScreenplay.get());
    dialog.SelectTab(Tab::kFooter);
    const int length = dialog.GetFooterText()->GetTextLength();
    dialog.InsertField(2);
    // The field adds two characters but counts as one undo step, so a single Undo must bring back
    // the old length.
    EXPECT_EQ(length + 2, dialog.GetFooterText()->GetTextLength());
    EXPECT_EQ(1u, dialog.GetUndoCount());
    dialog.Undo();
    EXPECT_EQ(length, dialog.GetFooterText()->GetTextLength());
    // A type outside the seven named below inserts nothing.
    dialog.InsertField(99);
    EXPECT_EQ(length, dialog.GetFooterText()->GetTextLength());
    const std::pair<int, const char*> names[] = {{1, "Page #"},          {2, "Date"},
                                                 {3, "Scene #"},         {4, "Label"},
                                                 {5, "Active Revision"}, {6, "Collated Revisions"},
                                                 {7, "File Name"}};
    for (const auto& [type, name] : names) EXPECT_EQ(name, KVHeaderDialog::GetFieldName(type)) << type;
    // The button title can be shorter than the field's name: type 1 is "Page #" as a name and
    // "Page" on the button.
    EXPECT_EQ("Page", KVHeaderDialog::GetFieldButtonTitle(1));
    EXPECT_EQ("Scene", KVHeaderDialog::GetFieldButtonTitle(3));
}

TEST_F(KVHeaderDialogTest, TheStartPageFieldTakesWholeNumbersOnly) {
    // Empty text passes, so the field can be cleared while typing. A sign is allowed, but the
    // whole text must be a number: "3a" fails in spite of its leading digit.
    const std::pair<const char*, bool> cases[] = {{"", true},    {"3", true},    {"-2", true}, {"+4", true},
                                                  {"3a", false}, {"1.5", false}, {"a", false}};
    for (const auto& [text, valid] : cases) EXPECT_EQ(valid, KVHeaderDialog::IsIntegerText(text)) << text;
}

TEST_F(KVHeaderDialogTest, CancelLeavesTheDocumentByteForByteAndOkWritesTheCopies) {
    const std::string before = SavedBytes();
    {
        // The inner scope destroys the dialog with its edits not applied, which is the Cancel
        // path.
        KVHeaderDialog cancelled(*mTextOf, mScreenplay.get());
        Type(*cancelled.GetHeaderText(), "Draft");
        cancelled.showFooter = true;
        cancelled.firstPage = 5;
    }
    EXPECT_TRUE(before == SavedBytes());
    {
        // Apply on an untouched dialog must write back equal settings; the bytes taken at the
        // start still serve as the reference because the cancelled dialog wrote nothing.
        KVHeaderDialog unchanged(*mTextOf, mScreenplay.get());
        unchanged.Apply();
    }
    EXPECT_TRUE(before == SavedBytes());
    KVHeaderDialog dialog(*mTextOf, mScreenplay.get());
    Type(*dialog.GetHeaderText(), "Draft");
    dialog.showFooter = true;
    dialog.firstPage = 5;
    dialog.Apply();
    EXPECT_NE(std::string::npos, TextOf(Manager().GetHeaderText()).find("Draft"));
    EXPECT_TRUE(Manager().footerVisible);
    // The dialog's page number is one higher than the stored one: 5 in the field becomes 4 in the
    // manager.
    EXPECT_EQ(4, Manager().startingPage);
}

}  // namespace
