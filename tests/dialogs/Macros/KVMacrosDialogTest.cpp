// The macros dialog's copy: the rows' labels and keys, the element choices, edits kept when
// another row is chosen, the rows' wrap-around, and OK writing the copy without a modified mark or
// an undo step while Cancel writes nothing.
#include "dialogs/Macros/KVMacrosDialog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Undo/KVUndoMgr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"

namespace {

// Exercises the macros dialog on a list of twenty, where the row index decides both the label and
// the shortcut. The dialog edits a copy row by row; Apply writes the whole copy back to the text's
// macro list, and destroying the dialog without Apply drops it. The three macros set up first
// cover a filled row, a blank one and one whose element does not exist.
class KVMacrosDialogTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        std::vector<KVMacroObject>& macros = mTextOf->GetMacros();
        // The list gets its full length before the slots are filled, since the assignments below
        // need them to exist and the keys are renumbered just for a list of this length.
        macros.resize(KVMacrosDialog::kMacroCount);
        macros[0] = KVMacroObject("INT", "INT. ", "Scene Heading", "None");
        macros[1] = KVMacroObject("", "", "", "");
        macros[2] = KVMacroObject("Odd", "x", "No Such Element", "Action");
    }
};

TEST_F(KVMacrosDialogTest, TheRowsAreLabelledWithTheirKeysAsTheWriterPressesThem) {
    KVMacrosDialog dialog(*mTextOf);
    const std::vector<std::string> labels = dialog.GetRowLabels();
    ASSERT_EQ(20u, labels.size());
    EXPECT_EQ("Ctrl+Alt+1: INT", labels[0]);
    // A blank name ends the label at the colon, with no space after it.
    EXPECT_EQ("Ctrl+Alt+2:", labels[1]);
    EXPECT_EQ("Ctrl+Alt+3: Odd", labels[2]);
    // The keys run 1 to 9 and then 0, so row 9 has key 0 and row 10 starts again at 1 with Shift
    // added.
    EXPECT_EQ(0u, labels[9].find("Ctrl+Alt+0:"));
    EXPECT_EQ(0u, labels[10].find("Ctrl+Shift+Alt+1:"));
    EXPECT_EQ(0u, labels[19].find("Ctrl+Shift+Alt+0:"));
    // The first digit turns from 0 to 1 at row 10, where the labels gain Shift, and the last digit
    // is the key: row 8 gives 0119, row 9 gives 0110 and row 10 gives 1111.
    const struct {
        int index;
        const char* code;
    } keys[] = {{0, "0111"}, {8, "0119"}, {9, "0110"}, {10, "1111"}, {18, "1119"}, {19, "1110"}};
    for (const auto& k : keys) EXPECT_EQ(k.code, KVMacrosDialog::ShortcutFor(k.index)) << k.index;
    // Row 20 is one past the end and throws, whereas SelectRow ignores such a row.
    EXPECT_THROW(dialog.GetRowLabel(20), std::out_of_range);
}

TEST_F(KVMacrosDialogTest, ElementsAreOfferedByDisplayNameAfterNone) {
    KVMacrosDialog dialog(*mTextOf);
    const std::vector<std::string>& choices = dialog.GetElementChoices();
    ASSERT_GT(choices.size(), 3u);
    EXPECT_EQ("None", choices[0]);
    EXPECT_EQ(choices[static_cast<std::size_t>(dialog.ChoiceOf("Scene Heading"))], "Scene Heading");
    // An empty or unknown element shows as none.
    EXPECT_EQ(0, dialog.ChoiceOf(""));
    EXPECT_EQ(0, dialog.ChoiceOf("No Such Element"));
    EXPECT_EQ(0, dialog.ChoiceOf("None"));
}

