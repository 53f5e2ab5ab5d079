// The spelling manager of a text: its answers about a live text and a text that has gone, its
// posts, and what it marks.

#include "FolioText/Spelling/KVFolioTextSpellMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Spelling/KVIgnoreUncapPolicy.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Spelling/KVSpellingInvalidateRangeMessage.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Range = KVGenericRange<int>;
using Mark = KVFolioTextSpellMgr::Mark;
using Finding = KVFolioTextSpellMgr::Finding;
using Marks = std::vector<Mark>;

// The words are in small letters, yet "The" and "A" at a sentence start pass, because the engine
// takes a capitalised form of a listed word. "dgo" and "zzq" are left out on purpose. Each call
// makes a new engine, so two managers in one test do not share theirs.
std::shared_ptr<KVSpellCheckEngineImp> SmallDictionary() {
    return std::make_shared<KVWordListSpellCheckEngine>(
        std::set<std::string>{"the", "cat", "sat", "on", "mat", "a", "dog", "ran", "it's"});
}

// Every "Invalidate Range" message, with its sender.
class InvalidationRecorder : public KVObserver {
public:
    InvalidationRecorder() {
        KVNotificationCenter::GetInstance().AddObserver(this, kKVInvalidateRangeNotification);
    }
    // The centre is handed this object by pointer, so it must be taken off before it dies, or a
    // later post would reach a dead observer.
    ~InvalidationRecorder() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    void Notify(const KVNotification& notification) override {
        // The message is known only by its base type. Posts with another message or with none are
        // skipped, so a recorded post always has an engine and a range.
        const auto* message =
            dynamic_cast<const KVSpellingInvalidateRangeMessage*>(notification.GetMessage());
        if (!message) return;
        posts.push_back({notification.GetSender(), message->GetEngine(),
                         message->GetRangeSpec().GetStoredRange(), message->IsPriority()});
    }
    struct Post {
        const void* sender;
        const KVSpellCheck* engine;
        Range range;
        bool priority;
    };
    std::vector<Post> posts;
};

// Makes every exception to the capitalisation rule at the offsets it is given.
class ExceptAt : public KVIgnoreUncapPolicy {
public:
    explicit ExceptAt(std::vector<int> offsets) : mOffsets(std::move(offsets)) {}
    bool ShouldIgnore(int offset) const override {
        // The offset is compared with the word's start, so the word at 13 to 16 is excepted by
        // listing 13 and not by an offset inside it.
        return std::ranges::find(mOffsets, offset) != mOffsets.end();
    }

private:
    std::vector<int> mOffsets;
};

class KVFolioTextSpellMgrTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_shared<KVFolioText>();
        // The offsets in these tests come from this text: the second sentence starts at 13, "dgo"
        // is 17 to 20, the paragraph mark is at 25 and the second paragraph is 26 to 31. The
        // manager is made last because it is given the text.
        mText->SetText(KVString("The cat sat. the dgo ran.\rA mat"), KVDocumentRangeSpec());
        mManager = std::make_unique<KVFolioTextSpellMgr>(mText, nullptr, SmallDictionary());
    }
    void TearDown() override {
        // The manager goes before the text, and both go before the base fixture takes down what
        // they run on.
        mManager.reset();
        mText.reset();
        FTTextFixture::TearDown();
    }
    Marks CheckAll() {
        // CheckRange takes the range by pointer and may widen it, so a local is made for each
        // call. Its end is read anew because tests change the text between checks.
        Range all(0, mText->GetTextLength());
        mManager->CheckRange(*mText, &all);
        return mManager->GetMarks();
    }

    std::shared_ptr<KVFolioText> mText;
    std::unique_ptr<KVFolioTextSpellMgr> mManager;
};

TEST_F(KVFolioTextSpellMgrTest, LiveTextAnswersWordsSentencesAndRanges) {
    EXPECT_EQ(mText.get(), mManager->GetText());
    EXPECT_EQ(mText.get(), mManager->GetFolioText());
    // Offset 3 is the space after "The", so the answer is the word that follows it, from 4 to 7.
    const KVWordSeparators::WordInfo word = mManager->GetWordAt(3);
    EXPECT_TRUE(word.found);
    EXPECT_EQ("cat", word.word.StdString());
    EXPECT_EQ(4, word.start);
    EXPECT_EQ(7, word.end);
    EXPECT_EQ(Range(0, mText->GetTextLength()), mManager->ResolveRange(kDocumentRangeSpec));
    // The odd starting values cannot be a real answer, so the checks below show that the call
    // filled the range in.
    Range sentence(-7, -7);
    const KVString text = mManager->GetSentenceAt(14, sentence);
    EXPECT_EQ(13, sentence.start);
    EXPECT_EQ(text.ToUTF16().size(), static_cast<std::size_t>(sentence.GetLength()));
    // A search from the end limited to position 0 asks whether the text starts with these words.
    // What may follow them, such as the paragraph mark, is left open.
    EXPECT_EQ(0, text.StdString().rfind("the dgo ran.", 0));
    const std::vector<KVSentence> sentences = mManager->GetSentences(kDocumentRangeSpec);
    ASSERT_EQ(3u, sentences.size());
    EXPECT_EQ(0, sentences[0].GetStart());
    EXPECT_EQ(13, sentences[1].GetStart());
    EXPECT_EQ(26, sentences[2].GetStart());
}

