// The background spell checker: initial work, the invalidations it accepts, options changes, the
// context-menu operations and its processing through the engine.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Spelling/KVSPAutoSpellChecker.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "tests/Common/Spelling/KVSpellCheckFake.h"
#include "tests/Common/fakes/KVFakeTextInterface.h"

namespace {

using Range = KVGenericRange<int>;
using Ranges = std::vector<Range>;
using Priority = KVSpellCheck::Priority;

// "Helo wurld of text" and more: 30 characters.
constexpr int kLength = 30;

// The members depend on each other in order: the engine is built on the text and the checker on
// both, so the checker is destroyed first. The view covers characters 5 to 10, the word "wurld",
// and a pass keeps to the view unless told otherwise.
class KVAutoSpellCheckerTest : public ::testing::Test {
protected:
    KVAutoSpellCheckerTest() { text.SetVisible({5, 10}); }

    // Processes the initial work so that later additions show on their own.
    void DrainWork() {
        // With the view restriction lifted, a budget of 10000 covers all 30 characters in one
        // pass. The restriction is put back afterwards because the tests rely on it.
        checker.SetVisibleOnly(false);
        checker.Process(10000);
        checker.SetVisibleOnly(true);
        ASSERT_TRUE(checker.GetNormalRegion().empty());
        ASSERT_TRUE(checker.GetPriorityRegion().empty());
    }

