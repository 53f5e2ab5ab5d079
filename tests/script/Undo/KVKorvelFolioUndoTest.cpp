#include "script/Undo/KVKorvelFolioUndo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;
using ScriptTesting::SCScriptFixture;
namespace Types = KVElementTypes;

const std::vector<SCParagraph> kScript = {
    {"INT. HOUSE", Types::kSceneHeading},  // 0
    {"She waits.", Types::kAction},        // 11
    {"EXT. ROAD", Types::kSceneHeading},   // 22
    {"Cars pass.", Types::kAction},        // 32
};
constexpr int kSecondHeading = 22;
// An undo type without a name of its own.
constexpr int kPlainEdit = 16;

// A tag record that lists the changes it was given.
class SCTagsUndo : public KVUndoObject {
public:
    explicit SCTagsUndo(std::vector<int> changes) : changes(std::move(changes)) {}
    void RecordChange(int actionID, const void*) override { changes.push_back(actionID); }
    bool IsEmpty() const override { return false; }
    std::unique_ptr<KVUndoObject> Undo() override {
        ++undone;
        return std::make_unique<SCTagsUndo>(changes);
    }

    std::vector<int> changes;
    int undone = 0;
};

// What the screenplay keeps beside its text, in a comparable form.
struct SideData {
    std::vector<std::string> runs;  // "start-end title"
    std::vector<std::pair<int, int>> deletions;
    std::vector<std::string> notes;  // "id@anchor text"
    std::vector<std::string> pages;  // "offset label" of the locked pages

    bool operator==(const SideData&) const = default;
};

class KVKorvelFolioUndoTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        mText = mScript->GetText();
        ScriptTesting::FillParagraphs(*mScript, kScript);
    }
    void TearDown() override {
        KVKorvelFolioUndo::SetTagsUndoMaker({});
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    KVSPParagraphRun& RunAt(int offset) {
        KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
        if (!runs.GetRunAt(KVPositionSpec(offset))) runs.SetRunAt(KVSPParagraphRun(), offset);
        return *runs.GetRunAt(KVPositionSpec(offset));
    }

    SideData Capture() {
        SideData data;
        for (const KVSPParagraphRun& run : mText->GetParagraphDataMgr()->GetRuns())
            data.runs.push_back(std::to_string(run.GetRange().start) + "-" +
                                std::to_string(run.GetRange().end) + " " + run.GetTitle());
        for (const KVDeletionRun& run : mScript->GetDeletionMgr().GetDeletionRuns())
            data.deletions.emplace_back(run.GetPosition(), run.GetRevisionID());
        for (const KVScriptNote& note : mText->GetScriptNoteMgr().GetNoteCopies())
            data.notes.push_back(std::to_string(note.id) + "@" + std::to_string(note.anchor) + " " +
                                 note.text);
        for (const KVPageRun& page : Pages().GetPageRuns())
            data.pages.push_back(std::to_string(page.GetOffset()) + " " + page.GetLabel());
        return data;
    }
    KVLockedPageMgr& Pages() { return mText->GetTextData().GetLockedPageMgr(); }
    // Runs, locked pages, deleted-text runs and an anchored note, none in the history.
    void AddSideData() {
        RunAt(0).SetTitle("House");
        RunAt(kSecondHeading).SetTitle("Road");
        mScript->GetDeletionMgr().AddDeletionRun(3, 5);
        mScript->GetDeletionMgr().AddDeletionRun(4, 30);
        mText->GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, 5, kSecondHeading);
        Pages().SetPageRuns({KVPageRun(0, 0, 0, "1"), KVPageRun(kSecondHeading, 1, 0, "2")});
        mDocument->ClearAll();
    }
    KVKorvelFolioUndo* TypeAt(int offset, const KVKey& key) {
        mText->SetSelection(KVRangeSpec(offset, offset), KVFolioText::CaretDisplay::kShown);
        KVKeyEvent event(false, false, false, 0, key);
        mText->CharTyped(event);
        return dynamic_cast<KVKorvelFolioUndo*>(mDocument->GetTopUndo());
    }

    std::unique_ptr<KVKorvelFolioUndo> MakeRecord(int undoType = kPlainEdit) {
        return std::make_unique<KVKorvelFolioUndo>(undoType, mText);
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

TEST_F(KVKorvelFolioUndoTest, TheScreenplayTextMakesThisRecordForItsEdits) {
    const std::unique_ptr<KVUndoObject> record = mScript->CreateUndoObject(kPlainEdit);
    auto* screenplay = dynamic_cast<KVKorvelFolioUndo*>(record.get());
    ASSERT_NE(nullptr, screenplay);
    EXPECT_EQ(mText, screenplay->GetScreenplayText());
}

// The edit deletes the first scene's action line (moving the locked page that starts the second
// scene), retitles the second scene, marks a deletion, adds a note and locks another page; undo
// puts every part back, redo makes every part again.
TEST_F(KVKorvelFolioUndoTest, UndoAndRedoPutTheSideDataBackWithTheText) {
    RunAt(0).SetTitle("House");
    RunAt(kSecondHeading).SetTitle("Road");
    mScript->GetDeletionMgr().AddDeletionRun(3, 30);
    mText->GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, 5, kSecondHeading);
    Pages().SetPageRuns({KVPageRun(0, 0, 0, "1"), KVPageRun(kSecondHeading, 1, 0, "2")});
    mDocument->ClearAll();
    const SideData before = Capture();
    const std::string textBefore = ScriptTesting::ContentOf(*mText);

    {
        KVUndoScope scope(mText, kPlainEdit);
        mText->DeleteText(KVRangeSpec(11, 22));
        RunAt(kSecondHeading - 11).SetTitle("Highway");
        mScript->GetDeletionMgr().AddDeletionRun(4, 11);
        mText->GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, 9, 0);
        KVLockedPageMgr::Runs pages = Pages().GetPageRuns();
        pages.push_back(KVPageRun(kSecondHeading, 2, 0, "2A"));
        Pages().SetPageRuns(pages);
    }
    const SideData after = Capture();
    const std::string textAfter = ScriptTesting::ContentOf(*mText);
    ASSERT_NE(before, after);
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    ASSERT_NE(nullptr, dynamic_cast<KVKorvelFolioUndo*>(mDocument->GetTopUndo()));

    mDocument->Undo();
    EXPECT_EQ(textBefore, ScriptTesting::ContentOf(*mText));
    EXPECT_EQ(before, Capture());
    ASSERT_NE(nullptr, dynamic_cast<KVKorvelFolioUndo*>(mDocument->GetTopRedo()));

    mDocument->Redo();
    EXPECT_EQ(textAfter, ScriptTesting::ContentOf(*mText));
    EXPECT_EQ(after, Capture());

    mDocument->Undo();
    EXPECT_EQ(before, Capture());
}

