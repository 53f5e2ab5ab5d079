// The objects a script owns for the feature libraries: made through the installed factory, in
// construction order, released after "Script Destroyed"; the board registry and the filter sets.

#include "script/Script/KVScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgrDelegate.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCScriptParts.h"

namespace {

using ScriptTesting::SCDocument;
using ScriptTesting::SCPartsFactory;
using ScriptTesting::SCPartsLog;
using ScriptTesting::SCScopedPartsFactory;
using ScriptTesting::SCScriptFixture;
using Strings = std::vector<std::string>;

// Writes "Script Destroyed" into the parts log when it arrives.
class DestroyedLogger : public KVObserver {
public:
    // The center is given a bare this, so the destructor has to withdraw it; a post made after the
    // logger's end would otherwise reach a dead object.
    explicit DestroyedLogger(std::shared_ptr<SCPartsLog> log) : mLog(std::move(log)) {
        KVNotificationCenter::GetInstance().AddObserver(this, KVScript::kScriptDestroyed);
    }
    ~DestroyedLogger() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    // Logs the notification's own name, so expected lists can use KVScript::kScriptDestroyed
    // itself and show where the post falls among the releases.
    void Notify(const KVNotification& notification) override { mLog->push_back(notification.GetName()); }

private:
    std::shared_ptr<SCPartsLog> mLog;
};

// mParts is built before a test body runs, so scripts made there get their parts from the logging
// factory, and the log can be read as a timeline of makes and releases.
class KVScriptPartsTest : public SCScriptFixture {
protected:
    // GetDisplayBoard throws for a missing index, so the dereference needs no null check. The
    // shared pointer is a temporary: the reference holds only while the registry, or someone else,
    // keeps the board.
    KVDisplayBoard& Board(KVScript& script, KVScript::BoardRegistryType type, unsigned index) {
        return *script.GetDisplayBoard(type, index);
    }
    // The board is made but not registered; the caller passes it to AddDisplayBoard together with
    // its subscriberID.
    std::shared_ptr<KVDisplayBoard> NewBoard(KVScript& script, int type) {
        return std::make_shared<KVDisplayBoard>(mParts.log, type, script);
    }