    KVFakeTextInterface text{u"Helo wurld of text and so on.."};
    std::shared_ptr<KVFakeSpellCheck> engine = std::make_shared<KVFakeSpellCheck>(&text);
    KVAutoSpellChecker checker{text, engine};
};

// Nothing is urgent at first: the visible word is part of the normal work and gets no priority of
// its own.
TEST_F(KVAutoSpellCheckerTest, NewCheckerAttachesAndQueuesTheWholeTextAsNormalWork) {
    EXPECT_EQ(0, engine->GetAttachmentMarker());
    EXPECT_TRUE(checker.IsEnabled());
    EXPECT_EQ(Ranges{Range(0, kLength)}, checker.GetNormalRegion().GetRanges());
    EXPECT_TRUE(checker.GetPriorityRegion().empty());
    EXPECT_TRUE(KVTextProcessorRegistry::GetInstance().IsRegistered(checker));
}

TEST(KVAutoSpellCheckerNewTest, NullEngineIsRefused) {
    KVFakeTextInterface text(u"word");
    EXPECT_THROW(KVAutoSpellChecker(text, nullptr), KVException);
}

// Which engines' invalidations are taken, and as what kind of work.
TEST_F(KVAutoSpellCheckerTest, InvalidationsFromOwnOrUnattachedEnginesAreQueued) {
    // The whole text is queued at the start, so without draining, an added range would vanish into
    // the work already there.
    DrainWork();
    KVFakeTextInterface otherText(u"other text");
    // Made for the same text as the fixture's engine but given to no checker, so its invalidations
    // are accepted.
    KVFakeSpellCheck unattached(&text);
    auto attached = std::make_shared<KVFakeSpellCheck>(&otherText);
    KVAutoSpellChecker otherChecker(otherText, attached);
    // Posts for this text from an engine attached to another checker.
    attached->SetAttachmentMarker(KVSpellCheck::kAttached);

    // One way of posting an invalidation, with the regions expected afterwards.
    struct Case {
        const char* what;
        std::function<void()> post;
        Ranges priority;
        Ranges normal;
    };
    // Both messages ask for priority and are later sent with this text as sender, so only the
    // engine they name, another checker's or none, can cause their refusal. They are passed by
    // address and therefore have to outlive the dispatch.
    const KVSpellingInvalidateRangeMessage foreign(KVRangeSpec(2, 6), true, attached.get());
    const KVSpellingInvalidateRangeMessage anonymous(KVRangeSpec(2, 6), true, nullptr);
    const std::vector<Case> cases = {
        {"own, priority",
         [&] {
             engine->Invalidate({2, 6}, Priority::kPriority);
         },
         {{2, 6}},
         {}},
        {"own, normal",
         [&] {
             engine->Invalidate({2, 6}, Priority::kNormal);
         },
         {},
         {{2, 6}}},
        {"unattached",
         [&] {
             unattached.Invalidate({2, 6}, Priority::kPriority);
         },
         {{2, 6}},
         {}},
        {"other checker's engine",
         [&] {
             KVNotificationCenter::GetInstance().Dispatch(KVNotification(&foreign, text.GetSubjectSender()));
         },
         {},
         {}},
        {"no engine",
         [&] {
             KVNotificationCenter::GetInstance().Dispatch(
                 KVNotification(&anonymous, text.GetSubjectSender()));
         },
         {},
         {}},
        {"generic message",
         [&] {
             // Sent by name and sender alone, so there is no range or engine for the checker to
             // act on.
             KVNotificationCenter::GetInstance().PostNotification("Invalidate Range",
                                                                  text.GetSubjectSender());
         },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.post();
        EXPECT_EQ(c.priority, checker.GetPriorityRegion().GetRanges());
        EXPECT_EQ(c.normal, checker.GetNormalRegion().GetRanges());
        // Empties the regions again so that each case starts from nothing.
        DrainWork();
    }
}

// The engine reports a change in its own text. The checker must go by the text concerned, or it
// would queue a range that means nothing in this one.
TEST_F(KVAutoSpellCheckerTest, InvalidationOfAnotherTextIsIgnored) {
    DrainWork();
    KVFakeTextInterface otherText(u"other text");
    KVFakeSpellCheck otherEngine(&otherText);
    otherEngine.Invalidate({0, 5}, Priority::kPriority);
    EXPECT_TRUE(checker.GetPriorityRegion().empty());
    EXPECT_TRUE(checker.GetNormalRegion().empty());
}

TEST_F(KVAutoSpellCheckerTest, SpellingOptionsChangedFromAnySenderRequeuesTheTextWithPriority) {
    DrainWork();
    // Just an address that belongs to no text or engine, which shows that the sender is not
    // filtered for this notification.
    int sender = 0;
    KVNotificationCenter::GetInstance().PostNotification("Spelling Options Changed", &sender);
    EXPECT_EQ(Ranges{Range(0, kLength)}, checker.GetPriorityRegion().GetRanges());
    EXPECT_TRUE(checker.GetNormalRegion().empty());
}

// The word is read from the text, characters 0 to 4 being "Helo". It may occur anywhere, so the
// whole text is queued as normal work and the visible part also with priority; the two regions may
// overlap.
TEST_F(KVAutoSpellCheckerTest, LearnWordInRangeLearnsTheTextAndRechecksTheVisibleText) {
    DrainWork();
    checker.LearnWordInRange(KVRangeSpec(0, 4));
    EXPECT_EQ(std::vector<KVString>{"Helo"}, engine->learned);
    EXPECT_EQ(Ranges{Range(0, kLength)}, checker.GetNormalRegion().GetRanges());
    EXPECT_EQ(Ranges{Range(5, 10)}, checker.GetPriorityRegion().GetRanges());
}

// Same requeuing as for learning, but the word goes to the engine's ignore list.
TEST_F(KVAutoSpellCheckerTest, IgnoreWordInRangeIgnoresTheTextAndRechecksTheVisibleText) {
    DrainWork();
    checker.IgnoreWordInRange(KVRangeSpec(5, 10));
    EXPECT_EQ(std::vector<KVString>{"wurld"}, engine->ignored);
    EXPECT_EQ(Ranges{Range(0, kLength)}, checker.GetNormalRegion().GetRanges());
    EXPECT_EQ(Ranges{Range(5, 10)}, checker.GetPriorityRegion().GetRanges());
}

// Ignoring a place, not a word, cannot affect other occurrences, so only the visible text is
// queued and no normal work is added. The ranges pile up in the engine: the one passed in, then
// the selected "of" at 11 to 13.
TEST_F(KVAutoSpellCheckerTest, IgnoreRangeAndSelectionGoToTheEngineRangeSet) {
    DrainWork();
    checker.IgnoreRange(KVRangeSpec(0, 4));
    text.SetSelection(KVRangeSpec(11, 13), false);
    checker.IgnoreSelection();
    EXPECT_EQ((Ranges{{0, 4}, {11, 13}}), engine->GetIgnoredRanges().GetRanges());
    EXPECT_TRUE(checker.GetNormalRegion().empty());
    EXPECT_EQ(Ranges{Range(5, 10)}, checker.GetPriorityRegion().GetRanges());
}

// Here the word comes from the caller and need not be in the text at all; the document is still
// queued, since it may occur anywhere.
TEST_F(KVAutoSpellCheckerTest, LearnWordRechecksTheDocument) {
    DrainWork();
    checker.LearnWord("wurld");
    EXPECT_EQ(std::vector<KVString>{"wurld"}, engine->learned);
    EXPECT_EQ(Ranges{Range(0, kLength)}, checker.GetNormalRegion().GetRanges());
}

// The fake returns planted answers and records what it was asked, so the test sees that both the
// range and the results pass through unaltered.
TEST_F(KVAutoSpellCheckerTest, QueriesAreForwardedToTheEngine) {
    engine->misspelling = {5, 10};
    engine->state = 3;
    EXPECT_EQ(std::make_pair(5, 10), checker.FindMisspelling(KVRangeSpec(0, 20)));
    EXPECT_EQ(Ranges{Range(0, 20)}, engine->searched);
    EXPECT_EQ(3, checker.GetEngineState());
    EXPECT_EQ(std::vector<int>{0}, engine->queries);
}

// A pass whose results changed asks for one redraw and tells other observers which range changed,
// without priority. The checker observes the same notification, so it has to disregard its own
// post; otherwise 5 to 10 would be queued again by the very pass that checked it, without end.
TEST_F(KVAutoSpellCheckerTest, ChangedResultsAreRedrawnAndInvalidatedWithoutNewWork) {
    KVInvalidationRecorder recorder;
    KVNotificationCenter::GetInstance().AddObserver(&recorder, kKVInvalidateRangeNotification);
    engine->changes = true;
    checker.Process(600);
    // The recorder is a local object, so it must be taken off the centre before the test returns,
    // also if a later assertion ends it early.
    KVNotificationCenter::GetInstance().RemoveObserver(&recorder);

    EXPECT_EQ(Ranges{Range(5, 10)}, engine->checked);
    EXPECT_EQ(1, text.GetRedrawCount());
    ASSERT_EQ(1u, recorder.posts.size());
    EXPECT_EQ(Range(5, 10), recorder.posts[0].range);
    EXPECT_FALSE(recorder.posts[0].priority);
    // The checker's own invalidation during the pass adds no work.
    EXPECT_EQ((Ranges{{0, 5}, {10, kLength}}), checker.GetNormalRegion().GetRanges());
    EXPECT_TRUE(checker.GetPriorityRegion().empty());
}

// The word is still checked, but without a change there is no redraw, which spares the display on
// passes that find nothing new.
TEST_F(KVAutoSpellCheckerTest, UnchangedResultsAreNotRedrawn) {
    checker.Process(600);
    EXPECT_EQ(Ranges{Range(5, 10)}, engine->checked);
    EXPECT_EQ(0, text.GetRedrawCount());
}

// The checker lives only inside the inner braces, while the text and the engine go on. The posts
// then go through the engine's own centre, the shared one and an invalidation, so a registration
// left behind would call into a dead object.
TEST(KVAutoSpellCheckerLifeTest, DestroyedCheckerReceivesNothingMore) {
    KVFakeTextInterface text(u"Helo wurld");
    auto engine = std::make_shared<KVFakeSpellCheck>(&text);
    { KVAutoSpellChecker checker(text, engine); }
    // Neither centre may reach the destroyed checker.
    engine->GetNotificationCenter().PostNotification("Update Spelling Cache", engine.get());
    KVNotificationCenter::GetInstance().PostNotification("Spelling Options Changed");
    engine->Invalidate({0, 4}, Priority::kPriority);
    EXPECT_EQ(0, engine->GetAttachmentMarker());
}

// The derived checker must hand its text and engine to the base: GetText returns the same object,
// and all ten characters are queued.
TEST(KVSPAutoSpellCheckerTest, ChecksTheScreenplayText) {
    KVFakeTextInterface text(u"INT. HOUSE");
    auto engine = std::make_shared<KVFakeSpellCheck>(&text);
    KVSPAutoSpellChecker checker(text, engine);
    EXPECT_EQ(&text, &checker.GetText());
    EXPECT_EQ(Ranges{Range(0, 10)}, checker.GetNormalRegion().GetRanges());
}

}  // namespace

namespace {

// An engine that records the edits the processor reports.
class EditRecordingSpellCheck : public KVFakeSpellCheck {
public:
    using KVFakeSpellCheck::KVFakeSpellCheck;
    // Keeps the edits in order of arrival and does not call the base class, so the fake's own
    // handling is left out.
    void TextChanged(int offset, int delta) override { edits.emplace_back(offset, delta); }
    std::vector<std::pair<int, int>> edits;
};

// Work taken while the engine cannot check is remembered instead of lost. QueueUncheckedText moves
// it back to normal work once the engine is ready and returns true only for that one call;
// afterwards there is nothing left to move.
TEST_F(KVAutoSpellCheckerTest, WorkTakenWhileTheEngineIsNotReadyIsQueuedOnceWhenItIs) {
    engine->ready = false;
    checker.SetVisibleOnly(false);
    checker.Process(10000);
    EXPECT_TRUE(engine->checked.empty());
    EXPECT_TRUE(checker.HasUncheckedText());
    EXPECT_FALSE(checker.QueueUncheckedText());  // still not ready
    engine->ready = true;
    EXPECT_TRUE(checker.QueueUncheckedText());
    EXPECT_EQ(Ranges{Range(0, kLength)}, checker.GetNormalRegion().GetRanges());
    EXPECT_FALSE(checker.QueueUncheckedText());
    checker.Process(10000);
    EXPECT_EQ(Ranges{Range(0, kLength)}, engine->checked);
    EXPECT_FALSE(checker.QueueUncheckedText());
    EXPECT_TRUE(checker.GetNormalRegion().empty());
}

// Before, text taken while the dictionary was still being read stayed unmarked until the pane
// was focused again.
TEST_F(KVAutoSpellCheckerTest, TextTakenBeforeTheEngineWasReadyIsCheckedByTheNextPassOnceItIs) {
    engine->ready = false;
    checker.Process(600);
    EXPECT_TRUE(engine->checked.empty());
    EXPECT_FALSE(checker.IsReady());
    engine->ready = true;
    EXPECT_TRUE(checker.IsReady());
    // No call to QueueUncheckedText is needed here: the pass itself picks up the range set aside
    // earlier. The view is still 5 to 10, so that is all it checks.
    checker.Process(600);
    EXPECT_EQ(Ranges{Range(5, 10)}, engine->checked);
    EXPECT_FALSE(checker.HasUncheckedText());
}

// The engine keeps positions of its own, such as ignored ranges, so it has to hear of each edit.
// Offset and delta must arrive unchanged and in order, the negative delta included.
TEST(KVAutoSpellCheckerEditsTest, EditsReachTheEngineBeforeTheQueue) {
    KVFakeTextInterface text(u"Helo wurld");
    auto engine = std::make_shared<EditRecordingSpellCheck>(&text);
    KVAutoSpellChecker checker(text, engine);
    checker.TextChanged(3, 2);
    checker.TextChanged(1, -4);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{3, 2}, {1, -4}}), engine->edits);
}

}  // namespace