struct NameCase {
    int undoType;
    std::string name;
};

TEST_F(KVKorvelFolioUndoTest, UndoTypesWithoutANameOfTheirOwnTakeTheTextObjectsName) {
    const NameCase cases[] = {
        {1000, "Delete Scenes"}, {1005, "Paste Scenes"}, {1008, "Element Change"},
        {1, "Typing"},           {2, "Typing"},          {kPlainEdit, "Edit"},
    };
    for (const NameCase& entry : cases)
        EXPECT_EQ(entry.name, MakeRecord(entry.undoType)->GetName()) << entry.undoType;
}

// Without a tagging layer, tag changes are dropped and nothing breaks off the edit.
TEST_F(KVKorvelFolioUndoTest, TagChangesWithoutATagRecordMakerAreDropped) {
    const auto record = MakeRecord();
    EXPECT_NO_THROW(record->RecordChange(1080, nullptr));
    EXPECT_NO_THROW(record->RecordChange(1077, nullptr));
    EXPECT_EQ(-1, record->GetTagsUndoIndex());
    EXPECT_TRUE(record->GetAtoms().empty());
}

// A tag change with no record yet once looked up an atom index that did not exist and threw
// halfway through the edit.
TEST_F(KVKorvelFolioUndoTest, ATagChangeBeforeAnyTagRecordOpensOne) {
    std::vector<int> made;
    KVKorvelFolioUndo::SetTagsUndoMaker([&made](KVSPText&, int changeID, const void*) {
        made.push_back(changeID);
        return std::make_shared<SCTagsUndo>(std::vector<int>{changeID});
    });
    const auto record = MakeRecord();
    EXPECT_NO_THROW(record->RecordChange(1066, nullptr));
    record->RecordChange(1081, nullptr);
    EXPECT_EQ(std::vector<int>{1066}, made);
    ASSERT_EQ(0, record->GetTagsUndoIndex());
    const auto* tags = dynamic_cast<const SCTagsUndo*>(record->GetAtoms()[0].get());
    ASSERT_NE(nullptr, tags);
    EXPECT_EQ((std::vector<int>{1066, 1081}), tags->changes);
}

TEST_F(KVKorvelFolioUndoTest, TagChangesAfterABeginGoIntoOneRecordThatIsUndone) {
    KVKorvelFolioUndo::SetTagsUndoMaker([](KVSPText&, int changeID, const void*) {
        return std::make_shared<SCTagsUndo>(std::vector<int>{changeID});
    });
    const auto record = MakeRecord();
    record->RecordChange(1077, nullptr);
    record->RecordChange(1067, nullptr);
    record->RecordChange(1087, nullptr);
    ASSERT_EQ(1u, record->GetAtoms().size());
    auto* tags = dynamic_cast<SCTagsUndo*>(record->GetAtoms()[0].get());
    ASSERT_NE(nullptr, tags);
    EXPECT_EQ((std::vector<int>{1077, 1067, 1087}), tags->changes);

    record->RecordChange(1078, nullptr);
    EXPECT_EQ(1, record->GetTagsUndoIndex()) << "a new begin makes a new record";
    record->Undo();
    EXPECT_EQ(1, tags->undone);
}

