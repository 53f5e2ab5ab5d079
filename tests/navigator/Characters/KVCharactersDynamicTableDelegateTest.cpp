// The characters table over a script: counts, trait cells, layout kept in the script, sorting,
// cell edits addressed to their row's character, and the trait commands of the header menu with
// the dialogs answered here.

#include "navigator/Characters/KVCharactersDynamicTableDelegate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVStreamFactory.h"
#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "navigator/Characters/KVCharacterMessages.h"
#include "navigator/Characters/KVNavCharactersController.h"
#include "navigator/Tables/KVDynamicTableExporter.h"
#include "platform/Files/KMFileSystemFactory.h"
#include "platform/Files/KMStreamFactory.h"
#include "script/Characters/Filters/KVFilterSetManagerBase.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVSeamSwap.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;
using KVTableTypes::Cell;
using KVTableTypes::Row;
using Delegate = KVCharactersDynamicTableDelegate;

namespace {

// Keeps the table-cell messages and the gathered counts that reach the pane.
class PaneMessages : public KVObserver {
public:
    // Four names are watched because the tests check the order in which different messages arrive,
    // not just that they arrive.
    PaneMessages() {
        KVNotificationCenter::GetInstance().AddObserver(this, KVTableCellUpdateMessage::kName);
        KVNotificationCenter::GetInstance().AddObserver(this, KVCastReportDataGathered::kName);
        KVNotificationCenter::GetInstance().AddObserver(this, Delegate::kSelectedCharacter);
        KVNotificationCenter::GetInstance().AddObserver(this, Delegate::kTraitRenamed);
    }
    ~PaneMessages() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    // Flattens each message to one string: an edit becomes "BOB:Role=Extra", a gathering "gathered
    // 3". Other messages give name, space and data, so one without data ends in a space.
    void Notify(const KVNotification& n) override {
        if (const auto* edit = dynamic_cast<const KVTableCellUpdateMessage*>(n.GetMessage()))
            seen.push_back(edit->GetRowKey() + ":" + edit->GetCell().key + "=" + edit->GetCell().text);
        else if (const auto* gathered = dynamic_cast<const KVCastReportDataGathered*>(n.GetMessage()))
            seen.push_back("gathered " + std::to_string(gathered->GetCharacters()->size()));
        else
            seen.push_back(n.GetName() + " " + n.GetData());
    }
    std::vector<std::string> seen;
};

// A table over a small script whose figures the tests know by heart. Dialogs are answered from
// mAlertAnswer and mAnswers, and what they asked is kept in mAlerts and mQuestions, so a test sets
// the answers before it chooses a command.
class CharactersTableTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        mScript = MakeScriptWithSceneList();
        // ANNA speaks twice in the house and once in the park, under three spellings of her cue
        // that must count as one character. BOB speaks once, in the park.
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                                 {"ANNA", C},
                                                 {"Hello.", D},
                                                 {"ANNA (CONT'D)", C},
                                                 {"Still here.", D},
                                                 {"EXT. PARK - NIGHT", SH},
                                                 {"BOB", C},
                                                 {"Hi.", D},
                                                 {"anna", C},
                                                 {"Bye.", D}});
        mScript->ScriptChanged();
        // CARL has no cue in the text. He is known from the cast of the first scene alone, which
        // gives the tests a character with a non-speaking scene.
        mScript->GetScene(0).AddCastMember("CARL", KVAttributedString(), false);
        mTraits = mScript->GetCharacterTraits();
        mTraits->AddTrait("Role");
        mTraits->AddTrait("Gender");
        // The arguments run value, trait, character, while GetCharacterTrait takes the character
        // first and then the trait.
        mTraits->SetCharacterTrait("Lead", "Role", "ANNA");
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        auto delegate = std::make_shared<Delegate>();
        // A plain pointer for the tests' queries. The local shared pointer ends with SetUp, so
        // this one is good only as long as the table keeps the delegate.
        mDelegate = delegate.get();
        mTable = std::make_unique<NVShadowTable>("Char", delegate);
        mTable->LoadColumns();
        mTable->ApplySavedSort();
        mTable->Rebuild();
        // The handlers installed here and below capture this fixture, so the previous ones are
        // kept for TearDown to put back.
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return mAlertAnswer;
        });
        // Answers are used up from the front. An empty queue answers like a cancelled dialog, and
        // so does an answer that the question's own filter refuses, so a refused name never
        // reaches the command.
        mPreviousAsker = KVDialogUtils::SetStringAsker([this](const KVStringQuestion& question) {
            mQuestions.push_back(question.prompt);
            std::optional<std::string> answer = mAnswers.empty() ? std::nullopt : mAnswers.front();
            if (!mAnswers.empty()) mAnswers.erase(mAnswers.begin());
            if (answer && question.filter && !question.filter(*answer)) return std::optional<std::string>();
            return answer;
        });
    }
    // The dialog handlers go first, since they point into this fixture. The table, the active
    // scope and the pane follow before the script, because the pane was made over a plain pointer
    // to it.
    void TearDown() override {
        KVDialogUtils::SetPresenter(mPreviousPresenter);
        KVDialogUtils::SetStringAsker(mPreviousAsker);
        mTable.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        KVPrintFactory::Reset();
        SCScriptFixture::TearDown();
    }

    std::vector<std::string> ColumnNames() const {
        std::vector<std::string> names;
        for (const KVTableColumn& column : mTable->GetColumns()) names.push_back(column.name);
        return names;
    }
    // Picks a header menu item for the given column. With `command` false the item lacks the
    // command kind and its title is taken as a column to show, as with "Scenes" or "Role ".
    void Choose(const std::string& title, const std::string& column, bool command = true) {
        KVContextMenuItem item(title, 0, true, false);
        if (command) item.extra1 = KVDynamicTable::kCommandKind;
        mTable->HeaderMenuItemChosen(item, column);
    }

    std::unique_ptr<KVScript> mScript;
    KVCharacterTraits* mTraits = nullptr;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    Delegate* mDelegate = nullptr;
    std::unique_ptr<NVShadowTable> mTable;
    KVDialogUtils::Presenter mPreviousPresenter;
    KVDialogUtils::StringAsker mPreviousAsker;
    std::vector<std::string> mAlerts;
    // The button index given to every alert: 0 goes ahead with a deletion, 1 cancels it.
    int mAlertAnswer = 0;
    // Replies to the coming name questions, first one first; an empty optional stands for Cancel.
    std::vector<std::optional<std::string>> mAnswers;
    std::vector<std::string> mQuestions;
};

