// Groups, coalescing, limits, titles, delegates and failures of the undo manager.
#include "Common/Undo/KVUndoMgr.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Undo/KVUndoFailureReporter.h"
#include "Common/Undo/KVUndoMgrDelegate.h"
#include "Common/Undo/KVUndoScope.h"
#include "Common/Undo/KVUndoable.h"

namespace {

// The one action id for which Document makes an object itself.
constexpr int kTypingID = 7;

// Reverses a change of the document's text: restores `before` and makes the reversing object
// restore the text it replaced.
KVUndoObject::Action RestoreText(std::string* text, std::string before) {
    // The former text is held by value and the document's text through a pointer, so the action
    // may run long after the edit but only while the document lives.
    return [text, before](KVUndoObject&, KVUndoObject& reverse) {
        // The current text has to be read before it is overwritten, or the reverse would have
        // nothing to go back to. With "ab" now and "a" before, undo puts back "a" and the reverse
        // restores "ab".
        const std::string after = *text;
        *text = before;
        // This builds only the next action and does not run it, so undo and redo can alternate as
        // often as wanted, each run making the action for the following one.
        reverse.SetAction(RestoreText(text, after));
    };
}

// An undo record that continued typing extends.
class TypingUndo : public KVUndoObject {
public:
    TypingUndo() : KVUndoObject("Typing") {}
    // The id alone decides; the undoable is not looked at. A group opened with this id while such
    // an object is on top of the stack extends it and adds no new step.
    bool CanCoalesce(int actionID, KVUndoable*) override { return actionID == kTypingID; }
    void RecordChange(int, const void* data) override {
        // The caller of PrepareUndo must pass the address of a std::string for this id. The text
        // is copied, so it need not outlive the call.
        changes.push_back(*static_cast<const std::string*>(data));
    }
    std::vector<std::string> changes;
};

// A document with a text, its own undo manager, and a subject identity for the notifications.
class Document : public KVUndoable, public KVSubject {
public:
    KVUndoMgr* GetUndoMgr() override { return &manager; }
    std::unique_ptr<KVUndoObject> CreateUndoObject(int actionID) override {
        // Other ids go to the base class, which makes a plain object for kNoActionID and none for
        // an unknown id such as 99.
        if (actionID == kTypingID) return std::make_unique<TypingUndo>();
        return KVUndoable::CreateUndoObject(actionID);
    }

    // Replaces the text inside an undo group named `name`.
    void Edit(const std::string& name, const std::string& newText, bool coalesce = false) {
        // The group stays open to the end of the function, so both the action and the new text
        // fall inside it, and the step is pushed when the scope ends.
        KVUndoScope scope(this, name, coalesce);
        // The action must be made before the text is replaced, since it captures the old text as
        // its argument. Made afterwards, it would restore the new text and undo nothing.
        SetUndoAction(RestoreText(&text, text));
        text = newText;
    }

    KVUndoMgr manager;
    std::string text;
};

// Counts "Undo Redo Chnaged" posts whose sender is the document.
class PostCounter : public KVObserver {
public:
    explicit PostCounter(const Document& doc) {
        // Registered for this document's sender alone, so posts from another manager's document do
        // not count. The destructor has to remove the observer, as the centre is shared by the
        // whole process and this object is a local of a test.
        KVNotificationCenter::GetInstance().AddObserver(this, KVUndoMgr::kUndoRedoChangedNotification,
                                                        doc.GetSubjectSender());
    }
    ~PostCounter() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification&) override { ++posts; }
    int posts = 0;
};

// Records every delegate callback; vetoes when told to.
class RecordingDelegate : public KVUndoMgrDelegate {
public:
    // Constructing the delegate also makes it the manager's current one. The log is only pointed
    // to and must outlive the delegate, so the tests declare it first.
    RecordingDelegate(KVUndoMgr& manager, std::vector<std::string>* log, std::string id)
        : KVUndoMgrDelegate(manager), mLog(log), mId(std::move(id)) {}
    void UndoGroupBegan(KVUndoMgr&, int actionID, bool coalesce) override {
        // A group opened by name has no action id of its own and is logged as "began -1".
        Add("began " + std::to_string(actionID) + (coalesce ? " coalesce" : ""));
    }
    void UndoGroupEnded(KVUndoMgr&) override { Add("ended"); }
    void UndoAdded(KVUndoMgr&) override { Add("added"); }
    void WillUndo(KVUndoMgr&) override { Add("will undo"); }
    void WillRedo(KVUndoMgr&) override { Add("will redo"); }
    // The questions are answered but not logged, so the expected log does not depend on how often
    // the manager asks them.
    bool CanUndo(KVUndoMgr&) override { return allow; }
    bool CanRedo(KVUndoMgr&) override { return allow; }
    bool allow = true;

private:
    void Add(const std::string& entry) { mLog->push_back(mId + ": " + entry); }
    std::vector<std::string>* mLog;
    std::string mId;
};

class KVUndoMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lines after the heading are the words for undo, redo, and the two "cannot" titles.
        // Words other than English show that a title took its word from these strings and not from
        // a fixed text.
        strings.LoadStringText(
            "##Korvel\nAnnuler\nRetablir\nAnnulation impossible\nRetablissement impossible\n");
        previousStrings = KVStringResourceMgr::SetOverride(&strings);
        // An event is flattened to name, category and value, so one with only a name reads
        // "Undo||".
        previousSink = KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) {
            events.push_back(e.name + "|" + e.category + "|" + e.value);
        });
        // Failures are collected as the finished messages. The reporter is process-wide, so it
        // also gets those of managers that a test makes for itself.
        previousReporter =
            KVUndoFailureReporter::SetReporter([this](const std::string& m) { failures.push_back(m); });
    }
    void TearDown() override {
        // The sink and the reporter capture the fixture and the override points into it, so all
        // three go back before it is destroyed. This also removes a reporter that a test has set
        // in place of the fixture's.
        KVStringResourceMgr::SetOverride(previousStrings);
        KVUsageAnalytics::SetSink(std::move(previousSink));
        KVUndoFailureReporter::SetReporter(std::move(previousReporter));
    }

    KVStringResourceMgr strings{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* previousStrings = nullptr;
    KVUsageAnalytics::Sink previousSink;
    KVUndoFailureReporter::Reporter previousReporter;
    std::vector<std::string> events;
    std::vector<std::string> failures;
    Document doc;
};

TEST_F(KVUndoMgrTest, UndoAndRedoAreTheSameReversal) {
    doc.Edit("Typing", "a");
    doc.Edit("Paste", "ab");
    // "Paste" moves to the redo stack and "Typing" becomes the step to undo next, which the two
    // titles show.
    doc.manager.Undo();
    EXPECT_EQ("a", doc.text);
    EXPECT_EQ("Annuler Typing", doc.manager.GetUndoTitle());
    EXPECT_EQ("Retablir Paste", doc.manager.GetRedoTitle());
    doc.manager.Redo();
    EXPECT_EQ("ab", doc.text);
    // This undo runs the reverse of a reverse. Text and titles must come out as after the first
    // undo, so nothing is lost however often a step goes back and forth.
    doc.manager.Undo();
    EXPECT_EQ("a", doc.text);
    EXPECT_EQ("Annuler Typing", doc.manager.GetUndoTitle());
    EXPECT_EQ("Retablir Paste", doc.manager.GetRedoTitle());
    doc.manager.Undo();
    EXPECT_EQ("", doc.text);
    EXPECT_EQ(0u, doc.manager.GetUndoCount());
    EXPECT_EQ(2u, doc.manager.GetRedoCount());
}

TEST_F(KVUndoMgrTest, NestedScopesPushOnceWhenTheOuterScopeEnds) {
    PostCounter counter(doc);
    {
        KVUndoScope outer(&doc, "Outer");
        // The action belongs to the object of the outer group. The inner scope opens no object of
        // its own, and its name is dropped.
        doc.SetUndoAction(RestoreText(&doc.text, doc.text));
        {
            KVUndoScope inner(&doc, "Inner");
            doc.text = "changed";
        }
        // The inner scope has ended, but the group is still open and nothing is pushed; only the
        // end of the outermost scope does that.
        EXPECT_EQ(0u, doc.manager.GetUndoCount());
        EXPECT_TRUE(doc.manager.IsGroupOpen());
    }
    EXPECT_EQ(1u, doc.manager.GetUndoCount());
    EXPECT_EQ("Outer", doc.manager.GetTopUndo()->GetName());
    // Two scopes make one step and therefore one post.
    EXPECT_EQ(1, counter.posts);
    EXPECT_FALSE(doc.manager.IsGroupOpen());
}

TEST_F(KVUndoMgrTest, AnEmptyGroupLeavesTheStacksUnchangedAndPostsNothing) {
    doc.Edit("Typing", "a");
    // Leaves a step to redo, so the test can see that a group without an action does not clear the
    // redo stack.
    doc.manager.Undo();
    // Made after the edit and the undo, so their posts are not counted.
    PostCounter counter(doc);
    { KVUndoScope scope(&doc, "Nothing"); }
    EXPECT_EQ(0u, doc.manager.GetUndoCount());
    EXPECT_EQ(1u, doc.manager.GetRedoCount());
    EXPECT_EQ(0, counter.posts);
}