// Each typed step once kept a copy of every paragraph run (80 kB a key in a numbered
// 124-scene script): a step of typed keys begun at a caret keeps only the runs of the paragraphs
// its keys change, a step that breaks a paragraph keeps the side data it needs among its atoms, and
// undoing and redoing every step still gives back the side data exactly.
TEST_F(KVKorvelFolioUndoTest, TypedStepsKeepOnlyTheParagraphsTheyChange) {
    RunAt(0).SetTitle("House");
    RunAt(kSecondHeading).SetTitle("Road");
    mDocument->ClearAll();
    const SideData before = Capture();
    const auto typeAt = [this](int offset, const KVKey& key) {
        mText->SetSelection(KVRangeSpec(offset, offset), KVFolioText::CaretDisplay::kShown);
        KVKeyEvent event(false, false, false, 0, key);
        mText->CharTyped(event);
        return dynamic_cast<KVKorvelFolioUndo*>(mDocument->GetTopUndo());
    };
    KVKorvelFolioUndo* typed = typeAt(5, KVKey(U'x', 0));
    ASSERT_NE(nullptr, typed);
    EXPECT_TRUE(typed->RecordsByParagraph());
    EXPECT_FALSE(typed->HoldsSnapshot()) << "no copy of every run";
    KVKorvelFolioUndo* broken = typeAt(30, KVKey(KVKey::kEnter));
    ASSERT_NE(nullptr, broken);
    EXPECT_FALSE(broken->HoldsSnapshot());
    typeAt(3, KVKey(U'y', 0));
    typeAt(40, KVKey(U'z', 0));
    const SideData after = Capture();
    const std::string textAfter = ScriptTesting::ContentOf(*mText);
    ASSERT_EQ(4u, mDocument->GetUndoCount());

    for (int step = 0; step < 4; ++step) mDocument->Undo();
    EXPECT_EQ(before, Capture());
    for (int step = 0; step < 4; ++step) mDocument->Redo();
    EXPECT_EQ(after, Capture());
    EXPECT_EQ(textAfter, ScriptTesting::ContentOf(*mText));
}

// A group that extends the newest step whatever it is (as a restyle joins its key) may join a
// settled typed step that let its copies go: the step takes them back before the edit it joins,
// so that undo still gives back the side data.
// In a script with locked pages, deleted-text runs and notes, typed steps once kept their copies
// of the side data (a copy of every paragraph run a key).
TEST_F(KVKorvelFolioUndoTest, TypedStepsLetTheirCopiesGoBesideLockedPagesDeletionsAndNotes) {
    AddSideData();
    const SideData before = Capture();
    // At a deletion run, just before a locked page's start, at it, and after the last.
    const int offsets[] = {5, kSecondHeading - 1, kSecondHeading + 1, 40};
    std::vector<KVKorvelFolioUndo*> steps;
    for (const int offset : offsets) {
        steps.push_back(TypeAt(offset + static_cast<int>(steps.size()), KVKey(U'x', 0)));
        ASSERT_NE(nullptr, steps.back());
    }
    ASSERT_EQ(std::size(offsets), mDocument->GetUndoCount());
    for (std::size_t i = 0; i + 1 < steps.size(); ++i)
        EXPECT_FALSE(steps[i]->HoldsSnapshot()) << "step " << i;
    const SideData after = Capture();
    const std::string textAfter = ScriptTesting::ContentOf(*mText);
    for (std::size_t step = 0; step < steps.size(); ++step) mDocument->Undo();
    EXPECT_EQ(before, Capture());
    for (std::size_t step = 0; step < steps.size(); ++step) mDocument->Redo();
    EXPECT_EQ(after, Capture());
    EXPECT_EQ(textAfter, ScriptTesting::ContentOf(*mText));
}

TEST_F(KVKorvelFolioUndoTest, AnEditJoinedToASettledTypedStepIsUndoneWithIt) {
    AddSideData();
    const SideData before = Capture();
    mText->SetSelection(KVRangeSpec(5, 5), KVFolioText::CaretDisplay::kShown);
    KVKeyEvent event(false, false, false, 0, KVKey(U'x', 0));
    mText->CharTyped(event);
    auto* typed = dynamic_cast<KVKorvelFolioUndo*>(mDocument->GetTopUndo());
    ASSERT_NE(nullptr, typed);
    MakeRecord();
    EXPECT_FALSE(typed->HoldsSnapshot());
    {
        const KVUndoScope joined(mText, kPlainEdit, true);
        mText->PrepareUndo(KVFolioUndo::kFormatChange, nullptr);
        RunAt(kSecondHeading + 1).SetTitle("Highway");
    }
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(before, Capture());
}

}  // namespace