TEST_F(CharactersTableTest, CountsDialoguesSpeakingAndNonSpeakingScenes) {
    // One column is shown, yet the checks below read the others too: a row carries the cells of
    // hidden columns as well.
    EXPECT_EQ(ColumnNames(), (std::vector<std::string>{"Character"}));
    EXPECT_EQ(mTable->ColumnTexts("Character"), (std::vector<std::string>{"ANNA", "BOB", "CARL"}));
    // ANNA's 3 are "Hello.", "Still here." and "Bye."; CARL is listed with 0 although he has no
    // line.
    EXPECT_EQ(mTable->ColumnTexts("Dialogues"), (std::vector<std::string>{"3", "1", "0"}));
    EXPECT_EQ(mTable->ColumnTexts("Scenes"), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(mTable->ColumnTexts("Speaking Scenes"), (std::vector<std::string>{"2", "1", "0"}));
    // What remains of Scenes after Speaking Scenes: 2 - 2 for ANNA, 1 - 1 for BOB, 1 - 0 for CARL.
    EXPECT_EQ(mTable->ColumnTexts("Non-Speaking Scenes"), (std::vector<std::string>{"0", "0", "1"}));
    // A trait's column is named by the trait and one trailing space, so the column "Role " belongs
    // to the trait "Role". Lookups must use the right one of the two forms.
    EXPECT_EQ(mTable->ColumnTexts("Role "), (std::vector<std::string>{"Lead", "", ""}));
    EXPECT_EQ(mTable->ColumnTexts("Gender "), (std::vector<std::string>{"", "", ""}));
}

TEST_F(CharactersTableTest, ARebuildTheTextDidNotCauseReadsOnlyTheCasts) {
    // SetUp has already built the table, so the counter is compared with its value here and not
    // with 0.
    const int walks = mDelegate->GetGatherer().GetWalkCount();
    mTable->Rebuild();
    EXPECT_EQ(mDelegate->GetGatherer().GetWalkCount(), walks);
    // A cast change leaves the text alone, so DORA has to turn up without the text being walked
    // for her.
    mScript->GetScene(1).AddCastMember("DORA", KVAttributedString(), false);
    mTable->Rebuild();
    EXPECT_EQ(mTable->ColumnTexts("Character").back(), "DORA");
    mScript->GetText()->TypeText("x");
    mTable->Rebuild();
    // One more walk covers both the rebuild for DORA and the one for the typed letter.
    EXPECT_EQ(mDelegate->GetGatherer().GetWalkCount(), walks + 1);
}

// Failed before: each new characters table (every switch to the tab) walked the whole text again.
TEST_F(CharactersTableTest, AnotherGathererReusesTheWalkUntilTheTextChanges) {
    KVCharacterGatherer first;
    const KVCharacterDataList counted = first.Gather(*mScript);
    KVCharacterGatherer second;
    EXPECT_EQ(second.Gather(*mScript), counted);
    // The counter belongs to the gatherer and rises when it walks the text itself, so counts taken
    // from a shared walk leave it at 0.
    EXPECT_EQ(second.GetWalkCount(), 0);
    ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH},
                                             {"ANNA", C},
                                             {"Hello.", D},
                                             {"EXT. PARK - NIGHT", SH},
                                             {"EVE", C},
                                             {"Hi.", D}});
    mScript->ScriptChanged();
    const KVCharacterDataList after = second.Gather(*mScript);
    // The second gatherer is the first to ask after the change, so the new walk falls to it.
    EXPECT_EQ(second.GetWalkCount(), 1);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().name, "EVE");
    EXPECT_EQ(after.back().dialogues, 1);
    // The walk of the changed text is shared too; the first gatherer never walked, for the
    // table's own walk was there before it.
    EXPECT_EQ(first.Gather(*mScript), after);
    EXPECT_EQ(first.GetWalkCount(), 0);
}