TEST_F(KVUndoMgrTest, CoalescingOnAnEmptyStackRecordsNothing) {
    {
        // The last argument asks to extend the newest step. The stack is empty, so there is no
        // open object, the action set below is ignored and the change of the text cannot be
        // undone.
        KVUndoScope scope(&doc, "Typing", true);
        EXPECT_EQ(nullptr, doc.manager.GetOpenUndo());
        doc.SetUndoAction(RestoreText(&doc.text, doc.text));
        doc.text = "lost";
    }
    EXPECT_EQ(0u, doc.manager.GetUndoCount());
}

TEST_F(KVUndoMgrTest, ExtendingTheNewestObjectClearsRedoWithoutAPost) {
    doc.Edit("Typing", "a");
    doc.Edit("Typing", "ab");
    // Leaves one step on each stack: one to extend and one to redo, whose loss can be seen.
    doc.manager.Undo();
    PostCounter counter(doc);
    KVUndoObject* newest = doc.manager.GetTopUndo();
    {
        KVUndoScope scope(&doc, "More typing", true);
        // The open object is the one already on the stack and not a new one. The end of the group
        // therefore pushes nothing and posts nothing, yet the redo step is gone, unlike after an
        // empty group.
        EXPECT_EQ(newest, doc.manager.GetOpenUndo());
    }
    EXPECT_EQ(1u, doc.manager.GetUndoCount());
    EXPECT_EQ(0u, doc.manager.GetRedoCount());
    EXPECT_EQ(0, counter.posts);
}

TEST_F(KVUndoMgrTest, AnObjectThatAgreesToCoalesceIsExtendedByItsActionID) {
    for (const std::string piece : {"a", "b", "c"}) {
        // The first pass finds an empty stack and gets a new TypingUndo. The next two find that
        // object on top, it agrees to coalesce for the same id, and they extend it; no coalesce
        // flag is passed.
        KVUndoScope scope(&doc, kTypingID);
        // Reaches RecordChange of the open object, so the three pieces end up in one list.
        doc.PrepareUndo(kTypingID, &piece);
        // Each pass replaces the action of the same object, so it must restore the text from
        // before the first piece and not from before this one.
        doc.SetUndoAction(RestoreText(&doc.text, ""));
        doc.text += piece;
    }
    ASSERT_EQ(1u, doc.manager.GetUndoCount());
    auto* typing = dynamic_cast<TypingUndo*>(doc.manager.GetTopUndo());
    ASSERT_NE(nullptr, typing);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), typing->changes);
    EXPECT_EQ("Annuler Typing", doc.manager.GetUndoTitle());
}

TEST_F(KVUndoMgrTest, ALimitOfThreeKeepsTheNewestThreeOfFive) {
    doc.manager.SetLimit(3);
    // Each step restores the text before it. Of the five the last three stay, and the oldest of
    // these goes from "123" back to "12".
    for (const std::string text : {"1", "12", "123", "1234", "12345"}) doc.Edit("Step " + text, text);
    EXPECT_EQ(3u, doc.manager.GetUndoCount());
    // Five undos meet three steps; the last two find an empty stack and do nothing.
    for (int i = 0; i < 5; ++i) doc.manager.Undo();
    EXPECT_EQ("12", doc.text);  // the two oldest actions are gone
    EXPECT_EQ(3u, doc.manager.GetRedoCount());
}

TEST_F(KVUndoMgrTest, LoweringTheLimitTrimsBothStacksFromTheOldestEnd) {
    for (const std::string text : {"1", "12", "123", "1234"}) doc.Edit(text, text);
    doc.manager.Undo();
    doc.manager.Undo();
    // After two undos the undo stack holds "1" and "12", and the redo stack "1234" and then "123".
    // One step stays on each, the one that would run next: "12" and "123".
    doc.manager.SetLimit(1);
    EXPECT_EQ(1u, doc.manager.GetUndoCount());
    EXPECT_EQ("12", doc.manager.GetTopUndo()->GetName());
    EXPECT_EQ(1u, doc.manager.GetRedoCount());
    EXPECT_EQ("Retablir 123", doc.manager.GetRedoTitle());
    doc.manager.SetLimit(-5);  // no limit
    // A negative limit is kept as 0, which means no limit.
    EXPECT_EQ(0u, doc.manager.GetLimit());
}

struct TitleCase {
    const char* name;
    const char* undoTitle;
    const char* redoTitle;
};

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.name));
}