namespace {

// The characters the engine was asked to check.
int CheckedLength(const Ranges& checked) {
    int length = 0;
    for (const Range& range : checked) length += range.GetLength();
    return length;
}

// Text in view that the last pass did not show is checked whole in one pass, whatever the
// budget; text already shown keeps to the budget. Before, a page of 1,500 characters took three
// passes of 600.
TEST(KVAutoSpellCheckerShownTextTest, NewlyShownTextIsCheckedInOnePassAndTypingKeepsToTheBudget) {
    // Each "word " is five characters, so the loop stops at exactly 3000, twice the first view.
    std::u16string content;
    while (content.size() < 3000) content += u"word ";
    KVFakeTextInterface text(content);
    // The view of 1500 is larger than the budget of 600 on purpose; otherwise the budget could not
    // be seen to matter.
    text.SetVisible({0, 1500});
    auto engine = std::make_shared<KVFakeSpellCheck>(&text);
    KVAutoSpellChecker checker(text, engine);

    // The script just opened: the page in view at once.
    checker.Process(600);
    EXPECT_EQ(1500, CheckedLength(engine->checked));
    EXPECT_EQ(Ranges{Range(1500, 3000)}, checker.GetNormalRegion().GetRanges());

    // The same view: work in it keeps to the budget.
    engine->checked.clear();
    checker.AddRange({0, 1500}, KVTextProcessor::Priority::kNormal);
    checker.Process(600);
    // The page was shown by the previous pass, so this one stops at 600 characters and leaves 600
    // to 1500 pending.
    EXPECT_EQ(600, CheckedLength(engine->checked));

    // Scrolled down: what comes into view is checked in the same pass, the rest stays pending.
    engine->checked.clear();
    text.SetVisible({1000, 2500});
    checker.Process(600);
    // Before this pass 600 to 3000 is pending. The view now runs from 1000 to 2500, of which 1500
    // to 2500 is new, so all 1500 visible characters are checked despite the budget. What remains
    // lies on both sides: 600 to 1000 from the pass before, and 2500 to 3000, not shown yet.
    EXPECT_EQ(Ranges{Range(1000, 2500)}, engine->checked);
    EXPECT_EQ((Ranges{{600, 1000}, {2500, 3000}}), checker.GetNormalRegion().GetRanges());
}

}  // namespace
