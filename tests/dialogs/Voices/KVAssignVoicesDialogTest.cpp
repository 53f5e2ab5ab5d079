// The assign voices window's logic: the sliders' five levels, the characters' and the narrator's
// actors, the elements the narrator reads, the actors' names and voices, New and Delete, and
// Cancel giving the document back byte for byte.
#include "dialogs/Voices/KVAssignVoicesDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/dialogs/support/DLScreenplayFixture.h"

namespace {

// The tests share one cast: four actors addressed by index 0 to 3, two characters and a narrator.
// Characters and narrator hold their actor by name, and the dialog turns that name into an index.
class KVAssignVoicesDialogTest : public DialogTesting::DLScreenplayFixture {
protected:
    void SetUp() override {
        DLScreenplayFixture::SetUp();
        KVSPTextData& data = mTextOf->GetTextData();
        data.GetActors() = {KVActor("Ann Actor", KVVoiceSpec("", "voice-a", 1, 3)), KVActor("Bob Actor"),
                            KVActor("Cy Actor"), KVActor("New Actor 4")};
        KVSmartTypeLists(*mTextOf).ReplaceList(KVSmartTypeListNumber::kCharacters, {"MARA", "ZED"});
        data.GetSmartTypeCharacters()[0].SetActor("Bob Actor");
        // No actor in the list has this name, so ZED stands for a character whose actor cannot be
        // found and shows as -1.
        data.GetSmartTypeCharacters()[1].SetActor("Nobody");
        KVCharacter narrator(KVVoicePrefs::kNarratorName);
        narrator.SetActor("Cy Actor");
        data.GetVoicePrefs().SetNarrator(narrator);
        // Skipped elements are kept under upper-case names, while the dialog's rows show them as
        // "Character".
        data.GetVoicePrefs().SetSkippedElements({"CHARACTER", "DIALOGUE"});
    }
    KVSPTextData& Data() { return mTextOf->GetTextData(); }
};

TEST_F(KVAssignVoicesDialogTest, TheSlidersFivePositionsAreTheFiveLevels) {
    const struct {
        // Levels sit 20 apart, starting at 20: position 60 is 60 / 20 - 1 = level 2. A position
        // that is not exactly one of the five gives level 4, so 39.9 is not rounded to 40.
        double position;
        int level;
    } cases[] = {{20, 0}, {40, 1}, {60, 2}, {80, 3}, {100, 4}, {50, 4}, {0, 4}, {39.9, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(c.level, KVAssignVoicesDialog::LevelOfSlider(c.position)) << c.position;
    for (int level = 0; level <= 4; ++level)
        EXPECT_EQ(level, KVAssignVoicesDialog::LevelOfSlider(KVAssignVoicesDialog::SliderOfLevel(level)));
    // A level past 4 has no slider position and gives -1.
    EXPECT_EQ(-1.0, KVAssignVoicesDialog::SliderOfLevel(5));
}

TEST_F(KVAssignVoicesDialogTest, TheCharactersAndTheNarratorShowTheirActors) {
    KVAssignVoicesDialog dialog(*mTextOf);
    EXPECT_EQ((std::vector<std::string>{"MARA", "ZED"}), dialog.GetCharacterRows());
    EXPECT_EQ(1, dialog.GetActorOfCharacter(0));
    EXPECT_EQ(-1, dialog.GetActorOfCharacter(1));
    EXPECT_EQ(2, dialog.GetNarratorActor());
    // The edit reaches the document at once, before Accept.
    dialog.SetActorOfCharacter(1, 0);
    EXPECT_EQ("Ann Actor", Data().GetSmartTypeCharacters()[1].GetActor());
    // OK without touching the narrator keeps it.
    dialog.Accept();
    EXPECT_EQ("Cy Actor", Data().GetVoicePrefs().GetNarrator().GetActor());
    EXPECT_EQ(KVVoicePrefs::kNarratorName, Data().GetVoicePrefs().GetNarrator().GetName());
}

TEST_F(KVAssignVoicesDialogTest, AnElementTheNarratorSkipsShowsUncheckedAndCheckingItReadsIt) {
    KVAssignVoicesDialog dialog(*mTextOf);
    // Stays -1 if no row has the name; the assertion then stops the test before the cast to an
    // unsigned index.
    int character = -1;
    for (std::size_t i = 0; i < dialog.GetElementRows().size(); ++i)
        if (dialog.GetElementRows()[i].name == "Character") character = static_cast<int>(i);
    ASSERT_GE(character, 0);
    EXPECT_FALSE(dialog.GetElementRows()[static_cast<std::size_t>(character)].read);
    dialog.SetElementRead(character, true);
    dialog.Accept();
    EXPECT_EQ((std::set<std::string>{"DIALOGUE"}), Data().GetVoicePrefs().GetSkippedElements());
}

TEST_F(KVAssignVoicesDialogTest, AnActorsNameIsUniqueAndNotEmpty) {
    KVAssignVoicesDialog dialog(*mTextOf);
    // Refused in turn: another actor's name, the actor's own present name, an empty name, and an
    // index past the four actors.
    EXPECT_FALSE(dialog.RenameActor(0, "Bob Actor"));
    EXPECT_FALSE(dialog.RenameActor(0, "Ann Actor"));
    EXPECT_FALSE(dialog.RenameActor(0, ""));
    EXPECT_FALSE(dialog.RenameActor(9, "X"));
    EXPECT_TRUE(dialog.RenameActor(0, "Anna Actor"));
    EXPECT_EQ("Anna Actor", Data().GetActors()[0].GetName());
    // Voice, speed and pitch are passed; gender and age are not, and read 0 and 2 for this actor,
    // which was made from a name alone.
    dialog.SetActorVoice(1, "voice-b", 0, 4);
    const KVVoiceSpec& voice = Data().GetActors()[1].GetVoiceSpec();
    EXPECT_EQ("voice-b", voice.macVoice);
    EXPECT_EQ(0, voice.speed);
    EXPECT_EQ(4, voice.pitch);
    EXPECT_EQ(0, voice.gender);
    EXPECT_EQ(2, voice.age);
}

TEST_F(KVAssignVoicesDialogTest, ANewActorTakesTheFirstFreeNumberFromTheCount) {
    KVAssignVoicesDialog dialog(*mTextOf);
    // AddActor returns the index of the new last entry. "New Actor 4" is already taken among the
    // four actors, so the first addition is 5 and the next is 6.
    EXPECT_EQ(4, dialog.AddActor());
    EXPECT_EQ("New Actor 5", Data().GetActors()[4].GetName());
    EXPECT_EQ(5, dialog.AddActor());
    EXPECT_EQ("New Actor 6", Data().GetActors()[5].GetName());
}

TEST_F(KVAssignVoicesDialogTest, DeletingAnActorLeavesTheNamesThatNamedIt) {
    KVAssignVoicesDialog dialog(*mTextOf);
    // Removes Bob Actor. MARA keeps the name and so resolves to -1, while the narrator's Cy Actor
    // is found again by name at index 1, having moved down from 2.
    dialog.DeleteActor(1);
    EXPECT_EQ((std::vector<std::string>{"Ann Actor", "Cy Actor", "New Actor 4"}), dialog.GetActorNames());
    EXPECT_EQ("Bob Actor", Data().GetSmartTypeCharacters()[0].GetActor());
    EXPECT_EQ(-1, dialog.GetActorOfCharacter(0));
    EXPECT_EQ(1, dialog.GetNarratorActor());
}

TEST_F(KVAssignVoicesDialogTest, CancelGivesTheDocumentBackByteForByte) {
    const std::string saved = SavedBytes();
    KVAssignVoicesDialog dialog(*mTextOf);
    dialog.AddActor();
    dialog.DeleteActor(0);
    // Indexes follow the list as it now stands: with Ann Actor deleted, 0 is Bob Actor and 1 is Cy
    // Actor.
    dialog.RenameActor(0, "Robert");
    dialog.SetActorVoice(1, "voice-z", 4, 0);
    dialog.SetActorOfCharacter(1, 2);
    dialog.SetNarratorActor(0);
    dialog.SetElementRead(0, false);
    // Cancel must undo even what Accept has committed, so the dialog has to keep the opening state
    // past OK.
    dialog.Accept();
    dialog.Cancel();
    EXPECT_EQ(saved, SavedBytes());
}

// Before, OK kept the new voices without marking the script modified, so closing it did not ask
// to save them.
TEST_F(KVAssignVoicesDialogTest, OkMarksTheScriptModifiedOnlyWhenTheVoicesChanged) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*edit)(KVAssignVoicesDialog&);
        bool modified;
    };
    const Case cases[] = {
        {"nothing", [](KVAssignVoicesDialog&) {}, false},
        {"an actor's voice", [](KVAssignVoicesDialog& d) { d.SetActorVoice(1, "voice-z", 4, 0); }, true},
        {"an actor renamed", [](KVAssignVoicesDialog& d) { d.RenameActor(0, "Robert"); }, true},
        {"a character's actor", [](KVAssignVoicesDialog& d) { d.SetActorOfCharacter(1, 2); }, true},
        {"the narrator's actor", [](KVAssignVoicesDialog& d) { d.SetNarratorActor(0); }, true},
        {"an element read", [](KVAssignVoicesDialog& d) { d.SetElementRead(0, false); }, true},
        {"a new actor", [](KVAssignVoicesDialog& d) { d.AddActor(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left the flag set, which would hide a dialog that fails to set
        // it.
        mScreenplay->SetModified(false);
        KVAssignVoicesDialog dialog(*mTextOf);
        c.edit(dialog);
        dialog.Accept();
        // Marking is a step of its own after Accept, and an unedited dialog must leave the flag
        // alone.
        dialog.MarkDocumentIfChanged();
        EXPECT_EQ(c.modified, mScreenplay->IsModified());
        // Puts the voices back, so that each case starts from the cast of SetUp and edits do not
        // pile up.
        dialog.Cancel();
    }
}

}  // namespace
