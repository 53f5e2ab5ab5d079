// The spelling engine's shared part: attachment marker, learn and ignore, re-check requests and
// the "Invalidate Range" message they post.

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Spelling/KVSpellingInvalidateRangeMessage.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "tests/Common/Spelling/KVSpellCheckFake.h"
#include "tests/Common/fakes/KVFakeTextInterface.h"

namespace {

using Range = KVGenericRange<int>;
using Priority = KVSpellCheck::Priority;

TEST(KVSpellingInvalidateRangeMessageTest, KeepsABaseCopyOfTheRange) {
    const KVRangeSpec range(3, 7);
    // The message only carries the engine's address, so an engine without a text is enough.
    KVFakeSpellCheck engine(nullptr);
    const KVSpellingInvalidateRangeMessage message(range, true, &engine);
    EXPECT_EQ("Invalidate Range", message.GetName());
    EXPECT_EQ("", message.GetData());
    EXPECT_EQ(&engine, message.GetEngine());
    EXPECT_TRUE(message.IsPriority());
    EXPECT_EQ(Range(3, 7), message.GetRangeSpec().GetStoredRange());
}

// The copy keeps the stored numbers but not the derived kind, so it can no longer work out its
// range from a text. Recheck therefore has to put the resolved range into the message, as
// RecheckPostsTheResolvedRangeWithTheTextAsSender checks.
TEST(KVSpellingInvalidateRangeMessageTest, DerivedKindIsStoredAsTheBaseKind) {
    const KVSpellingInvalidateRangeMessage message(kDocumentRangeSpec, false, nullptr);
    const KVRangeSpec copy = message.GetRangeSpec();
    EXPECT_EQ(typeid(KVRangeSpec), typeid(copy));
    EXPECT_EQ(kDocumentRangeSpec.GetStoredRange(), copy.GetStoredRange());
    EXPECT_FALSE(message.IsPriority());
}

class KVSpellCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The visible part 4 to 9 differs from the whole text, 0 to 18, so the range in a post
        // tells which of the two was asked for.
        text.SetVisible({4, 9});
        KVNotificationCenter::GetInstance().AddObserver(&recorder, kKVInvalidateRangeNotification);
    }
    // The recorder is a member of the fixture and is registered by pointer, so it must be removed
    // before the fixture is destroyed.
    void TearDown() override { KVNotificationCenter::GetInstance().RemoveObserver(&recorder); }

    // The text is declared before the engine because the engine takes its address. Members are
    // destroyed in reverse order, so the text also outlives the engine.
    KVFakeTextInterface text{u"Helo wurld of text"};
    KVFakeSpellCheck engine{&text};
    KVInvalidationRecorder recorder;
};

TEST_F(KVSpellCheckTest, StartsUnattached) {
    EXPECT_EQ(-1, engine.GetAttachmentMarker());
    EXPECT_EQ(&text, engine.GetText());
}

// The visible range is turned into 4 to 9 when the request is made, and the receiver gets plain
// numbers. The sender is the text's subject, not the engine, which travels inside the message.
TEST_F(KVSpellCheckTest, RecheckPostsTheResolvedRangeWithTheTextAsSender) {
    engine.Recheck(kVisibleRangeSpec, Priority::kPriority);
    ASSERT_EQ(1u, recorder.posts.size());
    EXPECT_EQ(text.GetSubjectSender(), recorder.posts[0].sender);
    EXPECT_EQ(&engine, recorder.posts[0].engine);
    EXPECT_EQ(Range(4, 9), recorder.posts[0].range);
    EXPECT_TRUE(recorder.posts[0].priority);
}

// The word may stand anywhere in the text, so each call asks for a check of all 18 characters, at
// normal priority.
TEST_F(KVSpellCheckTest, LearnAndIgnoreAddTheWordAndRecheckTheDocument) {
    engine.LearnWord("Helo");
    engine.IgnoreWord("wurld");
    EXPECT_EQ(std::vector<KVString>{"Helo"}, engine.learned);
    EXPECT_EQ(std::vector<KVString>{"wurld"}, engine.ignored);
    ASSERT_EQ(2u, recorder.posts.size());
    for (const auto& post : recorder.posts) {
        EXPECT_EQ(Range(0, 18), post.range);
        EXPECT_FALSE(post.priority);
    }
}

// The word is not handed on when the engine is not ready, but the request to check the document
// again is posted all the same, once for each call.
TEST_F(KVSpellCheckTest, EngineNotReadyStillRechecks) {
    engine.ready = false;
    engine.LearnWord("Helo");
    engine.IgnoreWord("wurld");
    EXPECT_TRUE(engine.learned.empty());
    EXPECT_TRUE(engine.ignored.empty());
    EXPECT_EQ(2u, recorder.posts.size());
}

// Here {0, 4} and {4, 9} become {0, 9}, unlike in KVSpellCheckDocData, where touching ranges stay
// apart.
TEST_F(KVSpellCheckTest, IgnoredRangesAreMergedAndEmptyOnesDropped) {
    engine.IgnoreRange({0, 4});
    engine.IgnoreRange({4, 9});
    engine.IgnoreRange({12, 12});
    EXPECT_EQ(std::vector<Range>{Range(0, 9)}, engine.GetIgnoredRanges().GetRanges());
}

TEST(KVSpellCheckTextTest, PostsNothingOnceTheTextIsGone) {
    KVInvalidationRecorder recorder;
    KVNotificationCenter::GetInstance().AddObserver(&recorder, kKVInvalidateRangeNotification);
    auto text = std::make_unique<KVFakeTextInterface>(u"word");
    KVFakeSpellCheck engine(text.get());
    // The engine has to notice that its text is destroyed. Afterwards GetText answers null, and
    // Invalidate, Recheck and LearnWord must each return without posting.
    text.reset();
    EXPECT_EQ(nullptr, engine.GetText());
    engine.Invalidate({0, 4}, Priority::kNormal);
    engine.Recheck(kDocumentRangeSpec, Priority::kPriority);
    engine.LearnWord("word");
    EXPECT_TRUE(recorder.posts.empty());
    KVNotificationCenter::GetInstance().RemoveObserver(&recorder);
}

}  // namespace