// Every cell of every row in display order, as "key=text#number".
std::vector<std::string> RowTexts(const KVDynamicTable& table) {
    std::vector<std::string> texts;
    // Hidden columns are included, and the number is written beside the text so that a cell with
    // the right text but a wrong sort value still shows up as a difference.
    for (int row = 0; row < table.GetRowCount(); ++row)
        for (const Cell& cell : table.GetRow(row))
            texts.push_back(cell.key + "=" + cell.text + "#" + std::to_string(cell.number));
    return texts;
}

TEST_F(CharactersTableTest, ARebuildNothingChangedForAnswersTheKeptCounts) {
    // This counter is apart from the walk counter: a cast change calls for a new count but not for
    // a new walk.
    const int counts = mDelegate->GetGatherer().GetCountCount();
    const std::vector<std::string> before = RowTexts(*mTable);
    mTable->Rebuild();
    EXPECT_EQ(mDelegate->GetGatherer().GetCountCount(), counts);
    EXPECT_EQ(RowTexts(*mTable), before);
    // A cast changed in place (no text edit) is counted again.
    mScript->GetScene(1).AddCastMember("DORA", KVAttributedString(), false);
    mTable->Rebuild();
    EXPECT_EQ(mDelegate->GetGatherer().GetCountCount(), counts + 1);
    EXPECT_EQ(mTable->ColumnTexts("Character").back(), "DORA");
    // Removal is tried as well as adding, since counts wrongly kept would go on listing DORA.
    mScript->GetScene(1).RemoveCastMember("DORA");
    mTable->Rebuild();
    EXPECT_EQ(mTable->ColumnTexts("Character"), (std::vector<std::string>{"ANNA", "BOB", "CARL"}));
}