// The base fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KVUndoMgrTitleTest : public KVUndoMgrTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(KVUndoMgrTitleTest, TitleIsTheLocalizedWordAndTheName) {
    // With nothing to undo the title is empty. The "cannot" words of the strings are not used
    // here.
    EXPECT_EQ("", doc.manager.GetUndoTitle());
    doc.Edit(GetParam().name, "x");
    // An empty name gives the word alone, without a space after it.
    EXPECT_EQ(GetParam().undoTitle, doc.manager.GetUndoTitle());
    EXPECT_EQ("", doc.manager.GetRedoTitle());
    doc.manager.Undo();
    EXPECT_EQ(GetParam().redoTitle, doc.manager.GetRedoTitle());
    EXPECT_EQ("", doc.manager.GetUndoTitle());
}

INSTANTIATE_TEST_SUITE_P(Names, KVUndoMgrTitleTest,
                         ::testing::Values(TitleCase{"Typing", "Annuler Typing", "Retablir Typing"},
                                           TitleCase{"", "Annuler", "Retablir"},
                                           TitleCase{"Set Scene Heading", "Annuler Set Scene Heading",
                                                     "Retablir Set Scene Heading"}),
                         [](const ::testing::TestParamInfo<TitleCase>& info) {
                             // Tests are named by index because the case names include an empty
                             // one and one with spaces, and neither is valid in a test name.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(KVUndoMgrTest, UndoAndRedoRecordUsageEventsEvenWithNothingToDo) {
    // Both stacks are empty, so the events show that usage is recorded on the call itself and not
    // on a successful undo.
    doc.manager.Undo();
    doc.manager.Redo();
    EXPECT_EQ((std::vector<std::string>{"Undo||", "Redo||"}), events);
}

TEST_F(KVUndoMgrTest, TheUndoingFlagFollowsTheLastOperation) {
    doc.Edit("Typing", "a");
    EXPECT_FALSE(doc.manager.IsUndoing());
    doc.manager.Undo();
    // The flag stays set after Undo has returned, until a redo turns it off. It tells the
    // direction of the last operation, not that one is running; GetRunningUndo answers that.
    EXPECT_TRUE(doc.manager.IsUndoing());
    doc.manager.Redo();
    EXPECT_FALSE(doc.manager.IsUndoing());
}

TEST_F(KVUndoMgrTest, UnknownActionIDThrowsAndOpensNoGroup) {
    try {
        // The constructor throws, so the scope's destructor never runs and cannot close anything.
        // The object therefore has to be made before a group is opened.
        KVUndoScope scope(&doc, 99);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Undo object could not be created.", e.what());
    }
    EXPECT_FALSE(doc.manager.IsGroupOpen());
    { KVUndoScope scope(&doc, KVUndoable::kNoActionID); }  // the base object for id -1
    // The base object was given no action and counts as empty, so its group pushes nothing.
    EXPECT_EQ(0u, doc.manager.GetUndoCount());
}

TEST_F(KVUndoMgrTest, AGroupOfAnObjectHandedInPushesThatObject) {
    auto object = std::make_unique<KVUndoObject>("Handed", RestoreText(&doc.text, ""));
    // The address is taken before the object is moved, to check that the stack holds this very
    // object and not a copy.
    KVUndoObject* raw = object.get();
    { KVUndoScope scope(&doc, std::move(object)); }
    // The object came with an action, so it is pushed although nothing happened inside the group.
    EXPECT_EQ(raw, doc.manager.GetTopUndo());
}

TEST_F(KVUndoMgrTest, DelegatesSeeTheGroupAndMayVeto) {
    std::vector<std::string> log;
    RecordingDelegate delegate(doc.manager, &log, "d");
    EXPECT_EQ(&delegate, &doc.manager.GetDelegate());
    doc.Edit("Typing", "a");
    // A veto makes Undo do nothing at all: text and step stay, and the delegate is not told of an
    // undo.
    delegate.allow = false;
    doc.manager.Undo();
    EXPECT_EQ("a", doc.text);
    EXPECT_EQ(1u, doc.manager.GetUndoCount());
    delegate.allow = true;
    doc.manager.Undo();
    doc.manager.Redo();
    // "added" comes before "ended", so the step is already on the stack when the end of the group
    // is announced. There is one "will undo" for two calls, as the vetoed one left no entry.
    EXPECT_EQ(
        (std::vector<std::string>{"d: began -1", "d: added", "d: ended", "d: will undo", "d: will redo"}),
        log);
}

TEST_F(KVUndoMgrTest, DelegatesLeaveTheStackInAnyOrder) {
    std::vector<std::string> log;
    auto first = std::make_unique<RecordingDelegate>(doc.manager, &log, "first");
    auto second = std::make_unique<RecordingDelegate>(doc.manager, &log, "second");
    first.reset();  // not the top: must not pop the second
    EXPECT_EQ(second.get(), &doc.manager.GetDelegate());
    second.reset();
    doc.Edit("Typing", "a");  // the default delegate answers again
    // Both delegates were gone before the edit, so neither may have been called for it.
    EXPECT_TRUE(log.empty());
}

TEST_F(KVUndoMgrTest, ADelegateMayOutliveItsManager) {
    std::vector<std::string> log;
    auto manager = std::make_unique<KVUndoMgr>();
    RecordingDelegate delegate(*manager, &log, "d");
    // The manager clears the delegate's pointer to it as it goes, so the delegate, destroyed
    // later, has no manager left to sign off from.
    manager.reset();
    EXPECT_EQ(nullptr, delegate.GetManager());
}

// Regression: a failing undo used to clear the history without telling anyone.
TEST_F(KVUndoMgrTest, AFailingUndoClearsBothStacksAndIsReported) {
    doc.Edit("Typing", "a");
    doc.Edit("Typing", "ab");
    doc.manager.Undo();
    // Pushing the throwing step clears the redo stack, which the assertion below makes sure of
    // before the test goes on.
    doc.manager.AddUndo(std::make_unique<KVUndoObject>(
        "Paste", [](KVUndoObject&, KVUndoObject&) { throw std::runtime_error("disk full"); }));
    ASSERT_EQ(0u, doc.manager.GetRedoCount());
    // One more good step goes on top. Undoing it fills the redo stack again, so both stacks hold
    // something when "Paste" throws and the test sees both being cleared.
    doc.Edit("Typing", "abc");
    doc.manager.Undo();
    // The manager catches the exception; the caller learns of the failure only through the
    // reporter.
    EXPECT_NO_THROW(doc.manager.Undo());
    EXPECT_EQ(0u, doc.manager.GetUndoCount());
    EXPECT_EQ(0u, doc.manager.GetRedoCount());
    // The message starts with the localized title of the step, followed by the text of the
    // exception.
    EXPECT_EQ((std::vector<std::string>{"Annuler Paste failed: disk full. The undo history was cleared."}),
              failures);
}

TEST_F(KVUndoMgrTest, AFailingRedoIsReportedAsARedo) {
    doc.manager.AddUndo(std::make_unique<KVUndoObject>("Cut", [](KVUndoObject&, KVUndoObject& reverse) {
        // The undo works and only its reverse fails, so the failure falls in the redo. What it
        // throws is no std::exception and has no text, hence "unknown error".
        reverse.SetAction([](KVUndoObject&, KVUndoObject&) { throw 42; });
    }));
    doc.manager.Undo();
    doc.manager.Redo();
    EXPECT_EQ(0u, doc.manager.GetUndoCount() + doc.manager.GetRedoCount());
    EXPECT_EQ((std::vector<std::string>{"Retablir Cut failed: unknown error. The undo history was cleared."}),
              failures);
}

// Regression: a failed assertion in an undo was reported as a failing action and swallowed.
TEST_F(KVUndoMgrTest, AnAssertionInAnUndoPropagatesAndStillClearsTheHistory) {
    doc.Edit("Typing", "a");
    doc.manager.AddUndo(
        std::make_unique<KVUndoObject>("Paste", [](KVUndoObject&, KVUndoObject&) { KV_ASSERT(false); }));
    // An assertion passes through to the caller, unlike other exceptions. The stacks are cleared
    // all the same, and the reporter is not called.
    EXPECT_THROW(doc.manager.Undo(), KVAssert);
    EXPECT_EQ(0u, doc.manager.GetUndoCount() + doc.manager.GetRedoCount());
    EXPECT_TRUE(failures.empty());
}

TEST_F(KVUndoMgrTest, AReporterThatFailsIsDropped) {
    // The failure here is an ordinary exception, which Report keeps to itself, so a reporter that
    // cannot do its work does not break the undo that called it.
    KVUndoFailureReporter::SetReporter([](const std::string&) { throw std::runtime_error("no screen"); });
    EXPECT_NO_THROW(
        KVUndoFailureReporter::Report(KVUndoFailureReporter::Operation::kUndo, "Paste", "disk full"));
}

// Regression: an assertion in the failure reporter was swallowed with the reporting failure.
TEST_F(KVUndoMgrTest, AnAssertionInTheFailureReporterPropagates) {
    KVUndoFailureReporter::SetReporter([](const std::string&) { KV_ASSERT(false); });
    // A KVAssert from the reporter is let through, as it is from an undo action.
    EXPECT_THROW(KVUndoFailureReporter::Report(KVUndoFailureReporter::Operation::kRedo, "Cut", ""), KVAssert);
}

TEST_F(KVUndoMgrTest, AddUndoClearsRedoAndIgnoresNull) {
    doc.Edit("Typing", "a");
    doc.manager.Undo();
    // Null is no step, so the step waiting on the redo stack must survive it.
    doc.manager.AddUndo(nullptr);
    EXPECT_EQ(1u, doc.manager.GetRedoCount());
    // A null object, unlike a null pointer, counts as a step: it clears the redo stack and, having
    // no name, gives the bare word as title.
    doc.manager.AddUndo(std::make_unique<KVNullUndoObject>());
    EXPECT_EQ(0u, doc.manager.GetRedoCount());
    EXPECT_EQ("Annuler", doc.manager.GetUndoTitle());
}

TEST_F(KVUndoMgrTest, TheNullObjectReversesToANullObject) {
    KVNullUndoObject null;
    EXPECT_TRUE(null.IsEmpty());
    EXPECT_EQ("", null.GetName());
    // Undoing it gives another null object and not a null pointer, so the result can be used like
    // that of other steps.
    std::unique_ptr<KVUndoObject> reverse = null.Undo();
    EXPECT_NE(nullptr, dynamic_cast<KVNullUndoObject*>(reverse.get()));
}

TEST_F(KVUndoMgrTest, SettingTheOpenObjectToNullDiscardsTheGroup) {
    {
        KVUndoScope scope(&doc, "Typing");
        doc.SetUndoAction(RestoreText(&doc.text, ""));
        // Drops the open object together with the action just set. The group stays open until the
        // scope ends, but it has nothing left to push.
        doc.manager.SetOpenUndo(nullptr);
        doc.SetUndoAction(RestoreText(&doc.text, ""));  // no open object: ignored
    }
    EXPECT_EQ(0u, doc.manager.GetUndoCount());
}

// Regression: an extended object trimmed away while its group was open left a dangling pointer.
TEST_F(KVUndoMgrTest, AnExtendedObjectTrimmedDuringItsGroupStaysUsable) {
    // With room for one step, pushing another inside the second group forces out the very object
    // that group is extending.
    doc.manager.SetLimit(1);
    const std::string piece = "x";
    {
        KVUndoScope typing(&doc, kTypingID);
        doc.SetUndoAction(RestoreText(&doc.text, ""));
    }
    {
        KVUndoScope more(&doc, kTypingID);
        // The typing step was on the stack and open at the same time. This push trims it off the
        // stack, but it must live on, because PrepareUndo below still records into it.
        doc.manager.AddUndo(std::make_unique<KVUndoObject>("Other", RestoreText(&doc.text, "")));
        doc.PrepareUndo(kTypingID, &piece);  // the open object was trimmed off the stack
    }
    ASSERT_EQ(1u, doc.manager.GetUndoCount());
    // The end of the group does not put the trimmed step back, so "Other" is the one left.
    EXPECT_EQ("Other", doc.manager.GetTopUndo()->GetName());
}

TEST_F(KVUndoMgrTest, ClearAllEmptiesBothStacks) {
    doc.Edit("A", "a");
    doc.Edit("B", "b");
    // Leaves one step on each stack, so both have something to clear.
    doc.manager.Undo();
    doc.manager.ClearAll();
    EXPECT_FALSE(doc.manager.CanUndo());
    EXPECT_FALSE(doc.manager.CanRedo());
}

}  // namespace