TEST_F(KVFolioTextSpellMgrTest, TextThatHasGoneAnswersEmpty) {
    InvalidationRecorder recorder;
    // This drops the only owner the test has. The manager must therefore not keep the text alive
    // itself, and each call below has to find out that it has gone.
    mText.reset();
    EXPECT_EQ(nullptr, mManager->GetText());
    EXPECT_EQ(nullptr, mManager->GetFolioText());
    const KVWordSeparators::WordInfo word = mManager->GetWordAt(3);
    EXPECT_FALSE(word.found);
    EXPECT_TRUE(word.word.StdString().empty());
    EXPECT_EQ(0, word.start);
    EXPECT_EQ(0, word.end);
    EXPECT_TRUE(mManager->ResolveRange(kDocumentRangeSpec).IsUnresolved());
    // The range holds real values so that the check below can tell "left alone" from "cleared".
    Range sentence(3, 9);
    EXPECT_TRUE(mManager->GetSentenceAt(2, sentence).StdString().empty());
    EXPECT_EQ(Range(3, 9), sentence);
    EXPECT_TRUE(mManager->GetSentences(kDocumentRangeSpec).empty());
    // With no text there is no sender to post for and no data to store a word in, so these four
    // calls must do nothing, quietly.
    mManager->InvalidateRange(kDocumentRangeSpec, 1);
    mManager->UpdateSpellingCache();
    mManager->LearnWord(KVString("dgo"));
    mManager->IgnoreWord(KVString("dgo"));
    EXPECT_TRUE(recorder.posts.empty());
    auto other = std::make_shared<KVFolioText>();
    Range range(0, 10);
    // The text passed in is alive but is not the manager's own, so it is refused, and the range
    // comes back as it went in.
    EXPECT_FALSE(mManager->CheckRange(*other, &range));
    EXPECT_EQ(Range(0, 10), range);
    EXPECT_EQ((std::pair<int, int>{-1, -1}), mManager->FindMisspelling(kDocumentRangeSpec));
    EXPECT_TRUE(mManager->FindMarks({0, 10}).empty());
}

TEST_F(KVFolioTextSpellMgrTest, InvalidateRangePostsOneMessageWithTheTextAsSender) {
    InvalidationRecorder recorder;
    mManager->InvalidateRange(KVRangeSpec(4, 7), 1);
    // The document specification is resolved before the post: observers get 0 to the text's length
    // and not an open-ended range. The last argument, 1 or 0, becomes the priority flag.
    mManager->InvalidateRange(kDocumentRangeSpec, 0);
    ASSERT_EQ(2u, recorder.posts.size());
    EXPECT_EQ(mText->GetSubjectSender(), recorder.posts[0].sender);
    EXPECT_EQ(mManager.get(), recorder.posts[0].engine);
    EXPECT_EQ(Range(4, 7), recorder.posts[0].range);
    EXPECT_TRUE(recorder.posts[0].priority);
    EXPECT_EQ(Range(0, mText->GetTextLength()), recorder.posts[1].range);
    EXPECT_FALSE(recorder.posts[1].priority);
}

// "The cat sat. the dgo ran.\rA mat": "dgo" is misspelled and "the" starts a sentence in small
// letters.
TEST_F(KVFolioTextSpellMgrTest, MarksMisspellingsAndUncapitalisedSentenceStarts) {
    EXPECT_EQ((Marks{{{13, 16}, Finding::kUncapitalised}, {{17, 20}, Finding::kMisspelled}}), CheckAll());
    // The search range also touches the end of the uncapitalised "the" at 13 to 16, but only
    // misspellings count here. The pair -1, -1 says that none was found.
    EXPECT_EQ((std::pair<int, int>{17, 20}), mManager->FindMisspelling(KVRangeSpec(16, 30)));
    EXPECT_EQ((std::pair<int, int>{-1, -1}), mManager->FindMisspelling(KVRangeSpec(26, 31)));
    EXPECT_EQ(1, mManager->GetState(0));

    // Checking again finds nothing new; a learned word and an ignored word stop being marked.
    Range all(0, mText->GetTextLength());
    // The result tells whether the marks changed, not whether there are any: two marks still stand
    // when this answers false.
    EXPECT_FALSE(mManager->CheckRange(*mText, &all));
    mManager->LearnWord(KVString("dgo"));
    EXPECT_EQ((Marks{{{13, 16}, Finding::kUncapitalised}}), CheckAll());
    // In the new text "zzq" stands at 17 to 20 inside a sentence and at 22 to 25 at the start of a
    // paragraph, so one word meets both rules.
    mText->SetText(KVString("The cat sat on a zzq.\rzzq"), KVDocumentRangeSpec());
    mManager->IgnoreWord(KVString("zzq"));
    EXPECT_TRUE(mText->GetMarkedRanges().GetIgnoredWords().contains("zzq"));
    // Ignored, the word is spelled right; starting a paragraph in small letters it still opens a
    // sentence without a capital.
    EXPECT_EQ((Marks{{{22, 25}, Finding::kUncapitalised}}), CheckAll());
}