    SCScopedPartsFactory mParts;
};

TEST_F(KVScriptPartsTest, TheTextsMacroHandlerAndTheTagManagerComeFirstThenTheStoryMapAndBeatBoards) {
    std::unique_ptr<KVScript> script = MakeScript();
    // The whole log is compared, so an additional part fails the test just as a changed order
    // does. The digit is the board type: 0 for the story map, 1 for the beat board.
    EXPECT_EQ((Strings{"macro handler made", "tag manager made", "board 0 made", "board 1 made"}),
              *mParts.log);
    ASSERT_NE(nullptr, script->GetTagManager());
    EXPECT_EQ(script->GetText(), script->GetTagManager()->text);
    EXPECT_NE(nullptr, script->GetCharacterTraits());
    for (KVScript::BoardRegistryType type : {KVScript::kStoryMapBoardType, KVScript::kBeatBoardType}) {
        KVDisplayBoard& board = Board(*script, type, 0);
        EXPECT_EQ(type, board.type);
        EXPECT_EQ(script.get(), board.script);
        // Both lookups, by type and index and by subscriber id, must lead to the same object, not
        // to an equal one.
        EXPECT_EQ(&board, script->GetDisplayBoard(board.subscriberID).get());
    }
    EXPECT_EQ(2u, script->GetDisplayBoards().size());
}

TEST_F(KVScriptPartsTest, DestructionReleasesThePartsAfterScriptDestroyedInReverseOrder) {
    std::unique_ptr<KVScript> script = MakeScript();
    std::shared_ptr<KVFilterSetManagerBase> filters =
        std::make_shared<ScriptTesting::SCLoggedFilterSetManager>(mParts.log, "filter set");
    // A successful add empties the caller's pointer, so filters no longer keeps the manager alive
    // and its release falls inside the script's destruction.
    script->AddFilterSetManager(KVString("Characters"), filters);
    DestroyedLogger logger(mParts.log);
    // Drops the entries written while the script was made, leaving just what script.reset() adds.
    mParts.log->clear();
    script.reset();
    // Has to be an ASSERT: with fewer than five entries the sort below would run past the end of
    // the list.
    ASSERT_EQ(6u, mParts.log->size());
    Strings releases = *mParts.log;
    // The two boards go together; their order inside the registry is the map's affair.
    std::sort(releases.begin() + 3, releases.begin() + 5);
    // Entries 3 and 4 were sorted, the others stand as logged. The macro handler was made first
    // and goes last; the filter set was added last and goes first.
    EXPECT_EQ((Strings{KVScript::kScriptDestroyed, "filter set released", "tag manager released",
                       "board 0 released", "board 1 released", "macro handler released"}),
              releases);
}

TEST_F(KVScriptPartsTest, ABoardHeldElsewhereOutlivesTheScript) {
    std::unique_ptr<KVScript> script = MakeScript();
    std::shared_ptr<KVDisplayBoard> beatBoard = script->GetDisplayBoard(KVScript::kBeatBoardType, 0);
    script.reset();
    // The registry gave up its share but this test still holds one, so no release may be logged
    // yet.
    EXPECT_EQ(0, std::count(mParts.log->begin(), mParts.log->end(), "board 1 released"));
    // Just the type is read, because the script this board was made for no longer exists.
    EXPECT_EQ(KVScript::kBeatBoardType, beatBoard->type);
}

// Writes what the text's destruction tells its delegates into the parts log.
class LoggingCommandDelegate : public KVSPTextCommandDelegate {
public:
    explicit LoggingCommandDelegate(std::shared_ptr<SCPartsLog> log) : mLog(std::move(log)) {}
    bool AllowTokenRequest(KVCommandTarget&) override { return true; }
    void Disconnect(KVCommandTarget&) override { mLog->push_back("command delegate disconnected"); }

private:
    std::shared_ptr<SCPartsLog> mLog;
};

class LoggingUndoDelegate : public KVUndoMgrDelegate {
public:
    explicit LoggingUndoDelegate(std::shared_ptr<SCPartsLog> log) : mLog(std::move(log)) {}
    // Logging in the destructor marks the moment the owner lets go, which is what the order test
    // below compares.
    ~LoggingUndoDelegate() override { mLog->push_back("undo delegate released"); }

private:
    std::shared_ptr<SCPartsLog> mLog;
};

// The macro handler lives as long as the text, not the script. Keeping the text alive past the
// script separates the text's own release order from that of the script's parts.
TEST_F(KVScriptPartsTest, TheMacroHandlerGoesAfterTheCommandDelegateIsDisconnectedAndBeforeTheUndoDelegate) {
    std::unique_ptr<KVScript> script = MakeScript();
    // The text is handed a plain pointer to this local, so the delegate must still exist when
    // text.reset() makes the text disconnect it.
    LoggingCommandDelegate commands(mParts.log);
    script->GetText()->SetCommandDelegate(&commands);
    std::unique_ptr<KVUndoMgrDelegate> undo = std::make_unique<LoggingUndoDelegate>(mParts.log);
    // Swaps through the reference: the text now owns the logging delegate, and undo holds whatever
    // the text had before.
    script->GetText()->SwapUndoMgrDelegate(undo);
    // This second share keeps script.reset() from destroying the text.
    std::shared_ptr<KVSPText> text = script->GetTextShared();
    script.reset();
    // Cleared after the script is gone, so the releases of its other parts don't mix with those of
    // the text.
    mParts.log->clear();
    text.reset();
    EXPECT_EQ((Strings{"command delegate disconnected", "macro handler released", "undo delegate released"}),
              *mParts.log);
}

TEST_F(KVScriptPartsTest, TheSameBoardIsRegisteredOncePerType) {
    std::unique_ptr<KVScript> script = MakeScript();
    std::shared_ptr<KVDisplayBoard> beatBoard = script->GetDisplayBoard(KVScript::kBeatBoardType, 0);
    // Adding a board again under the type it already has is ignored: index 1 stays missing and the
    // lookup throws.
    script->AddDisplayBoard(KVScript::kBeatBoardType, beatBoard, beatBoard->subscriberID);
    EXPECT_THROW(script->GetDisplayBoard(KVScript::kBeatBoardType, 1), std::runtime_error);
    // Duplicates are judged per type. Under the story map type the same board is new and lands at
    // index 1, behind the script's own board at index 0.
    script->AddDisplayBoard(KVScript::kStoryMapBoardType, beatBoard, beatBoard->subscriberID);
    EXPECT_EQ(beatBoard, script->GetDisplayBoard(KVScript::kStoryMapBoardType, 1));
    // Counts registrations, not distinct boards: two from construction and one for the beat
    // board's second type.
    EXPECT_EQ(3u, script->GetDisplayBoards().size());
}

TEST_F(KVScriptPartsTest, BoardsOfATypeKeepTheOrderTheyWereAddedIn) {
    // A type the script doesn't fill by itself, so the first board added here gets index 0.
    constexpr auto kType = static_cast<KVScript::BoardRegistryType>(7);
    std::unique_ptr<KVScript> script = MakeScript();
    std::shared_ptr<KVDisplayBoard> first = NewBoard(*script, kType);
    std::shared_ptr<KVDisplayBoard> second = NewBoard(*script, kType);
    script->AddDisplayBoard(kType, first, first->subscriberID);
    script->AddDisplayBoard(kType, second, second->subscriberID);
    EXPECT_EQ(first, script->GetDisplayBoard(kType, 0));
    EXPECT_EQ(second, script->GetDisplayBoard(kType, 1));
    // The id alone finds the board; the caller need not know its type or index.
    EXPECT_EQ(second, script->GetDisplayBoard(second->subscriberID));
}

TEST_F(KVScriptPartsTest, AnEmptyBoardIsNotRegisteredAndAnUnknownIdFindsNone) {
    std::unique_ptr<KVScript> script = MakeScript();
    // The id is valid and only the board is null, so it is the empty pointer that makes the call a
    // no-op.
    script->AddDisplayBoard(KVScript::kBeatBoardType, nullptr, KVUUID::Create());
    EXPECT_EQ(2u, script->GetDisplayBoards().size());
    // A miss by id gives null, whereas a miss by type and index throws; callers have to handle the
    // two differently.
    EXPECT_EQ(nullptr, script->GetDisplayBoard(KVUUID::Create()));
    EXPECT_EQ(nullptr, script->GetDisplayBoard(KVUUID::Nil()));
}

struct MissingBoard {
    // A plain int, so that cases can name values outside the registry's enumerators, such as -1.
    int type;
    unsigned index;
};

class KVScriptMissingBoardTest : public KVScriptPartsTest,
                                 public ::testing::WithParamInterface<MissingBoard> {};

// A try block instead of EXPECT_THROW, because the message is checked too. FAIL() catches the case
// where the lookup returns normally.
TEST_P(KVScriptMissingBoardTest, ThrowsNamingTheMissingIndex) {
    std::unique_ptr<KVScript> script = MakeScript();
    try {
        script->GetDisplayBoard(static_cast<KVScript::BoardRegistryType>(GetParam().type), GetParam().index);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ("Board for specified index does not exist!", error.what());
    }
}

// One index past the single board of each built-in type, then a type with no boards, a negative
// type, and an index above the signed range: 4000000000 read as a 32-bit int is -294967296, which
// a signed bounds check would let through.
INSTANTIATE_TEST_SUITE_P(Boards, KVScriptMissingBoardTest,
                         ::testing::Values(MissingBoard{1, 1}, MissingBoard{0, 1}, MissingBoard{2, 0},
                                           MissingBoard{-1, 0}, MissingBoard{1, 4000000000u}));

TEST_F(KVScriptPartsTest, ATakenFilterSetNameLeavesTheManagerWithTheCaller) {
    std::unique_ptr<KVScript> script = MakeScript();
    std::shared_ptr<KVFilterSetManagerBase> first =
        std::make_shared<ScriptTesting::SCLoggedFilterSetManager>(mParts.log, "first");
    std::shared_ptr<KVFilterSetManagerBase> second =
        std::make_shared<ScriptTesting::SCLoggedFilterSetManager>(mParts.log, "second");
    // Saved beforehand, since a successful add leaves first empty.
    KVFilterSetManagerBase* const firstAddress = first.get();
    EXPECT_EQ(firstAddress, script->AddFilterSetManager(KVString("Chart 1"), first));
    EXPECT_EQ(nullptr, first);
    // On a taken name the result is null and second keeps its manager, so the caller can try again
    // under another name, as done below with "Chart 2".
    EXPECT_EQ(nullptr, script->AddFilterSetManager(KVString("Chart 1"), second));
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(firstAddress, script->GetFilterSetManager(KVString("Chart 1")));
    // Names are compared with regard to case.
    EXPECT_EQ(nullptr, script->GetFilterSetManager(KVString("chart 1")));
    KVFilterSetManagerBase* const secondAddress = second.get();
    EXPECT_EQ(secondAddress, script->AddFilterSetManager(KVString("Chart 2"), second));
    std::shared_ptr<KVFilterSetManagerBase> none;
    // An empty manager is refused as well, and the name stays unknown instead of mapping to null.
    EXPECT_EQ(nullptr, script->AddFilterSetManager(KVString("Chart 3"), none));
    EXPECT_EQ(nullptr, script->GetFilterSetManager(KVString("Chart 3")));
}

// A factory whose beat board cannot be made.
class FailingBoardFactory : public SCPartsFactory {
public:
    using SCPartsFactory::SCPartsFactory;
    // The story map board is made before the throw, so construction stops with three parts already
    // in hand.
    KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int boardType) override {
        if (boardType == KVScript::kBeatBoardType) throw std::runtime_error("no board");
        return SCPartsFactory::CreateDisplayBoard(script, boardType);
    }
};