// The kept counts against a fresh table's over seeded random edits: typing, Return, a heading
// deleted, a scene pasted, casts changed and rebuilds that nothing caused.
TEST_F(CharactersTableTest, KeptCountsEqualAFreshTablesOverRandomEdits) {
    // Sorted by falling dialogue counts, so that an edit can move rows and not merely change their
    // cells.
    mTable->SetSort("Dialogues", false);
    const std::vector<std::string> names = {"ANNA", "BOB", "CARL", "DORA", "EVE"};
    // The script is not made anew for each seed: seed 2 starts from the text and casts seed 1
    // left, so the 240 steps form one long history.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // A fixed seed repeats the same run with the same standard library, and the failure
        // message names seed and step, so a failure can be replayed.
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> percent(0, 99);
        KVSPText& text = *mScript->GetText();
        for (int step = 0; step < 40; ++step) {
            const int length = text.GetTextLength();
            // Scales 0 to 99 onto the text: with 201 characters a draw of 50 gives 100 and the
            // highest, 99, gives 198. The offset thus stays inside the text, and a text of one
            // character or none uses 0.
            const int at = length > 1 ? percent(random) * (length - 1) / 100 : 0;
            // Choices 0 to 5 are edits and 6 is none. A choice whose scene condition fails also
            // edits nothing, but is still followed by ScriptChanged.
            const int choice = percent(random) % 7;
            const std::string name = names[static_cast<std::size_t>(percent(random)) % names.size()];
            const int sceneCount = mScript->GetSceneCount();
            // With no scenes left the index is -1, which the conditions below turn away before
            // GetScene is called.
            const int scene = sceneCount > 0 ? percent(random) % sceneCount : -1;
            if (choice == 0) {
                text.InsertTextAt(KVString("x"), KVRangeSpec(at));
            } else if (choice == 1) {
                text.InsertTextAt(KVString("\r"), KVRangeSpec(at));
            } else if (choice == 2 && scene > 0) {
                // The scene's offset leads to its heading paragraph, whose range is then deleted.
                // Scene 0 is left out by the condition above, so the first heading is not removed
                // this way.
                const KVPositionSpec start(mScript->GetScene(scene).GetOffset());
                const KVGenericRange<int> heading = *KVParagraphIterator::Begin(text, &start);
                text.DeleteText(KVRangeSpec(heading.start, heading.end));
            } else if (choice == 3) {
                // The leading return ends the paragraph at the offset, so the heading starts one
                // of its own even when the paste lands in the middle of a line.
                text.InsertTextAt(KVString("\rINT. ATTIC - NIGHT\r" + name + "\rWho?\r"), KVRangeSpec(at));
            } else if (choice == 4 && scene >= 0) {
                // The name may be in this cast already, just as the removal below may find nobody
                // to remove; both must leave the two tables equal.
                mScript->GetScene(scene).AddCastMember(name, KVAttributedString(), false);
            } else if (choice == 5 && scene >= 0) {
                mScript->GetScene(scene).RemoveCastMember(name);
            }
            // Choice 6 reports no change, so the rebuild after it is the one that may answer from
            // the kept counts.
            if (choice != 6) mScript->ScriptChanged();
            mTable->Rebuild();
            // A new delegate has no counts of its own to fall back on, so its rows are the measure
            // for the long-lived table. It must get the same sort, or the rows would differ in
            // order alone.
            NVRecordingTable fresh("Char", std::make_shared<Delegate>());
            fresh.LoadColumns();
            fresh.SetSort(mTable->GetSortColumn(), mTable->IsSortAscending());
            fresh.Rebuild();
            ASSERT_EQ(RowTexts(*mTable), RowTexts(fresh)) << "seed " << seed << " step " << step;
            // A view told only each rebuild's changes shows the rows as they are.
            ASSERT_EQ(mTable->DumpRows(), mTable->DumpShown()) << "seed " << seed << " step " << step;
            // Nobody clicks a row in this test, so the moving rows must not leave the old table
            // with a selection that a new one lacks.
            ASSERT_EQ(mTable->GetSelectedRow(), fresh.GetSelectedRow());
        }
    }
}

TEST_F(CharactersTableTest, EveryGatheringReachesThePane) {
    // Made after SetUp's rebuild, so the list holds just the one message of the rebuild below; the
    // 3 are ANNA, BOB and CARL.
    PaneMessages messages;
    mTable->Rebuild();
    EXPECT_EQ(messages.seen, (std::vector<std::string>{"gathered 3"}));
}

TEST_F(CharactersTableTest, TheLayoutIsKeptInTheScript) {
    Choose("Scenes", "Character", false);
    EXPECT_EQ(ColumnNames(), (std::vector<std::string>{"Character", "Scenes"}));
    // Showing a column is enough to store the layout, with each column's name, width and type; the
    // type is empty for columns that are not traits.
    EXPECT_EQ(mScript->GetTableColumns(Delegate::kTableKey),
              (KVScript::TableColumns{{"Character", 150, ""}, {"Scenes", 50, ""}}));
    // A stored layout with three oddities: "Bogus" names no column and is dropped, the trait is
    // stored as "Role" but comes back as "Role ", and the missing Character column is added at the
    // end.
    mScript->SetTableColumns(Delegate::kTableKey,
                             {{"Dialogues", 70, ""}, {"Bogus", 40, ""}, {"Role", 55, "TraitColumnType"}});
    mTable->LoadColumns();
    EXPECT_EQ(ColumnNames(), (std::vector<std::string>{"Dialogues", "Role ", "Character"}));
    EXPECT_EQ(mTable->GetColumnWidth("Dialogues"), 70);
    // Trait columns offer the values already in use as a list.
    EXPECT_EQ(mTable->GetColumns()[1].kind, KVTableColumn::kValueList);
}

