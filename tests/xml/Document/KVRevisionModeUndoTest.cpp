// Undo in revision mode over seeded random edits of a screenplay (typing, the Delete keys over a
// caret and over a selection, pastes, undo and redo): undoing every step gives back the native
// file byte for byte as it was before the first edit (revision marks and deleted-text runs
// included), and redoing every step the file as it was after the last.
//
// A long run: KORVEL_REVISION_UNDO_SEEDS=first-last (or a count from 1) and
// KORVEL_REVISION_UNDO_EDITS=edits per seed (scripts/revision-undo-long-run.sh).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

namespace Types = KVElementTypes;

// The undo group of a paste, as the application's Paste command makes it.
constexpr int kPasteAction = 13;

enum class Op { kType, kDelete, kForwardDelete, kDeleteSelection, kPaste, kUndo, kRedo };

struct Edit {
    Op op = Op::kType;
    int at = 0;
    int length = 0;  // the selection's length; the stretch copied for a paste
    int source = 0;  // where the stretch copied begins
    int count = 1;   // keys pressed
    std::string text;
};

std::string Describe(const std::vector<Edit>& edits) {
    std::ostringstream out;
    for (const Edit& edit : edits) {
        out << "\n  ";
        switch (edit.op) {
            case Op::kType:
                out << "type \"" << edit.text << "\" at " << edit.at;
                break;
            case Op::kDelete:
                out << "Delete x" << edit.count << " at " << edit.at;
                break;
            case Op::kForwardDelete:
                out << "forward Delete x" << edit.count << " at " << edit.at;
                break;
            case Op::kDeleteSelection:
                out << "Delete over " << edit.at << "+" << edit.length;
                break;
            case Op::kPaste:
                out << "paste " << edit.source << "+" << edit.length << " at " << edit.at;
                break;
            case Op::kUndo:
                out << "undo";
                break;
            case Op::kRedo:
                out << "redo";
                break;
        }
    }
    return out.str();
}

// The seeds and edits per seed of a run: the defaults, or the environment's long run.
struct RunSize {
    unsigned firstSeed = 1;
    unsigned lastSeed = 1;
    int edits = 0;
};
RunSize RunSizeFor(unsigned seeds, int edits) {
    RunSize size{1, seeds, edits};
    if (const char* text = std::getenv("KORVEL_REVISION_UNDO_SEEDS")) {
        const std::string range(text);
        const std::size_t dash = range.find('-');
        if (dash == std::string::npos) {
            size.lastSeed = static_cast<unsigned>(std::stoul(range));
        } else {
            size.firstSeed = static_cast<unsigned>(std::stoul(range.substr(0, dash)));
            size.lastSeed = static_cast<unsigned>(std::stoul(range.substr(dash + 1)));
        }
    }
    if (const char* text = std::getenv("KORVEL_REVISION_UNDO_EDITS")) size.edits = std::stoi(text);
    return size;
}

