// The SmartType lists window's logic: rows in capitals or title case, renames stored as typed,
// deletions kept back until the list is committed, a dragged order taken on OK with each
// character's actor, the separators of the two lists that have one, and Cancel giving the
// document back byte for byte.
#include "dialogs/SmartType/KVSmartTypeListsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Spelling/KVSpellCheckDocData.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Characters/KVCharacter.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"

namespace {

using Lists = KVSmartTypeListNumber;

class KVSmartTypeListsDialogTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        KVSmartTypeLists lists(*mTextOf);
        lists.ReplaceList(Lists::kCharacters, {"ANN", "BOB", "CY"});
        std::vector<KVCharacter>& characters = mTextOf->GetTextData().GetSmartTypeCharacters();
        for (KVCharacter& character : characters) character.SetActor("Actor of " + character.GetName());
        lists.ReplaceList(Lists::kLocations, {"kitchen", "GARDEN"});
    }
    std::vector<std::string> Names(Lists list) { return KVSmartTypeLists(*mTextOf).GetNames(list); }
    std::vector<std::string> Actors() {
        std::vector<std::string> actors;
        for (const KVCharacter& character : mTextOf->GetTextData().GetSmartTypeCharacters())
            actors.push_back(character.GetName() + ":" + character.GetActor());
        return actors;
    }
    KVSmartTypeListsDialog Dialog() {
        return KVSmartTypeListsDialog(*mTextOf, KVSmartTypeMgrImp::Settings());
    }
};

// Before, putting the rows' order into the character list made each character anew from its
// name alone: every voice actor assigned to a character was lost.
TEST_F(KVSmartTypeListsDialogTest, ReorderingTheCharactersKeepsEachActor) {
    KVSmartTypeListsDialog dialog = Dialog();
    ASSERT_EQ((std::vector<std::string>{"ANN", "BOB", "CY"}), dialog.GetRows());
    dialog.MoveRow(2, 0);
    EXPECT_EQ((std::vector<std::string>{"CY", "ANN", "BOB"}), dialog.GetRows());
    dialog.MoveRow(0, 2);
    EXPECT_EQ((std::vector<std::string>{"ANN", "CY", "BOB"}), dialog.GetRows());
    dialog.Accept();
    EXPECT_EQ((std::vector<std::string>{"ANN:Actor of ANN", "CY:Actor of CY", "BOB:Actor of BOB"}), Actors());
}

TEST_F(KVSmartTypeListsDialogTest, CancelGivesTheDocumentBackByteForByte) {
    const std::string saved = SavedBytes();
    KVSmartTypeListsDialog dialog = Dialog();
    dialog.RenameRow(0, "Annie");
    dialog.AddRow();
    dialog.DeleteRow(1);
    dialog.SelectPosition(3);
    dialog.RenameRow(0, "hall");
    dialog.Alphabetize();
    dialog.SelectPosition(4);
    EXPECT_TRUE(dialog.SetSeparator(" -- "));
    dialog.Cancel();
    EXPECT_EQ(saved, SavedBytes());
}

TEST_F(KVSmartTypeListsDialogTest, ARenameIsStoredAsTypedAndShownInTheListsCase) {
    KVSmartTypeListsDialog dialog = Dialog();
    dialog.RenameRow(1, "bobby");
    EXPECT_EQ("BOBBY", dialog.GetRows()[1]);
    EXPECT_EQ("bobby", Names(Lists::kCharacters)[1]);
    // Locations follow Scene Heading, in capitals too.
    dialog.SelectPosition(3);
    EXPECT_EQ((std::vector<std::string>{"KITCHEN", "GARDEN"}), dialog.GetRows());
    dialog.Accept();
    EXPECT_EQ((std::vector<std::string>{"KITCHEN", "GARDEN"}), Names(Lists::kLocations));
}

TEST_F(KVSmartTypeListsDialogTest, ADeletedRowGoesWithAnotherListOrOKButNotWithCancel) {
    {
        KVSmartTypeListsDialog dialog = Dialog();
        dialog.DeleteRow(0);
        EXPECT_EQ(3u, Names(Lists::kCharacters).size());
        dialog.SelectPosition(1);
        EXPECT_EQ((std::vector<std::string>{"BOB", "CY"}), Names(Lists::kCharacters));
        dialog.Cancel();
    }
    EXPECT_EQ((std::vector<std::string>{"ANN", "BOB", "CY"}), Names(Lists::kCharacters));
    KVSmartTypeListsDialog dialog = Dialog();
    dialog.DeleteRow(2);
    dialog.Accept();
    EXPECT_EQ((std::vector<std::string>{"ANN", "BOB"}), Names(Lists::kCharacters));
    // Every name, the deleted one too, is a word the spelling leaves.
    const KVSpellCheckDocData& spelling = mTextOf->GetMarkedRanges();
    for (const char* word : {"ANN", "Ann", "ann", "CY", "Cy", "cy"})
        EXPECT_TRUE(spelling.GetIgnoredWords().count(word)) << word;
}

TEST_F(KVSmartTypeListsDialogTest, ADraggedOrderIsForgottenWhenAnotherListIsShown) {
    KVSmartTypeListsDialog dialog = Dialog();
    dialog.MoveRow(2, 0);
    dialog.SelectPosition(3);
    dialog.SelectPosition(0);
    EXPECT_EQ((std::vector<std::string>{"ANN", "BOB", "CY"}), dialog.GetRows());
}

TEST_F(KVSmartTypeListsDialogTest, OnlyTheSceneIntrosAndTheTimesOfDayHaveASeparator) {
    KVSmartTypeListsDialog dialog = Dialog();
    for (int position = 0; position < KVSmartTypeListsDialog::kPositionCount; ++position) {
        dialog.SelectPosition(position);
        const bool has = position == 2 || position == 4;
        EXPECT_EQ(has, dialog.HasSeparator()) << position;
        EXPECT_EQ(has, dialog.SetSeparator(position == 2 ? ": " : " / ")) << position;
    }
    // Until OK the text keeps its own.
    EXPECT_EQ(". ", mTextOf->GetTextData().GetSceneIntroSeparator());
    dialog.Accept();
    EXPECT_EQ(": ", mTextOf->GetTextData().GetSceneIntroSeparator());
    EXPECT_EQ(" / ", mTextOf->GetTextData().GetTimeOfDaySeparator());
    dialog.SelectPosition(9);
    EXPECT_EQ(0, dialog.GetPosition());
}

TEST_F(KVSmartTypeListsDialogTest, ANewEntryIsAddedAtTheEnd) {
    KVSmartTypeListsDialog dialog = Dialog();
    EXPECT_EQ(3, dialog.AddRow());
    dialog.RenameRow(3, "Dot");
    dialog.Accept();
    EXPECT_EQ((std::vector<std::string>{"ANN", "BOB", "CY", "DOT"}), Names(Lists::kCharacters));
}

}  // namespace
