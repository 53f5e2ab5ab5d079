/*
 * Tests how the content of a text is read and replaced: plain and Unicode text, single characters,
 * style runs and attributed strings. An embedded object occupies two units of the text, which read
 * as "[]", and much here turns on telling these marks from typed brackets. Case styles are a
 * second layer, since the stored letters stay as they are and the mapping happens on reading. The
 * fixture supplies one text per test, with helpers that style a range or insert an object directly
 * through the engine.
 */
#include "Common/Strings/KVAttributedString.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "FolioText/Utils/KVStyleAttributes.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/FolioText/support/FTTextFixture.h"

using FolioTesting::InsertText;
using Marks = KVFolioText::EmbeddedMarks;
using Case = KVFolioText::CaseMapping;

namespace {

class KVFolioTextContentTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        // The text is made after the base fixture is up and released before it goes down, so it
        // never outlives what that fixture provides.
        mText = std::make_unique<KVFolioText>();
    }
    void TearDown() override {
        mText.reset();
        FTTextFixture::TearDown();
    }

    KVFolioText& Text() { return *mText; }
    TextEngine::MemoryRef Doc() { return mText->GetEngineRef(); }

    // An embedded object of the text objects' kind at the offset: two units "[]".
    void InsertObjectAt(std::int64_t offset) {
        const char bytes[4] = {1, 2, 3, 4};
        TextEngine::MemoryRef object = TextEngine::NewEmbedObject(Memory(), TextEngine::kEmbedBytes, bytes, 4,
                                                                  0, 0, 0, TextEngine::StartUse::kNo);
        TextEngine::InsertEmbedObject(Doc(), object, offset, 0, nullptr, 0, 0);
    }

    void SetStyleBits(int start, int end, std::uint32_t bits) {
        const TextEngine::OffsetRange range{start, end};
        KVFolioUtils::ApplyStyleChangeToRange(Doc(), range, KVFolioUtils::StyleBitsChange(bits, bits), 0);
    }

    std::string TextOfRange(int start, int end, Case caseMapping, Marks marks) {
        return Text().GetText(KVRangeSpec(start, end), caseMapping, marks).ToStdString();
    }

private:
    std::unique_ptr<KVFolioText> mText;
};

TEST_F(KVFolioTextContentTest, ReadsTheTextOfARangeInBothEncodings) {
    InsertText(Doc(), "one two three");
    EXPECT_EQ(13, Text().GetTextLength());
    // Ranges are half open: 4 to 7 gives the three letters at 4, 5 and 6.
    EXPECT_EQ("two", TextOfRange(4, 7, Case::kAsStored, Marks::kKeep));
    EXPECT_EQ(u"three", Text().GetUnicodeText(KVRangeSpec(8, 13), Case::kAsShown, Marks::kStrip));
    // Resolution clips a range past the end.
    EXPECT_EQ("three", TextOfRange(8, 40, Case::kAsStored, Marks::kKeep));
    EXPECT_EQ("", TextOfRange(5, 5, Case::kAsShown, Marks::kStrip));
}

TEST_F(KVFolioTextContentTest, ASpaceStandsPastTheLastCharacter) {
    InsertText(Doc(), "ab");
    EXPECT_EQ(u'b', Text().GetCharacterAt(1));
    // Offset 2 is the end of the text and 9 lies far beyond it. Both give a space, so a caller may
    // look one past the last character without checking the length first.
    EXPECT_EQ(u' ', Text().GetCharacterAt(2));
    EXPECT_EQ(u' ', Text().GetCharacterAt(9));
}

TEST_F(KVFolioTextContentTest, CaseStylesAreShownOnlyWhenAsked) {
    InsertText(Doc(), "Loud quiet");
    SetStyleBits(0, 4, KVStyleRun::kUpperCaseBit);
    SetStyleBits(5, 10, KVStyleRun::kLowerCaseBit);
    EXPECT_EQ("LOUD quiet", TextOfRange(0, 10, Case::kAsShown, Marks::kKeep));
    // The range starts inside the upper case run, and its letters are still mapped.
    EXPECT_EQ("OUD", TextOfRange(1, 4, Case::kAsShown, Marks::kKeep));
    EXPECT_EQ("Loud quiet", TextOfRange(0, 10, Case::kAsStored, Marks::kStrip));
    // GetCharacterAt applies the case style too, as the stored letter is a small "o".
    EXPECT_EQ(u'O', Text().GetCharacterAt(1));
}

