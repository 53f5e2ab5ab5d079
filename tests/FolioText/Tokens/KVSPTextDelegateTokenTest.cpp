/*
 * Follows a command token from the offer to its completion. ShouldPerform puts the token to the
 * delegate of its target; destroying the token runs its completion handler and then tells the
 * delegate, if the token had been accepted. The fake delegate logs what it hears in events, and
 * tests that look at completion keep the token in an inner scope so that they read the log after
 * its destructor. The current token and the open group belong to the delegate, so nested tokens
 * share them. Compile-time checks at the end settle which arguments a token takes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Tokens/KVSPTextDelegateToken.h"
#include "tests/FolioText/support/FTFakeCommandDelegate.h"

using FolioTesting::FTFakeCommandDelegate;
using FolioTesting::FTFakeCommandTarget;
using Decision = FTFakeCommandDelegate::Decision;
using Grouping = KVBaseToken::Grouping;
using Events = std::vector<std::string>;

namespace {

using PlainToken = KVSPTextDelegateToken<>;
using RangeToken = KVSPTextDelegateToken<KVGenericRange<int>>;
using StringToken = KVSPTextDelegateToken<const std::string&>;

class KVSPTextDelegateTokenTest : public ::testing::Test {
protected:
    // Declared before mText, which is built with its address; members are destroyed in reverse, so
    // the delegate outlives the target.
    FTFakeCommandDelegate mDelegate;
    FTFakeCommandTarget mText{&mDelegate};
};

// A target without a delegate and a null target both let the command run, as there is nobody to
// ask. Such a token stays undelegated.
TEST_F(KVSPTextDelegateTokenTest, WithoutADelegateEveryCommandRunsAndTheTokenIsNotDelegated) {
    FTFakeCommandTarget alone;
    PlainToken token(&alone, "Undo", Grouping::kClaimsNested);
    EXPECT_TRUE(token.ShouldPerform());
    EXPECT_FALSE(token.IsDelegated());
    PlainToken orphan(nullptr, "Undo", Grouping::kClaimsNested);
    EXPECT_TRUE(orphan.ShouldPerform());
}

TEST_F(KVSPTextDelegateTokenTest, AnAcceptedTokenIsNeverOfferedAgain) {
    {
        PlainToken token(&mText, "Undo", Grouping::kClaimsNested);
        EXPECT_TRUE(token.ShouldPerform());
        // The second call is answered without asking the delegate, which is why the log holds a
        // single "allow Undo".
        EXPECT_TRUE(token.ShouldPerform());
        EXPECT_TRUE(token.IsDelegated());
    }
    EXPECT_EQ(mDelegate.events, (Events{"allow Undo", "completed Undo"}));
}

// A refusal isn't remembered, so each call asks again. The completion handler runs even for a
// refused command; only the report to the delegate is left out.
TEST_F(KVSPTextDelegateTokenTest, ARefusedTokenIsOfferedAgainAndNeverReportedComplete) {
    // Lives outside the token's scope because the handler writes to it while the token is being
    // destroyed.
    bool handlerRan = false;
    {
        PlainToken token(&mText, "Redo", Grouping::kClaimsNested);
        token.SetCompletionHandler([&](KVBaseToken&) { handlerRan = true; });
        mDelegate.DecideAll(Decision::kRefuse);
        EXPECT_FALSE(token.ShouldPerform());
        EXPECT_FALSE(token.ShouldPerform());
    }
    EXPECT_TRUE(handlerRan);
    EXPECT_EQ(mDelegate.events, (Events{"refuse Redo", "refuse Redo"}));
    EXPECT_EQ(mDelegate.GetCurrentToken(), nullptr);
}

TEST_F(KVSPTextDelegateTokenTest, TheHandlerRunsOnceWithItsArgumentsAliveBeforeTheDelegateHears) {
    int runs = 0;
    std::vector<int> seenStarts;
    {
        RangeToken token(&mText, "DeleteText", Grouping::kClaimsNested, KVGenericRange<int>{3, 7});
        token.SetCompletionHandler([&](KVBaseToken& done) {
            ++runs;
            // The handler gets the base type and casts down to reach the arguments. Completion
            // therefore has to run while the derived token and its arguments still exist; for the
            // range {3, 7} the start read here is 3.
            const auto& delegated = dynamic_cast<KVSPTextDelegateTokenBase&>(done);
            seenStarts.push_back(delegated.GetArgument(0)->GetAs<KVGenericRange<int>>()->start);
            mDelegate.events.push_back("handler");
        });
        ASSERT_TRUE(token.ShouldPerform());
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seenStarts, std::vector<int>{3});
    EXPECT_EQ(mDelegate.events, (Events{"allow DeleteText", "handler", "completed DeleteText"}));
}

// ShouldPerform isn't called here at all: the handler depends on the token's end, not on a
// decision.
TEST_F(KVSPTextDelegateTokenTest, ANewHandlerReplacesTheOldOneUnrun) {
    Events ran;
    {
        PlainToken token(&mText, "Undo", Grouping::kClaimsNested);
        token.SetCompletionHandler([&](KVBaseToken&) { ran.push_back("first"); });
        token.SetCompletionHandler([&](KVBaseToken&) { ran.push_back("second"); });
    }
    EXPECT_EQ(ran, Events{"second"});
}

TEST_F(KVSPTextDelegateTokenTest, NestedGroupingTokensStayInsideTheOuterGroup) {
    {
        PlainToken outer(&mText, "SetText", Grouping::kClaimsNested);
        ASSERT_TRUE(outer.ShouldPerform());
        EXPECT_TRUE(mDelegate.IsGroupOpen());
        {
            PlainToken inner(&mText, "DeleteText", Grouping::kClaimsNested);
            ASSERT_TRUE(inner.ShouldPerform());
            // The accepted inner token doesn't take over as current while the outer one holds the
            // group.
            EXPECT_EQ(mDelegate.GetCurrentToken(), &outer);
        }
        // The inner token's completion has been reported by now, but as it wasn't the current
        // token, the group and the outer token stay as they were. The group closes when the outer
        // token completes.
        EXPECT_TRUE(mDelegate.IsGroupOpen());
        EXPECT_EQ(mDelegate.GetCurrentToken(), &outer);
    }
    EXPECT_FALSE(mDelegate.IsGroupOpen());
    EXPECT_EQ(mDelegate.GetCurrentToken(), nullptr);
    // The delegate decided both times with the outer command current.
    EXPECT_EQ(mDelegate.events,
              (Events{"allow SetText", "allow SetText", "completed DeleteText", "completed SetText"}));
}

// With no group open, the next accepted token becomes current although the typed one is still
// alive, and its kClaimsNested grouping opens the group.
TEST_F(KVSPTextDelegateTokenTest, ASingleTokenOpensNoGroupAndIsReplacedByTheNextOne) {
    PlainToken typed(&mText, "CharTyped", Grouping::kSingle);
    ASSERT_TRUE(typed.ShouldPerform());
    EXPECT_FALSE(mDelegate.IsGroupOpen());
    PlainToken nested(&mText, "SmartTypeEnabled", Grouping::kClaimsNested);
    ASSERT_TRUE(nested.ShouldPerform());
    EXPECT_EQ(mDelegate.GetCurrentToken(), &nested);
    EXPECT_TRUE(mDelegate.IsGroupOpen());
}

TEST_F(KVSPTextDelegateTokenTest, ARefusedNestedTokenClearsTheCurrentTokenButLeavesTheGroupOpen) {
    PlainToken outer(&mText, "SetText", Grouping::kClaimsNested);
    ASSERT_TRUE(outer.ShouldPerform());
    // Set only after the outer token was accepted, so the refusal hits the inner one alone.
    mDelegate.DecideAll(Decision::kRefuse);
    {
        PlainToken inner(&mText, "DeleteText", Grouping::kClaimsNested);
        EXPECT_FALSE(inner.ShouldPerform());
    }
    // The refusal resets the current token even though the outer token, which held that place, is
    // still alive.
    EXPECT_EQ(mDelegate.GetCurrentToken(), nullptr);
    EXPECT_TRUE(mDelegate.IsGroupOpen());
}

TEST_F(KVSPTextDelegateTokenTest, ATokenCompletingWhileNotCurrentChangesNothing) {
    PlainToken outer(&mText, "SetText", Grouping::kClaimsNested);
    ASSERT_TRUE(outer.ShouldPerform());
    PlainToken other(&mText, "Undo", Grouping::kClaimsNested);
    // Called by hand for a token that was never offered. The delegate has to tell tokens apart by
    // identity, since ending the group on just any completion would cut the outer command short.
    mDelegate.TokenCompleted(mText, &other);
    EXPECT_EQ(mDelegate.GetCurrentToken(), &outer);
    EXPECT_TRUE(mDelegate.IsGroupOpen());
}

TEST_F(KVSPTextDelegateTokenTest, ATokenOutlivingItsDelegateIsNotReportedComplete) {
    {
        PlainToken token(&mText, "Undo", Grouping::kClaimsNested);
        ASSERT_TRUE(token.ShouldPerform());
        // The token finds its delegate through the target when it completes, so detaching it here
        // suppresses the report. mDelegate itself is still alive, and its log stops at the
        // acceptance.
        mText.SetCommandDelegate(nullptr);
    }
    EXPECT_EQ(mDelegate.events, Events{"allow Undo"});
}

// Before: an exception from a completion handler, or from the delegate while hearing of the
// completion, escaped a destructor and ended the program.
TEST_F(KVSPTextDelegateTokenTest, FailuresWhileCompletingAreReportedAndDestructionGoesOn) {
    struct Case {
        std::function<void()> fail;
        const char* report;
    };
    // One row throws a std::exception, whose what() text ends the report; the other throws an int,
    // which carries no message and is reported as an unknown exception.
    const std::vector<Case> cases = {
        {[] { throw std::runtime_error("peer gone"); }, "Unable to run completion handler: peer gone\n"},
        {[] { throw 42; }, "Unable to run completion handler: unknown exception\n"},
    };
    for (const Case& failure : cases) {
        // The fixture's delegate serves both rows, so the log is emptied or the second row would
        // also see the first one's events.
        mDelegate.events.clear();
        // Capturing starts before the token's scope because the report is written from its
        // destructor.
        testing::internal::CaptureStderr();
        {
            PlainToken token(&mText, "Undo", Grouping::kClaimsNested);
            token.SetCompletionHandler([&](KVBaseToken&) { failure.fail(); });
            ASSERT_TRUE(token.ShouldPerform());
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), failure.report);
        // A failing handler doesn't keep the delegate from hearing of the completion, which also
        // clears the current token.
        EXPECT_EQ(mDelegate.events, (Events{"allow Undo", "completed Undo"}));
        EXPECT_EQ(mDelegate.GetCurrentToken(), nullptr);
    }
}

TEST_F(KVSPTextDelegateTokenTest, ADelegateFailingToHearOfACompletionIsReported) {
    // Only the completion is overridden; the decision still comes from the fake, so the token is
    // accepted and has something to report.
    struct FailingDelegate : FTFakeCommandDelegate {
        void TokenCompleted(KVCommandTarget&, KVBaseToken*) override { throw std::runtime_error("offline"); }
    } failing;
    FTFakeCommandTarget text(&failing);
    testing::internal::CaptureStderr();
    {
        PlainToken token(&text, "Undo", Grouping::kClaimsNested);
        ASSERT_TRUE(token.ShouldPerform());
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Unable to report a completed command: offline\n");
}

// Before: a delegate whose decision threw kept a pointer to the token that died with the
// failed command, and the next request read it.
TEST_F(KVSPTextDelegateTokenTest, ADecisionThatThrowsLeavesNoCurrentToken) {
    mDelegate.OnDecide([](KVBaseToken&) { throw std::runtime_error("no session"); });
    {
        PlainToken token(&mText, "Undo", Grouping::kClaimsNested);
        // The exception reaches the caller of ShouldPerform, and the token doesn't count as
        // delegated.
        EXPECT_THROW(token.ShouldPerform(), std::runtime_error);
        EXPECT_FALSE(token.IsDelegated());
    }
    EXPECT_EQ(mDelegate.GetCurrentToken(), nullptr);
}

// The token keeps the address of text, so the change made after construction is what gets written.
// Writing needs no target.
TEST_F(KVSPTextDelegateTokenTest, AReferenceArgumentIsWrittenAsItIsAtTheTimeOfWriting) {
    std::string text = "before";
    StringToken token(nullptr, "TypeText", Grouping::kClaimsNested, text);
    text = "after";
    KVMemObject block;
    KVOStream stream(block);
    token.Write(stream);
    const std::string written(reinterpret_cast<const char*>(block.GetData()), block.GetLength());
    // The name and the argument are each preceded by a four-byte length, high byte first: 8 for
    // "TypeText", 5 for "after". The explicit count of 4 keeps the leading zero bytes, at which a
    // plain C string would end.
    EXPECT_EQ(written, std::string("\0\0\0\x08", 4) + "TypeText" + std::string("\0\0\0\x05", 4) + "after");
}

TEST_F(KVSPTextDelegateTokenTest, ArgumentsAreReadableByTypeInTheirOrder) {
    const bool flag = true;
    const int id = 12;
    KVSPTextDelegateToken<const bool&, const int&> token(nullptr, "InsertScriptNote", Grouping::kClaimsNested,
                                                         flag, id);
    ASSERT_EQ(token.GetArgumentCount(), 2u);
    // The pointer equals the address of flag, which shows that the argument is referred to and not
    // copied. Asking for the wrong type or for an index past the last argument gives null.
    EXPECT_EQ(token.GetArgument(0)->GetAs<bool>(), &flag);
    EXPECT_EQ(*token.GetArgument(1)->GetAs<int>(), 12);
    EXPECT_EQ(token.GetArgument(1)->GetAs<bool>(), nullptr);
    EXPECT_EQ(token.GetArgument(2), nullptr);
}

// A token holds reference arguments by address: it takes only the caller's own objects, never
// a temporary or a converted copy that would be gone before the token is written.
static_assert(std::is_constructible_v<StringToken, KVCommandTarget*, std::string, Grouping, std::string&>);
static_assert(!std::is_constructible_v<StringToken, KVCommandTarget*, std::string, Grouping, std::string>);
// A const char* would first have to become a temporary std::string, and in the next check an int a
// temporary bool; a reference to either would dangle after construction.
static_assert(!std::is_constructible_v<StringToken, KVCommandTarget*, std::string, Grouping, const char*>);
static_assert(!std::is_constructible_v<KVSPTextDelegateToken<const bool&>, KVCommandTarget*, std::string,
                                       Grouping, int&>);
// An argument declared by value may be a temporary, as the token holds its own copy, but it can't
// be left out.
static_assert(
    std::is_constructible_v<RangeToken, KVCommandTarget*, std::string, Grouping, KVGenericRange<int>>);
static_assert(!std::is_constructible_v<RangeToken, KVCommandTarget*, std::string, Grouping>);

}  // namespace