TEST_F(KVFolioTextSpellMgrTest, PolicyAndIgnoredRangesMakeExceptions) {
    // This manager has a policy and the fixture's has none, though both check the same text. The
    // exception at 13 therefore hides "the" from one of them only.
    KVFolioTextSpellMgr excepting(mText, std::make_unique<ExceptAt>(std::vector<int>{13}), SmallDictionary());
    Range all(0, mText->GetTextLength());
    excepting.CheckRange(*mText, &all);
    EXPECT_EQ((Marks{{{17, 20}, Finding::kMisspelled}}), excepting.GetMarks());
    // The ignored range is stored with the text, so the fixture's manager obeys it without being
    // told, while it still marks the "the" that the policy excused for the other one.
    mText->GetMarkedRanges().AddIgnoredRange({17, 20});
    EXPECT_EQ((Marks{{{13, 16}, Finding::kUncapitalised}}), CheckAll());
}

// Before, an ignored range stayed in the manager's own list: not saved with the text, not moved
// by its edits (it went on hiding whatever came to stand there) and unknown to other managers.
TEST_F(KVFolioTextSpellMgrTest, AnIgnoredRangeGoesToTheTextsDataAndFollowsItsEdits) {
    mManager->IgnoreRange({17, 20});
    EXPECT_TRUE(mManager->GetIgnoredRanges().empty());
    ASSERT_EQ(1U, mText->GetMarkedRanges().GetIgnoredRanges().size());
    EXPECT_EQ(Range(17, 20), mText->GetMarkedRanges().GetIgnoredRanges()[0]);
    EXPECT_EQ((Marks{{{13, 16}, Finding::kUncapitalised}}), CheckAll());
    // Another manager of the text sees it too.
    KVFolioTextSpellMgr other(mText, nullptr, SmallDictionary());
    Range all(0, mText->GetTextLength());
    other.CheckRange(*mText, &all);
    EXPECT_EQ((Marks{{{13, 16}, Finding::kUncapitalised}}), other.GetMarks());
    // Text put in before it moves it; the word stays ignored where it now is.
    mText->SetText(KVString("A cat. "), KVRangeSpec(0, 0));
    EXPECT_EQ(Range(24, 27), mText->GetMarkedRanges().GetIgnoredRanges()[0]);
    EXPECT_EQ((Marks{{{20, 23}, Finding::kUncapitalised}}), CheckAll());
}

// A range is checked in whole words, and the span checked is handed back; the sentence openings
// of its paragraph are checked with it, and the marks that changed are told.
TEST_F(KVFolioTextSpellMgrTest, CheckingWidensToWholeWords) {
    // The range lies inside "dgo" and cuts it on both sides. Checked as given, a single letter
    // would be looked up in place of the word.
    Range range(18, 19);
    EXPECT_TRUE(mManager->CheckRange(*mText, &range));
    EXPECT_EQ(Range(17, 20), range);
    EXPECT_EQ((Marks{{{13, 16}, Finding::kUncapitalised}, {{17, 20}, Finding::kMisspelled}}),
              mManager->GetMarks());
    // The mark at 13 to 16 lies outside the checked span and is listed all the same, since the
    // paragraph's sentence openings were checked with it. Redrawing only the span would miss that
    // one.
    EXPECT_EQ((std::vector<Range>{{13, 16}, {17, 20}}), mManager->GetChangedMarks(range));
    // An empty range at the start of "mat" still widens to the word, 28 to 31. The word is right,
    // so nothing changed and no marks are listed.
    range = {28, 28};
    EXPECT_FALSE(mManager->CheckRange(*mText, &range));
    EXPECT_EQ(Range(28, mText->GetTextLength()), range);
    EXPECT_EQ(std::vector<Range>{}, mManager->GetChangedMarks(range));
    // This is the last letter of "sat", so only the start moves, to 8. The paragraph's bad opening
    // is found again but was marked already, so the answer is false.
    range = {10, 11};
    EXPECT_FALSE(mManager->CheckRange(*mText, &range));
    EXPECT_EQ(Range(8, 11), range);
}

