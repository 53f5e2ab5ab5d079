/*
 * Checks how a position in a UTF-16 text is mapped to the sentence around it. StringSource serves
 * a fixed string through the KVSentenceSource interface, and the finder's static functions are
 * then asked for bounds, for a run of periods or for a whole sentence. Sentence bounds are
 * half-open, and the closing marks and the space after them belong to the sentence they end.
 */
#include "FolioText/Text/KVSentenceFinder.h"

#include "FolioText/Text/KVSentenceSource.h"

#include <gtest/gtest.h>

namespace {

class StringSource : public KVSentenceSource {
public:
    explicit StringSource(std::u16string text) : mText(std::move(text)) {}
    int GetTextLength() const override { return static_cast<int>(mText.size()); }
    // at() throws for an offset outside the string, a negative one included, so a finder that
    // reads past either end fails the test.
    char16_t GetCharacterAt(int offset) const override { return mText.at(offset); }
    KVString GetPlainText(int start, int end) const override {
        // substr takes a length, hence end - start: the sentence from 11 to 23 is 12 characters.
        return KVString::FromUTF16(mText.substr(start, end - start));
    }

private:
    std::u16string mText;
};

struct SentenceCase {
    std::u16string text;
    int position;
    int start;
    int end;
};

TEST(KVSentenceFinder, StartAndEndAroundAPosition) {
    // Positions outside the text are pulled in: 100 in the 8-character "abc. def" answers for the
    // last character, giving 5 to 8, and -3 answers for the first sentence. Empty text gives 0 to
    // 0.
    const SentenceCase cases[] = {
        {u"abc. def", 5, 5, 8},       {u"abc. def", 0, 0, 5},
        {u"abc. def", 3, 0, 5},     // on the period
        {u"abc. def", 4, 0, 5},     // on the space after it
        {u"abc... def", 8, 0, 10},  // an ellipsis ends nothing
        {u"abc.. def", 7, 6, 9},    // two periods do
        {u"Go! Now? Yes", 10, 9, 12}, {u"Go! Now? Yes", 5, 4, 9},
        {u"one\rtwo", 5, 4, 7},       {u"one\n\ntwo", 6, 5, 8},
        {u"abc. def", 100, 5, 8},  // past the end: the last character
        {u"abc. def", -3, 0, 5},      {u"", 0, 0, 0},
        {u"ab. ", 3, 0, 4},
    };
    for (const SentenceCase& c : cases) {
        const StringSource source(c.text);
        EXPECT_EQ(KVSentenceFinder::FindSentenceStart(source, c.position), c.start)
            << KVString::FromUTF16(c.text).c_str() << " @" << c.position;
        EXPECT_EQ(KVSentenceFinder::FindSentenceEnd(source, c.position), c.end)
            << KVString::FromUTF16(c.text).c_str() << " @" << c.position;
    }
}

TEST(KVSentenceFinder, EllipsisRun) {
    const StringSource source(u"a...b.c");
    // Both ends of a run are inclusive, unlike sentence bounds: the periods at 1, 2 and 3 give {1,
    // 3}, and a lone period at 5 gives {5, 5}.
    EXPECT_EQ(KVSentenceFinder::GetEllipsisRun(source, 2), (KVGenericRange<int>{1, 3}));
    EXPECT_EQ(KVSentenceFinder::GetEllipsisRun(source, 5), (KVGenericRange<int>{5, 5}));
    EXPECT_EQ(KVSentenceFinder::GetEllipsisRun(source, 0).start, KVSentenceFinder::kNoRun);
    EXPECT_EQ(KVSentenceFinder::GetEllipsisRun(source, 7).start, KVSentenceFinder::kNoRun);
    EXPECT_EQ(KVSentenceFinder::GetEllipsisRun(source, -1).start, KVSentenceFinder::kNoRun);
}

TEST(KVSentenceFinder, SentenceAtHoldsItsTextAndStart) {
    const StringSource source(u"First one. Second one! Third");
    const KVSentence sentence = KVSentenceFinder::GetSentenceAt(source, 13);
    EXPECT_EQ(sentence.GetStart(), 11);
    EXPECT_EQ(sentence.GetText().ToStdString(), "Second one! ");
}

}  // namespace