TEST_F(CharactersTableTest, CountsSortAsNumbersAndEqualValuesByName) {
    const Delegate& delegate = *mDelegate;
    // Builds just the cells a comparison needs; the count goes in both as text and as the number
    // it should be sorted by.
    const auto row = [](const std::string& name, int scenes) {
        return Row{Cell("Character", name),
                   Cell("Scenes", std::to_string(scenes), static_cast<float>(scenes))};
    };
    // Compared as text "10" would come before "9", so this holds only when the numbers decide.
    EXPECT_TRUE(delegate.IsRowGreater(row("A", 10), row("B", 9), "Scenes"));
    // The counts tie at 3, so the names decide and b comes after A.
    EXPECT_TRUE(delegate.IsRowGreater(row("b", 3), row("A", 3), "Scenes"));
    // Names differing only in case order apart: neither row is lost.
    EXPECT_NE(delegate.IsRowGreater(row("ann", 3), row("ANN", 3), "Character"),
              delegate.IsRowGreater(row("ANN", 3), row("ann", 3), "Character"));
}

TEST_F(CharactersTableTest, TheFilterSearchesEveryCellTraitsIncluded) {
    // Matches the "Lead" in ANNA's Role cell, in spite of the capital and although the Role column
    // is not shown.
    mTable->SetFilter("lead");
    mTable->Rebuild();
    EXPECT_EQ(mTable->ColumnTexts("Character"), (std::vector<std::string>{"ANNA"}));
}

// A trait edit went to the character last selected in the pane, not to the row edited.
TEST_F(CharactersTableTest, ACellEditCarriesItsRowsCharacterAndTrimmedValue) {
    PaneMessages messages;
    Choose("Role ", "Character", false);
    // Rows stand in the order ANNA, BOB, CARL, and no row has been clicked when the edit is made.
    const int bob = 1;
    // The message must carry the row's own character, the trait name without the column's trailing
    // space, and the value without its blanks and tab.
    mTable->EditCell(bob, "Role ", "  Extra\t");
    EXPECT_EQ(messages.seen.back(), "BOB:Role=Extra");
    mTable->ClickCell(0, 0);
    EXPECT_EQ(messages.seen.back(), "Navigator Selected Character ANNA");
    // The edit leaves the table as a message. No pane is listening here to store it, so "Extra"
    // has not joined the values.
    EXPECT_EQ(mTable->GetValueList("Role "), (std::vector<std::string>{"Lead"}));
}

TEST_F(CharactersTableTest, TheHeaderMenuOffersTraitCommandsOnTraitColumnsOnly) {
    Choose("Role ", "Character", false);
    const auto titles = [](const KVContextMenuItem::ItemList& items) {
        std::vector<std::string> all;
        for (const auto& item : items) all.push_back(item->title);
        return all;
    };
    const KVContextMenuItem::ItemList scenes = mTable->BuildHeaderMenu("Scenes");
    EXPECT_EQ(titles(scenes),
              (std::vector<std::string>{"Add Trait...", "-", "Show/Hide Traits", "-", "Character",
                                        "Dialogues", "Scenes", "Speaking Scenes", "Non-Speaking Scenes"}));
    EXPECT_FALSE(scenes[4]->enabled);  // the default sort column stays
    // The shown trait stands above the separator and is marked; the hidden one stands below it,
    // unmarked.
    EXPECT_EQ(titles(scenes[2]->subItems), (std::vector<std::string>{"Role ", "-", "Gender "}));
    EXPECT_TRUE(scenes[2]->subItems[0]->marked);
    EXPECT_FALSE(scenes[2]->subItems[2]->marked);
    const KVContextMenuItem::ItemList role = mTable->BuildHeaderMenu("Role ");
    // On a trait's column the commands for that trait come at the top of the menu.
    EXPECT_EQ(titles(role)[0], "Hide this Trait");
    EXPECT_EQ(titles(role)[2], "Delete this Trait");
    // Before, a script without traits offered an enabled "Show/Hide Traits" with nothing in it.
    EXPECT_TRUE(scenes[2]->enabled);
    ASSERT_TRUE(mTraits->DeleteTrait("Role") && mTraits->DeleteTrait("Gender"));
    // The traits were deleted directly and not by the table's command, so the column is hidden
    // here by hand.
    mTable->HideColumn("Role ");
    const KVContextMenuItem::ItemList bare = mTable->BuildHeaderMenu("Character");
    EXPECT_EQ(titles(bare)[2], "Show/Hide Traits");
    EXPECT_TRUE(bare[2]->subItems.empty());
    EXPECT_FALSE(bare[2]->enabled);
}