TEST_F(KVFolioTextSpellMgrTest, MarksMoveWithEdits) {
    CheckAll();
    struct Case {
        const char* what;
        int offset;
        int delta;
        Marks marks;
    };
    // The rows run in order on the same marks, each starting from the result of the one above, so
    // they cannot be reordered. A negative delta deletes forward from the offset: 12, -5 removes
    // 12 to 17, which swallows the mark at 13 to 16 and pulls 17 to 21 back to 12 to 16.
    const Case cases[] = {
        {"insertion before", 0, 2, {{{15, 18}, Finding::kUncapitalised}, {{19, 22}, Finding::kMisspelled}}},
        {"insertion inside grows",
         20,
         1,
         {{{15, 18}, Finding::kUncapitalised}, {{19, 23}, Finding::kMisspelled}}},
        {"deletion before", 0, -2, {{{13, 16}, Finding::kUncapitalised}, {{17, 21}, Finding::kMisspelled}}},
        {"deletion of a word", 12, -5, {{{12, 16}, Finding::kMisspelled}}},
        {"deletion past the end", 14, -20, {{{12, 14}, Finding::kMisspelled}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mManager->TextChanged(c.offset, c.delta);
        EXPECT_EQ(c.marks, mManager->GetMarks());
    }
}

TEST(KVSpellCheckEngineImpTest, ProcessDictionaryIsNotReadyUntilOneIsInstalled) {
    // There is an engine to ask even before a dictionary is installed; it only says that it is not
    // available, so callers need no null check.
    const std::shared_ptr<KVSpellCheckEngineImp> none = KVSpellCheckEngineImp::GetShared();
    ASSERT_NE(nullptr, none);
    EXPECT_FALSE(none->IsAvailable());
    KVSpellCheckEngineImp::SetShared(SmallDictionary());
    EXPECT_TRUE(KVSpellCheckEngineImp::GetShared()->IsAvailable());
    // The shared engine belongs to the whole process, so it is put back to "none" here, or later
    // tests would find this dictionary.
    KVSpellCheckEngineImp::SetShared(nullptr);
    EXPECT_FALSE(KVSpellCheckEngineImp::GetShared()->IsAvailable());

    const KVWordListSpellCheckEngine words({"cat", "Paris"});
    EXPECT_TRUE(words.IsCorrect(KVString("cat")));
    // A capital is accepted on a word listed in small letters, as a sentence start needs, but not
    // the reverse: "paris" is wrong because only "Paris" is listed. A word of digits passes
    // without being listed.
    EXPECT_TRUE(words.IsCorrect(KVString("Cat")));
    EXPECT_TRUE(words.IsCorrect(KVString("Paris")));
    EXPECT_FALSE(words.IsCorrect(KVString("paris")));
    EXPECT_FALSE(words.IsCorrect(KVString("dgo")));
    EXPECT_TRUE(words.IsCorrect(KVString("1984")));
}

}  // namespace

namespace {

// The document's words (a script's names and SmartType entries) are split into parts, and each
// part, without its punctuation, is right in four cases.
TEST_F(KVFolioTextSpellMgrTest, TheDocumentsWordsAreAcceptedInEveryCase) {
    mText->SetText(KVString("The zorblax sat. ZORBLAX ran.\rInt Qux Vel a Dgo"), KVDocumentRangeSpec());
    // The list covers the ways an entry is taken apart: a trailing full stop is dropped, a hyphen
    // splits one entry into two words, and an entry of blanks adds nothing.
    mManager->SetDocumentWords({"Zorblax", "INT.", "qux-vel", "  "});
    for (const char* word : {"Zorblax", "ZORBLAX", "zorblax", "Int", "INT", "int", "Qux", "vel", "VEL"})
        EXPECT_TRUE(mManager->IsDocumentWord(word)) << word;
    // Punctuation is stripped when words are stored, not when they are looked up, so the caller
    // must pass a bare word.
    EXPECT_FALSE(mManager->IsDocumentWord("INT."));
    EXPECT_FALSE(mManager->IsDocumentWord(""));
    const Marks marks = CheckAll();
    // Both sentences and the second paragraph open with a capital, so no opening is marked, and
    // "Dgo" is left as the one word in neither the dictionary nor the document's list.
    ASSERT_EQ(1u, marks.size());
    EXPECT_EQ("Dgo", mText->GetText(KVRangeSpec(marks[0].range), false, false).StdString());
}

}  // namespace