class KVRevisionModeUndoTest : public xmltest::XMLDocumentFixture {
protected:
    // A new screenplay of a few scenes, revision mode on with a second set active over the
    // first, the history empty.
    void StartEditing() {
        // One screenplay at a time: a long run makes thousands.
        mHeld.reset();
        mPlatform = std::make_unique<kvtest::FakePlatformDocument>();
        mHeld = std::make_shared<KVSPDocument>(mPlatform.get());
        mScreenplay = mHeld.get();
        ScriptTesting::FillParagraphs(
            *mScreenplay->GetScript(),
            {{"INT. KITCHEN - NIGHT", Types::kSceneHeading},
             {"Rain on the window. Anna waits by the door for a long time.", Types::kAction},
             {"ANNA", Types::kCharacter},
             {"He said he would come back before the storm.", Types::kDialogue},
             {"EXT. STREET - CONTINUOUS", Types::kSceneHeading},
             {"A car passes. Nobody gets out of it.", Types::kAction},
             {"TOM", Types::kCharacter},
             {"(quietly)", Types::kParenthetical},
             {"I am here.", Types::kDialogue}});
        KVRevisionMgr& revisions = Text().GetTextData().GetRevisionMgr();
        revisions.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, 11),
                                KVRevisionObject("Pink", KVColor(0xFFFF, 0xC000, 0xCB00), 12)});
        revisions.SetActiveIndex(0);
        revisions.SetRevisionMode(true);
        // A first pass of the first set: marks and a deleted-text run that the edits meet.
        Select(30, 0);
        for (const char c : std::string("slowly ")) Press(KVKey(static_cast<char32_t>(c), 0));
        Select(80, 0);
        Press(KVKey(KVKey::kDelete));
        revisions.SetActiveIndex(1);
        mScreenplay->ClearAll();
    }

    KVSPText& Text() { return *mScreenplay->GetText(); }
    int Length() { return Text().GetTextLength(); }
    void Select(int at, int length) { SelectClamped(Text(), at, length); }
    void AfterAction() { XMLDocumentFixture::AfterAction(Text()); }
    void Press(const KVKey& key) { PressKey(Text(), key); }
    // The native file, saved with the caret at the start: where an undo leaves the selection is
    // the window's state, not the script's, and the file keeps it.
    std::string Saved() {
        const KVRangeSpec selection(Text().GetSelection());
        Select(0, 0);
        const std::string path = PathOf("revisions.kvx");
        KVFolioXMLFile::WriteXMLFile(*mScreenplay, KVFileSpec(path));
        Text().SetSelection(selection, KVFolioText::CaretDisplay::kShown);
        return ReadFile(path);
    }

    int Pick(int below) { return std::uniform_int_distribution<int>(0, std::max(below, 1) - 1)(mRandom); }
    Edit NextEdit(bool undoRedo) {
        static const char* const kTyped[] = {"a", "abc", "word ", "The end. ", "x"};
        Edit edit;
        const int choice = Pick(undoRedo ? 10 : 8);
        edit.at = Pick(Length() + 1);
        switch (choice) {
            case 0:
            case 1:
            case 2:
                edit.op = Op::kType;
                edit.text = kTyped[Pick(static_cast<int>(std::size(kTyped)))];
                break;
            case 3:
                edit.op = Op::kDelete;
                edit.count = 1 + Pick(4);
                break;
            case 4:
                edit.op = Op::kForwardDelete;
                edit.count = 1 + Pick(4);
                break;
            case 5:
                edit.op = Op::kDeleteSelection;
                edit.length = 1 + Pick(40);
                break;
            case 6:
            case 7:
                edit.op = Op::kPaste;
                edit.source = Pick(Length());
                edit.length = 1 + Pick(60);
                break;
            case 8:
                edit.op = Op::kUndo;
                break;
            default:
                edit.op = Op::kRedo;
                break;
        }
        return edit;
    }
    void Play(const Edit& edit) {
        switch (edit.op) {
            case Op::kType:
                Select(edit.at, 0);
                for (const char c : edit.text) Press(KVKey(static_cast<char32_t>(c), 0));
                return;
            case Op::kDelete:
            case Op::kForwardDelete:
                Select(edit.at, 0);
                for (int key = 0; key < edit.count; ++key)
                    Press(KVKey(edit.op == Op::kDelete ? KVKey::kDelete : KVKey::kFwdDelete));
                return;
            case Op::kDeleteSelection:
                Select(edit.at, edit.length);
                Press(KVKey(KVKey::kDelete));
                return;
            case Op::kPaste: {
                Select(edit.source, edit.length);
                std::unique_ptr<KVFolioScrapText> scrap =
                    Text().CopyToNewScrap(KVRangeSpec(Text().GetSelection()));
                KVMemObject copied;
                {
                    KVOStream out(copied);
                    out.WriteObject(*scrap);
                }
                Select(edit.at, 0);
                const KVUndoScope group(Text().GetUndoable(), kPasteAction);
                Text().PasteScrapMemory(copied, KVRangeSpec(Text().GetSelection()));
                AfterAction();
                return;
            }
            case Op::kUndo:
                if (mScreenplay->CanUndo()) mScreenplay->Undo();
                AfterAction();
                return;
            case Op::kRedo:
                if (mScreenplay->CanRedo()) mScreenplay->Redo();
                AfterAction();
                return;
        }
    }

    // The edits played from a fresh start, then every step undone and redone: what differed.
    std::optional<std::string> Failure(const std::vector<Edit>& edits) {
        StartEditing();
        const std::string first = Saved();
        for (const Edit& edit : edits) Play(edit);
        const std::string last = Saved();
        const std::size_t steps = mScreenplay->GetUndoCount();
        for (std::size_t step = 0; step < steps; ++step) {
            mScreenplay->Undo();
            AfterAction();
        }
        if (const std::string undone = Saved(); undone != first)
            return "undoing all " + std::to_string(steps) + " steps: the file differs" +
                   FirstDifference(first, undone);
        for (std::size_t step = 0; step < steps; ++step) {
            mScreenplay->Redo();
            AfterAction();
        }
        if (const std::string redone = Saved(); redone != last)
            return "redoing all " + std::to_string(steps) + " steps: the file differs" +
                   FirstDifference(last, redone);
        return std::nullopt;
    }
    static std::string FirstDifference(const std::string& want, const std::string& got) {
        std::size_t at = 0;
        while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
        const std::size_t from = at > 80 ? at - 80 : 0;
        return "\n  wanted: ..." + want.substr(from, 200) + "\n  got:    ..." + got.substr(from, 200);
    }
    // The fewest edits found that still fail: chunks taken out while the rest fails, halving.
    std::vector<Edit> Shrink(std::vector<Edit> edits) {
        for (std::size_t chunk = edits.size() / 2; chunk >= 1; chunk /= 2) {
            for (std::size_t from = 0; from + chunk <= edits.size();) {
                std::vector<Edit> fewer = edits;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(from),
                            fewer.begin() + static_cast<std::ptrdiff_t>(from + chunk));
                if (Failure(fewer))
                    edits = fewer;
                else
                    from += chunk;
            }
        }
        return edits;
    }
    void RunSeed(unsigned seed, int count) {
        mRandom.seed(seed);
        StartEditing();
        std::vector<Edit> edits;
        // Drawn as they are played, so that offsets and stretches fit the text of their moment.
        for (int i = 0; i < count; ++i) {
            edits.push_back(NextEdit(true));
            Play(edits.back());
        }
        const std::optional<std::string> failure = Failure(edits);
        if (!failure) return;
        const std::vector<Edit> fewest = Shrink(edits);
        const std::optional<std::string> shrunk = Failure(fewest);
        ADD_FAILURE() << "seed " << seed << ", after edit " << count << ": " << *failure << "\nshrunk to "
                      << fewest.size() << " edits (" << shrunk.value_or("it no longer fails alone")
                      << "):" << Describe(fewest);
    }

    void TearDown() override {
        mHeld.reset();
        mPlatform.reset();
        XMLDocumentFixture::TearDown();
    }

    std::unique_ptr<kvtest::FakePlatformDocument> mPlatform;
    std::shared_ptr<KVSPDocument> mHeld;
    KVSPDocument* mScreenplay = nullptr;
    std::mt19937 mRandom;
};