TEST_F(CharactersTableTest, AddingATraitTrimsItsNameAndTheFilterExplainsRefusals) {
    mAnswers = {std::string("  Height  ")};
    Choose("Add Trait...", "Character");
    EXPECT_TRUE(mTraits->HasTrait("Height"));
    // The one space at the end belongs to the column name; those typed around "Height" are gone.
    EXPECT_EQ(ColumnNames().back(), "Height ");
    struct FilterCase {
        std::string text;
        std::string message;
    };
    // A name that differs only in case is refused with the existing spelling in the message, an
    // exact match with the shorter text, and a name of blanks as blank.
    const std::vector<FilterCase> cases = {
        {"role", "Trait already exists as 'Role'"},
        {"Role", "Trait already exists"},
        {"   ", "Trait names cannot be blank"},
    };
    for (const FilterCase& c : cases) {
        mAlerts.clear();
        // The filter is called directly, without a dialog, so the single alert checked below is
        // its own.
        EXPECT_FALSE(Delegate::AcceptNewTraitName(*mTraits, c.text));
        EXPECT_EQ(mAlerts, (std::vector<std::string>{c.message}));
    }
    mAlerts.clear();
    // A trait may change the case of its own name: the only clash is with itself, so no alert is
    // raised. "gender" clashes with another trait and is refused.
    EXPECT_TRUE(Delegate::AcceptRenamedTraitName(*mTraits, "Role", "role"));
    EXPECT_FALSE(Delegate::AcceptRenamedTraitName(*mTraits, "Role", "gender"));
    EXPECT_EQ(mAlerts, (std::vector<std::string>{"Trait already exists as 'Gender'"}));
}

TEST_F(CharactersTableTest, RenamingAndDeletingATraitKeepTheColumnsInStep) {
    Choose("Role ", "Character", false);
    PaneMessages messages;
    // A cancelled question must change nothing, so not even a gathering is announced.
    mAnswers = {std::nullopt};
    Choose("Rename this Trait...", "Role ");
    EXPECT_TRUE(messages.seen.empty());
    mAnswers = {std::string("Part")};
    Choose("Rename this Trait...", "Role ");
    // The new counts go out before the rename is announced; the rename carries no data, hence the
    // space at its end.
    EXPECT_EQ(messages.seen, (std::vector<std::string>{"gathered 3", "Character Trait Renamed "}));
    EXPECT_TRUE(mTable->IsColumnShown("Part "));
    // The characters keep their values under the new name.
    EXPECT_EQ(mTraits->GetCharacterTrait("ANNA", "Part"), "Lead");
    // Too long for the question, so the prompt shortens it: 13 characters, three dots and 14
    // characters make 30 in place of 40.
    const std::string longName(40, 'x');
    mTraits->AddTrait(longName);
    Choose(Delegate::TraitColumnName(longName), "Character", false);
    // Cancelled, since the question's wording is what matters; the asker notes the prompt before
    // it looks for an answer.
    mAnswers = {std::nullopt};
    Choose("Rename this Trait...", Delegate::TraitColumnName(longName));
    EXPECT_EQ(mQuestions.back(),
              "Rename Trait \n \"" + std::string(13, 'x') + "..." + std::string(14, 'x') + "\" \n to: ");

    // First refused, then confirmed, so the trait is seen to survive the question itself.
    mAlertAnswer = 1;  // "Cancel"
    Choose("Delete this Trait", "Part ");
    EXPECT_TRUE(mTraits->HasTrait("Part"));
    mAlertAnswer = 0;
    Choose("Delete this Trait", "Part ");
    EXPECT_FALSE(mTraits->HasTrait("Part"));
    EXPECT_FALSE(mTable->IsColumnShown("Part "));
}