// An all-caps run showed the sharp s as one "S" (the first unit of its full upper case "SS").
TEST_F(KVFolioTextContentTest, ACaseStyleMapsEachUnitToOneUnit) {
    Text().SetText(KVRangeSpec(0), KVString("stra\u00DFe"));
    SetStyleBits(0, 6, KVStyleRun::kUpperCaseBit);
    // The sharp s stays as it is, because its upper case "SS" would need two units. With one unit
    // for one unit, an offset into the shown text is also an offset into the stored text.
    EXPECT_EQ(u"STRA\u00DFE", Text().GetUnicodeText(KVRangeSpec(0, 6), Case::kAsShown, Marks::kKeep));
}

TEST_F(KVFolioTextContentTest, EmbeddedObjectsReadAsMarksUnlessStripped) {
    InsertText(Doc(), "abcd");
    InsertObjectAt(2);
    // The object counts as two units, so four letters become a length of six.
    ASSERT_EQ(6, Text().GetTextLength());
    EXPECT_EQ("ab[]cd", TextOfRange(0, 6, Case::kAsStored, Marks::kKeep));
    EXPECT_EQ("abcd", TextOfRange(0, 6, Case::kAsStored, Marks::kStrip));
    EXPECT_EQ("abcd", TextOfRange(0, 6, Case::kAsShown, Marks::kStrip));
    EXPECT_EQ(u'[', Text().GetCharacterAt(2));
}

TEST_F(KVFolioTextContentTest, TypedMarksStayWithoutAnObject) {
    InsertText(Doc(), "a[]b");
    // Stripping goes by the objects and not by the characters, so brackets that somebody typed
    // survive it.
    EXPECT_EQ("a[]b", TextOfRange(0, 4, Case::kAsStored, Marks::kStrip));
}

// Text put in next to or over an object is text: stripping the objects' marks leaves it whole.
TEST_F(KVFolioTextContentTest, TextPutNextToOrOverAnObjectIsNoObject) {
    // A case places an object into "ab", applies one edit and names the text expected afterwards.
    // The edits are captureless lambdas, which convert to the plain function pointer.
    struct PutCase {
        const char* name;
        int objectAt;
        void (*put)(KVFolioText&);
        std::string after;
    };
    const std::vector<PutCase> cases = {
        {"replacing the object", 1,
         [](KVFolioText& text) { text.SetText(KVString("xy"), KVRangeSpec(1, 3)); }, "axyb"},
        {"typed over the selected object", 1,
         [](KVFolioText& text) {
             // The object's two marks at 1 and 2 are selected, so typing replaces the object as a
             // whole.
             text.SetSelection(KVRangeSpec(1, 3), KVFolioText::CaretDisplay::kHidden);
             text.TypeText(KVString("x"));
         },
         "axb"},
        {"all deleted, then put in", 0,
         [](KVFolioText& text) {
             // The text is empty in between, the state in which formatting left over from the
             // object could pass to the next insertion.
             text.SetText(KVString(""), KVRangeSpec(0, text.GetTextLength()));
             text.SetText(KVString("abc"), KVRangeSpec(0));
         },
         "abc"},
        {"typed before the object", 0,
         [](KVFolioText& text) {
             text.SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
             text.TypeText(KVString("x"));
         },
         "x[]ab"},
        {"typed after the object", 1,
         [](KVFolioText& text) {
             text.SetSelection(KVRangeSpec(3), KVFolioText::CaretDisplay::kHidden);
             text.TypeText(KVString("x"));
         },
         "a[]xb"},
    };
    for (const PutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one text, so whatever the previous one left, its object included, is
        // first replaced by "ab".
        Text().SetText(KVString("ab"), KVRangeSpec(0, Text().GetTextLength()));
        InsertObjectAt(c.objectAt);
        c.put(Text());
        const int length = Text().GetTextLength();
        EXPECT_EQ(c.after, TextOfRange(0, length, Case::kAsStored, Marks::kKeep));
        // Only the object's own two marks find it.
        std::string found;
        // Builds one sign per offset, "o" where an object is found and "." elsewhere. For "x[]ab"
        // the result must be ".oo..", and a text without marks must give dots throughout.
        for (int offset = 0; offset < length; ++offset)
            found += Text().GetEmbeddedRefAt(offset).IsNull() ? '.' : 'o';
        std::string expected(c.after.size(), '.');
        if (const auto marks = c.after.find("[]"); marks != std::string::npos)
            expected.replace(marks, 2, "oo");
        EXPECT_EQ(expected, found);
    }
}