// Before, each undone key of typing left a deleted-text run of the active set where the key had
// typed, so that the file after the undo differed from the file before the typing.
TEST_F(KVRevisionModeUndoTest, UndoingTypingGivesBackTheFileAsItWas) {
    StartEditing();
    const std::string before = Saved();
    const std::size_t runs = mScreenplay->GetScript()->GetDeletionMgr().GetDeletionRuns().size();
    Select(12, 0);
    for (const char c : std::string("abc")) Press(KVKey(static_cast<char32_t>(c), 0));
    while (mScreenplay->CanUndo()) {
        mScreenplay->Undo();
        AfterAction();
    }
    EXPECT_EQ(runs, mScreenplay->GetScript()->GetDeletionMgr().GetDeletionRuns().size());
    EXPECT_EQ(before, Saved());
}

// A deletion in revision mode, undone and redone, leaves its run again.
TEST_F(KVRevisionModeUndoTest, ARedoneDeletionLeavesItsRunAgain) {
    StartEditing();
    Select(40, 0);
    Press(KVKey(KVKey::kDelete));
    const std::string deleted = Saved();
    mScreenplay->Undo();
    AfterAction();
    mScreenplay->Redo();
    AfterAction();
    EXPECT_EQ(deleted, Saved());
}

TEST_F(KVRevisionModeUndoTest, UndoingEveryEditGivesBackTheFileAndRedoingGivesBackTheEnd) {
    const RunSize size = RunSizeFor(12, 40);
    for (unsigned seed = size.firstSeed; seed <= size.lastSeed; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunSeed(seed, size.edits);
    }
}

}  // namespace