// Before, a row's edits were written into its macro only on OK, for the row selected then: the
// edits of a row left for another were lost.
TEST_F(KVMacrosDialogTest, ARowsEditsSurviveAChangeOfRow) {
    KVMacrosDialog dialog(*mTextOf);
    dialog.SelectRow(0);
    dialog.SetName("(beat)");
    dialog.SetText("(beat)");
    const int parenthetical = dialog.ChoiceOf("Parenthetical");
    // Index 0 means None and is also the answer for an unknown name, so without this check a
    // missing element would be set as None unnoticed.
    ASSERT_GT(parenthetical, 0);
    dialog.SetElementChoice(parenthetical);
    dialog.SetTransitionChoice(dialog.ChoiceOf("Dialogue"));
    // Leaving row 0 must keep its edits in the copy: Apply runs later with row 2 selected.
    dialog.SelectRow(1);
    dialog.SetName("Second");
    dialog.SelectRow(2);
    // Choosing entry 0 replaces the unknown element with the literal name "None".
    dialog.SetElementChoice(0);
    dialog.Apply();
    const std::vector<KVMacroObject>& macros = mTextOf->GetMacros();
    EXPECT_EQ("(beat)", macros[0].GetName());
    EXPECT_EQ("(beat)", macros[0].GetText());
    EXPECT_EQ("Parenthetical", macros[0].GetElement());
    EXPECT_EQ("Dialogue", macros[0].GetTransition());
    EXPECT_EQ("Ctrl+Alt+1", macros[0].GetShortcutText());
    EXPECT_EQ("Second", macros[1].GetName());
    EXPECT_EQ("None", macros[2].GetElement());
    // Row 19 was never selected, yet it has its key after Apply: the keys follow the position for
    // the whole list, not just for edited rows.
    EXPECT_EQ("Ctrl+Shift+Alt+0", macros[19].GetShortcutText());
}

TEST_F(KVMacrosDialogTest, TheRowsComeRoundAtEitherEnd) {
    KVMacrosDialog dialog(*mTextOf);
    EXPECT_EQ(0, dialog.GetSelectedRow());
    dialog.SelectPrevious();
    EXPECT_EQ(19, dialog.GetSelectedRow());
    dialog.SelectNext();
    EXPECT_EQ(0, dialog.GetSelectedRow());
    dialog.SelectNext();
    EXPECT_EQ(1, dialog.GetSelectedRow());
    // A row out of range is ignored, neither clamped to 19 nor wrapped round, so row 1 stays
    // selected.
    dialog.SelectRow(25);
    EXPECT_EQ(1, dialog.GetSelectedRow());
}

TEST_F(KVMacrosDialogTest, CancelWritesNothingAndOKNeitherMarksModifiedNorRecordsUndo) {
    const std::string saved = SavedBytes();
    {
        KVMacrosDialog dialog(*mTextOf);
        dialog.SetName("Changed");
    }
    EXPECT_EQ(saved, SavedBytes());
    const std::size_t steps = UndoMgr().GetUndoCount();
    // The flag is compared with its value before the dialog and not with false, because building
    // the document may already have set it.
    const bool modified = mScreenplay->IsModified();
    KVMacrosDialog dialog(*mTextOf);
    dialog.SetName("Changed");
    dialog.Apply();
    EXPECT_EQ("Changed", mTextOf->GetMacros()[0].GetName());
    EXPECT_EQ(steps, UndoMgr().GetUndoCount());
    EXPECT_EQ(modified, mScreenplay->IsModified());
}

// A list of another length keeps its keys.
TEST_F(KVMacrosDialogTest, AListOfAnotherLengthKeepsItsKeys) {
    mTextOf->GetMacros().resize(3);
    // This code does not fit the numbering by position, so a renumbering by Apply would be seen.
    mTextOf->GetMacros()[0].SetShortcut("001Q");
    KVMacrosDialog dialog(*mTextOf);
    dialog.Apply();
    EXPECT_EQ("001Q", mTextOf->GetMacros()[0].GetShortcut());
}

}  // namespace