TEST_F(KVScriptPartsTest, AFailedBoardReleasesEverythingMadeAndLeavesNoRegistrationBehind) {
    auto log = std::make_shared<SCPartsLog>();
    // Installed over the fixture's factory for this scope, with its own log, so the counts below
    // cover the failed script alone.
    KVScriptPartsFactoryScope failing(std::make_unique<FailingBoardFactory>(log));
    SCDocument document;
    // A constructor that throws gets no destructor call; whatever is released here is released by
    // members already built.
    EXPECT_THROW(KVScript{&document}, std::runtime_error);
    // Exactly one release each rules out both a leak and a double release. The beat board is
    // absent because it was never made.
    for (const char* part : {"macro handler", "tag manager", "board 0"})
        EXPECT_EQ(1, std::count(log->begin(), log->end(), std::string(part) + " released")) << part;
    // A registration left behind would call into the destroyed script.
    Post(KVScript::kDocumentBeingOpened, &document);
    Post(KVScript::kDocumentFinishedOpening, &document);
}

// The model on its own: no factory installed.
class KVScriptWithoutPartsTest : public SCScriptFixture {};

TEST_F(KVScriptWithoutPartsTest, AScriptWithoutFactoryHasNoPartsAndStillWorks) {
    // A factory still installed by another test would make the checks below meaningless, so stop
    // at once.
    ASSERT_EQ(nullptr, KVScriptPartsFactory::GetInstalled());
    std::unique_ptr<KVScript> script = MakeScript();
    EXPECT_EQ(nullptr, script->GetTagManager());
    // The character traits are the script's own.
    ASSERT_NE(nullptr, script->GetCharacterTraits());
    EXPECT_TRUE(script->GetCharacterTraits()->GetTraits().empty());
    EXPECT_TRUE(script->GetDisplayBoards().empty());
    EXPECT_EQ(nullptr, script->GetDisplayBoard(KVUUID::Create()));
    EXPECT_THROW(script->GetDisplayBoard(KVScript::kStoryMapBoardType, 0), std::runtime_error);
    script->GetText()->SetText(KVString("INT. HOUSE - DAY"), KVRangeSpec(0, 0));
    // Runs the rebuild the text change asked for; the stale flag must clear without any parts.
    FlushDeferred();
    EXPECT_FALSE(script->AreScenesStale());
    // Destroys the script inside the test body, so that destruction without parts is exercised
    // here as well.
    script.reset();
}

}  // namespace