// The choices kept for a pair of traits named the trait as it was: after a rename the pane
// lost its trait and the stored pair no longer matched anything.
TEST_F(CharactersTableTest, TheChartsChoicesFollowARenamedTrait) {
    mTraits->SetCharacterTrait("Female", "Gender", "ANNA");
    // A real pane beside the table. It learns of the rename through the notifications it
    // subscribes to.
    KVNavCharactersController pane;
    pane.Subscribe();
    // Built again after the pane subscribed, so that the pane receives the counts its charts are
    // drawn from.
    mTable->Rebuild();
    pane.SelectTrait(0, "Role");
    pane.SelectTrait(1, "Gender");
    pane.SelectAttribute(0, "Lead");
    pane.SelectAttribute(1, "Female");
    pane.SetMinCount(2);
    mAnswers = {std::string("Part")};
    Choose("Rename this Trait...", "Role ");
    EXPECT_EQ(pane.GetTraitName(0), "Part");
    EXPECT_EQ(pane.GetCharacterChart()[0].back().label, "Lead");
    // Leaves the pair and blanks the first choice, so that the values found after returning to
    // Gender must come from what was stored for Part and Gender, not from what the pane still
    // held.
    pane.SelectTrait(1, "");
    pane.SelectAttribute(0, "");
    pane.SelectTrait(1, "Gender");
    EXPECT_EQ(pane.GetAttribute(0), "Lead");
    EXPECT_EQ(pane.GetAttribute(1), "Female");
    EXPECT_EQ(pane.GetMinCount(), 2u);
    const KVFilterSetManagerBase* sets = pane.GetFilterSetManager();
    // A stored set that still named "Role" would never match the pane's traits again.
    for (const KVFilterSet& set : sets->GetFilterSets())
        for (const std::shared_ptr<KVFilter>& filter : set) EXPECT_NE(filter->GetValue(), "Role");
}

TEST_F(CharactersTableTest, TheExportWritesTheRowsShownUnderCharactersTraits) {
    // An "a" in either case occurs in the cells of ANNA and CARL but in none of BOB's, so his row
    // must be missing from the file.
    mTable->SetFilter("a");
    mTable->Rebuild();
    std::vector<std::string> events;
    // The sink refers to the local list of events, so the previous one has to be back before this
    // test ends.
    const KVUsageAnalytics::Sink previousSink = KVUsageAnalytics::SetSink(
        [&](const KVUsageAnalytics::Event& e) { events.push_back(e.category + "/" + e.name); });
    // The export writes a real file, so the platform's factories are put in place for it and reset
    // afterwards.
    KVFileSystemFactory::SetInstance(std::make_unique<KMFileSystemFactory>());
    KVStreamFactory::SetInstance(std::make_unique<KMStreamFactory>());
    const std::string path =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/nv-characters.csv";
    std::string proposed;
    std::pair<bool, std::string> result;
    {
        // The chooser refers to locals and is needed for the export alone, so the block ends its
        // life right after.
        const kvtest::SeamSwap chooser(&KVDynamicTableExporter::SetFileChooser,
                                       [&](const std::string& name, const std::string&) {
                                           proposed = name;
                                           return std::optional<std::string>(path);
                                       });
        result = mTable->Export();
    }
    KVFileSystemFactory::Reset();
    KVStreamFactory::Reset();
    KVUsageAnalytics::SetSink(previousSink);
    EXPECT_EQ(result, std::make_pair(true, std::string(KVDynamicTableExporter::kExported)));
    EXPECT_EQ(proposed, "Untitled Characters Traits.csv");
    EXPECT_EQ(events, (std::vector<std::string>{"CharacterTraits/ExportCSV"}));
    // Read as binary so that the UTF-8 byte order mark and the line ends are compared as written;
    // the last row has no line end after it.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses round the first argument keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Every cell of the rows shown: the counts and each trait, whether its column shows or not.
    EXPECT_EQ(
        text,
        "\xEF\xBB\xBF\"Character\",\"Dialogues\",\"Scenes\",\"Speaking Scenes\",\"Non-Speaking Scenes\","
        "\"Gender \",\"Role \"\n\"ANNA\",\"3\",\"2\",\"2\",\"0\",\"\",\"Lead\"\n"
        "\"CARL\",\"0\",\"1\",\"0\",\"1\",\"\",\"\"");
}

}  // namespace