TEST_F(KVFolioTextContentTest, TheRunWalkCoversTheRangeRunByRun) {
    InsertText(Doc(), "abcdefgh");
    SetStyleBits(2, 5, 1);
    // The styled stretch is 2 to 5, while the walk asks for 1 to 4. The first run comes back from
    // its true start at 0, before the range, but the last one is cut at the range's end, 4 instead
    // of 5. A caller that needs the exact range must clip the start itself.
    KVStyleRunIterator runs(Text(), KVRangeSpec(1, 4));
    const KVStyleRun* first = runs.Next();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(0, first->GetStart());
    EXPECT_EQ(2, first->GetEnd());
    const KVStyleRun* second = runs.Next();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(2, second->GetStart());
    EXPECT_EQ(4, second->GetEnd());
    EXPECT_EQ(1u, second->GetStyleBits() & 1u);
    EXPECT_EQ(nullptr, runs.Next());
}

// The spans of a walk are the runs the same walk hands out, over seeded random texts with styled
// stretches and embedded objects, for random ranges.
TEST_F(KVFolioTextContentTest, RunSpansAreTheRunsTheWalkHandsOut) {
    // The fixed seed makes the same edits and ranges come up on every run, so a failure can be
    // repeated.
    std::mt19937 random(50);
    InsertText(Doc(), "the quick brown fox jumps over the lazy dog and runs away again");
    for (int edit = 0; edit < 12; ++edit) {
        const int length = Text().GetTextLength();
        const int at = static_cast<int>(random() % static_cast<unsigned>(length));
        // Edits 0, 3, 6 and 9 insert an object; the other eight set one of the three lowest style
        // bits on a stretch of one to nine units, cut at the end of the text.
        if (edit % 3 == 0) {
            InsertObjectAt(at);
        } else {
            // Drawn one by one: the order of a call's arguments is the compiler's.
            const int end = std::min(length, at + 1 + static_cast<int>(random() % 9));
            SetStyleBits(at, end, 1u << (random() % 3));
        }
    }
    // Measured again, as the inserted objects have lengthened the text.
    const int length = Text().GetTextLength();
    const auto describe = [](std::int64_t start, std::int64_t end, std::int64_t index, bool embedded) {
        return std::to_string(start) + "-" + std::to_string(end) + ":" + std::to_string(index) +
               (embedded ? "E " : " ");
    };
    int objects = 0;
    for (int asked = 0; asked < 80; ++asked) {
        // The start may equal the length and the end may equal the start, so empty ranges, also at
        // the very end, take part.
        const int start = static_cast<int>(random() % static_cast<unsigned>(length + 1));
        const int end = std::min(length, start + static_cast<int>(random() % 30));
        std::string ran;
        {
            KVStyleRunIterator runs(Text(), KVRangeSpec(start, end));
            while (const KVStyleRun* run = runs.Next()) {
                // The style index comes from the iterator, not from the run, so it has to be read
                // before the next call moves on.
                ran += describe(run->GetStart(), run->GetEnd(), runs.GetStyleIndex(),
                                run->GetEmbeddedObject() != nullptr);
                objects += run->GetEmbeddedObject() != nullptr ? 1 : 0;
            }
        }
        std::string spanned;
        // A second iterator over the same range starts afresh, so the two ways of walking are
        // compared from the same point.
        KVStyleRunIterator runs(Text(), KVRangeSpec(start, end));
        KVStyleRunIterator::Span span;
        while (runs.NextSpan(&span))
            spanned += describe(span.start, span.end, span.styleIndex, span.embedded);
        EXPECT_EQ(ran, spanned) << "range " << start << "-" << end;
    }
    // Without this the test could pass although no walk ever met an object, leaving the embedded
    // flag untested.
    EXPECT_GT(objects, 0);
}