namespace {

// An object that refers to one undoable and, when it goes, has the manager forget another (as a
// record holding the last reference to a text does: the text forgets itself as it goes).
class ForgettingUndo : public KVUndoObject {
public:
    // The two undoables are only compared or passed on, never looked into. The first may be null
    // for a step that refers to nothing, the second for one that takes nothing along.
    ForgettingUndo(KVUndoMgr& manager, const KVUndoable* mine, const KVUndoable* goesWithMe)
        : KVUndoObject("Forgetting", [](KVUndoObject&, KVUndoObject&) {}),
          mManager(manager),
          mMine(mine),
          mGoesWithMe(goesWithMe) {}
    ~ForgettingUndo() override {
        // Calls back into the manager while that is dropping this object, so the manager must
        // already have its stacks in order when it destroys a step.
        if (mGoesWithMe) mManager.Forget(mGoesWithMe);
    }
    bool RefersTo(const KVUndoable* undoable) const override { return undoable == mMine; }

private:
    KVUndoMgr& mManager;
    const KVUndoable* mMine;
    const KVUndoable* mGoesWithMe;
};

TEST_F(KVUndoMgrTest, AnObjectThatForgetsAsItGoesLeavesTheStacksWhole) {
    // Before, the manager dropped objects while it walked its stacks, and one whose going away
    // had it forget again walked them half erased (a crash).
    Document other;
    // Two steps refer to the document. The first takes the steps of `other` with it when it goes,
    // the second takes none.
    for (const KVUndoable* goes :
         {static_cast<const KVUndoable*>(&other), static_cast<const KVUndoable*>(nullptr)})
        doc.manager.AddUndo(std::make_unique<ForgettingUndo>(doc.manager, &doc, goes));
    doc.manager.AddUndo(std::make_unique<ForgettingUndo>(doc.manager, &other, nullptr));
    doc.manager.AddUndo(std::make_unique<ForgettingUndo>(doc.manager, nullptr, &other));
    // Drops the first two steps. Destroying the first makes the manager forget `other` and so
    // drops the third, in the middle of the outer call. The fourth refers to nothing and stays.
    doc.manager.Forget(&doc);
    // The object of `other` went with the first one; the last is kept.
    EXPECT_EQ(1u, doc.manager.GetUndoCount());
    doc.manager.AddUndo(std::make_unique<ForgettingUndo>(doc.manager, nullptr, &other));
    // The same nesting while trimming: the older of the two steps goes and calls Forget from its
    // destructor. The newer one refers to nothing, so it is kept.
    doc.manager.SetLimit(1);
    EXPECT_EQ(1u, doc.manager.GetUndoCount());
    // And while clearing, where the last step calls Forget as it is destroyed.
    doc.manager.ClearAll();
    EXPECT_EQ(0u, doc.manager.GetUndoCount());
}

}  // namespace