using Runs = std::vector<KVGenericRange<int>>;

Runs RangesOf(const KVAttributedString& string) {
    Runs ranges;
    for (const KVAttributedString::Run& run : string.GetRuns()) ranges.push_back(run.range);
    return ranges;
}

TEST_F(KVFolioTextContentTest, AttributedTextClosesTheGapsOfObjects) {
    InsertText(Doc(), "abcd");
    InsertObjectAt(2);
    KVAttributedString whole;
    Text().GetAttributedText(whole);
    EXPECT_EQ("abcd", whole.GetText());
    // In the document "cd" starts at 4, behind the two marks. In the string the marks are gone, so
    // its run starts at 2, right after "ab".
    EXPECT_EQ((Runs{{0, 2}, {2, 4}}), RangesOf(whole));

    KVAttributedString part;
    Text().GetAttributedTextOfRange(part, KVRangeSpec(1, 5));
    // The range 1 to 5 covers "b", both marks and "c".
    EXPECT_EQ("bc", part.GetText());
    EXPECT_EQ((Runs{{0, 2}, {2, 4}, {4, 5}}), RangesOf(part));
}

TEST_F(KVFolioTextContentTest, AttributedTextOfNothingHasTheFallbackRun) {
    KVAttributedString empty;
    Text().GetAttributedText(empty);
    EXPECT_EQ("", empty.GetText());
    EXPECT_EQ(KVAttributedString().GetRuns().size(), empty.GetRuns().size());
    // Even an empty text yields a run, so the caller finds a font to go on with.
    EXPECT_EQ("Arial", empty.GetRuns().front().font.GetName());
}

TEST_F(KVFolioTextContentTest, ReplacingWithAttributedTextFormatsTheLastCharacter) {
    InsertText(Doc(), "<>");
    // The last run ends at 3, one short of the four letters, so "z" has no run of its own.
    const KVAttributedString string("wxyz",
                                    {{{0, 2}, KVFontDesc::MakeSize(10)}, {{2, 3}, KVFontDesc::MakeSize(20)}});
    Text().ReplaceWithAttributedString(string, KVRangeSpec(1, 1));
    EXPECT_EQ("<wxyz>", TextOfRange(0, 6, Case::kAsStored, Marks::kKeep));
    EXPECT_EQ(10, Text().GetFontDesc(KVRangeSpec(1, 3)).GetSize());
    // Inserted at 1, "y" and "z" stand at 3 and 4. Both have size 20, so the last run's font
    // reaches the final letter, while the ">" behind it at 5 stays free of it.
    EXPECT_EQ(20, Text().GetFontDesc(KVRangeSpec(3, 5)).GetSize());
    EXPECT_NE(20, Text().GetFontDesc(KVRangeSpec(5, 6)).GetSize());
}

TEST_F(KVFolioTextContentTest, AttributedTextRoundTrips) {
    InsertText(Doc(), "plain bold");
    Text().SetFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(6, 10),
                       KVFolioText::UndoRecording::kNone);
    KVAttributedString original;
    Text().GetAttributedText(original);
    KVFolioText copy;
    copy.SetAttributedText(original);
    KVAttributedString copied;
    copy.GetAttributedText(copied);
    EXPECT_EQ(original.GetText(), copied.GetText());
    // Comparing the ranges as well as the text shows that the copy is divided into runs at the
    // same places.
    EXPECT_EQ(RangesOf(original), RangesOf(copied));
    EXPECT_TRUE(copy.GetFontDesc(KVRangeSpec(6, 10)).HasStyle(KVFontSpec::kBold));
}

}  // namespace