namespace {

// Tells which object the manager says is running, when the delegate is told and while it runs.
class RunningDelegate : public KVUndoMgrDelegate {
public:
    explicit RunningDelegate(KVUndoMgr& manager) : KVUndoMgrDelegate(manager) {}
    // The running object is already set when the delegate is told, so a delegate can look at the
    // step before it runs.
    void WillUndo(KVUndoMgr& manager) override { seen.push_back(manager.GetRunningUndo()); }
    void WillRedo(KVUndoMgr& manager) override { seen.push_back(manager.GetRunningUndo()); }
    std::vector<const KVUndoObject*> seen;
};

TEST_F(KVUndoMgrTest, TheObjectUndoneOrRedoneIsKnownWhileItRunsAndOnlyThen) {
    KVUndoMgr manager;
    RunningDelegate delegate(manager);
    const KVUndoObject* during = nullptr;
    manager.AddUndo(std::make_unique<KVUndoObject>("Move", [&](KVUndoObject&, KVUndoObject& reverse) {
        // Asked from inside the action, so this is the object whose Undo is being carried out.
        during = manager.GetRunningUndo();
        reverse.SetAction([](KVUndoObject&, KVUndoObject&) { throw std::runtime_error("gone"); });
    }));
    const KVUndoObject* added = manager.GetTopUndo();
    EXPECT_EQ(nullptr, manager.GetRunningUndo());
    manager.Undo();
    EXPECT_EQ(added, during);
    // Taken before the redo, because its failure clears the stacks and destroys the object. From
    // then on the pointer is compared by address and not followed.
    const KVUndoObject* reverse = manager.GetTopRedo();
    // A failing redo leaves nothing running either.
    manager.Redo();
    EXPECT_EQ(1u, failures.size());
    // The undo shows the step that was added, and the redo shows its reverse, which is an object
    // of its own.
    EXPECT_EQ((std::vector<const KVUndoObject*>{added, reverse}), delegate.seen);
    EXPECT_EQ(nullptr, manager.GetRunningUndo());
    // Every object changes the document unless it says otherwise.
    EXPECT_TRUE(KVUndoObject("Typing").ChangesDocument());
}

// An object that says it holds a given number of bytes and, undone, gives a reverse of the same
// size that counts the undos into `log`.
class SizedUndo : public KVUndoObject {
public:
    SizedUndo(std::string name, std::size_t bytes, std::vector<std::string>* log)
        : KVUndoObject(std::move(name)), mBytes(bytes), mLog(log) {}
    // Runs no action; it notes its name and gives back a step of equal size, so the total does not
    // change when a step moves from one stack to the other.
    std::unique_ptr<KVUndoObject> Undo() override {
        if (mLog) mLog->push_back(GetName());
        return std::make_unique<SizedUndo>(GetName(), mBytes, mLog);
    }
    // The base gets only a name and no action, so the object has to say itself that there is
    // something to undo.
    bool IsEmpty() const override { return false; }
    std::size_t GetByteSize() const override { return mBytes; }
    // Changes the size of a step already on the stack without telling the manager, as a later
    // group that extends it would.
    void Grow(std::size_t bytes) { mBytes += bytes; }

private:
    std::size_t mBytes;
    std::vector<std::string>* mLog;
};

// The history bounded by bytes: the oldest steps go first, undo and redo alike, the newest stays
// however large, and the steps kept still undo in order.
TEST_F(KVUndoMgrTest, TheByteBoundDropsTheOldestStepsAndTheRestStillUndo) {
    KVUndoMgr manager;
    manager.SetByteLimit(1000);
    std::vector<std::string> undone;
    // Three steps take 900 of the 1000 bytes and a fourth would make 1200, so from then on each
    // push drops the oldest one. Steps 7, 8 and 9 are left.
    for (int i = 0; i < 10; ++i)
        manager.AddUndo(std::make_unique<SizedUndo>("step " + std::to_string(i), 300, &undone));
    EXPECT_EQ(3u, manager.GetUndoCount());
    EXPECT_EQ(900u, manager.GetByteSize());
    EXPECT_EQ("step 9", manager.GetTopUndo()->GetName());
    manager.Undo();
    manager.Undo();
    manager.Undo();
    manager.Undo();  // nothing left to undo
    EXPECT_EQ((std::vector<std::string>{"step 9", "step 8", "step 7"}), undone);
    EXPECT_EQ(3u, manager.GetRedoCount());
    // The total covers both stacks: it is still 900 with all three steps on the redo side.
    EXPECT_EQ(900u, manager.GetByteSize());

    // A step larger than the bound stays alone: the last edit can always be undone.
    manager.AddUndo(std::make_unique<SizedUndo>("large", 5000, nullptr));
    // The push cleared the redo stack, and the 900 bytes of its steps left the total with them.
    EXPECT_EQ(0u, manager.GetRedoCount());
    EXPECT_EQ(1u, manager.GetUndoCount());
    EXPECT_EQ(5000u, manager.GetByteSize());
    // 5000 and 10 are over the bound together, so the older step goes. The one just pushed is kept
    // in every case.
    manager.AddUndo(std::make_unique<SizedUndo>("small", 10, nullptr));
    EXPECT_EQ(1u, manager.GetUndoCount()) << "the large step went first";
    EXPECT_EQ(10u, manager.GetByteSize());
    manager.ClearAll();
    EXPECT_EQ(0u, manager.GetByteSize());
}

// A step that later groups extend is counted again when the next step is pushed, and the bound
// and the step limit then hold together.
TEST_F(KVUndoMgrTest, AnExtendedStepIsCountedAgainAndBothBoundsHold) {
    KVUndoMgr manager;
    manager.AddUndo(std::make_unique<SizedUndo>("first", 100, nullptr));
    auto* first = static_cast<SizedUndo*>(manager.GetTopUndo());
    first->Grow(900);
    manager.AddUndo(std::make_unique<SizedUndo>("second", 100, nullptr));
    // The first step was pushed with 100 bytes and has grown to 1000. This push counts it anew,
    // and with the second step's 100 the total is 1100.
    EXPECT_EQ(1100u, manager.GetByteSize());
    // A new bound is applied at once and not at the next push: 1100 is over 500, so the first step
    // goes and 100 bytes remain.
    manager.SetByteLimit(500);
    EXPECT_EQ(1u, manager.GetUndoCount());
    EXPECT_EQ("second", manager.GetTopUndo()->GetName());
    // 0 takes the byte bound away, so from here on the step limit alone decides: two steps of one
    // byte each stay.
    manager.SetByteLimit(0);
    manager.SetLimit(2);
    for (int i = 0; i < 5; ++i) manager.AddUndo(std::make_unique<SizedUndo>("more", 1, nullptr));
    EXPECT_EQ(2u, manager.GetUndoCount());
    EXPECT_EQ(2u, manager.GetByteSize());
}

// Managers made after the program set the default bounds start with them.
TEST_F(KVUndoMgrTest, NewManagersTakeTheDefaultBounds) {
    const KVUndoMgr before;  // the bounds the tests before left, put back at the end
    KVUndoMgr::SetDefaultLimits(2048, 7);
    // A manager takes the defaults when it is made and keeps them, so this one still has 2048 and
    // 7 after the defaults change below.
    const KVUndoMgr bounded;
    KVUndoMgr::SetDefaultLimits(0, 0);
    const KVUndoMgr unbounded;
    // The defaults are process-wide, so the former values go back for managers made in later
    // tests.
    KVUndoMgr::SetDefaultLimits(before.GetByteLimit(), static_cast<int>(before.GetLimit()));
    EXPECT_EQ(2048u, bounded.GetByteLimit());
    EXPECT_EQ(7u, bounded.GetLimit());
    EXPECT_EQ(0u, unbounded.GetByteLimit());
    EXPECT_EQ(0u, unbounded.GetLimit());
}

}  // namespace
