#include "engine/edit/TEInsertText.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/edit/detail/TETyping.h"
#include "tests/engine/support/TEEditFixture.h"

#include <gtest/gtest.h>

namespace TextEngine::Testing {
namespace {

class InsertTextTest : public EditFixture {};

TEST_F(InsertTextTest, BulkInsertionArrivesInPiecesNoLongerThanABlock) {
    SpyOnHooks();
    const std::u16string text(25000, u'x');
    EXPECT_EQ(InsertText(DocRef(), text.data(), 25000, -1, kInsertBulk, 0, kDrawPreferred), 1);
    EXPECT_EQ(Spy().offsetDeltas, (std::vector<std::int64_t>{10240, 10240, 4520}));
    ASSERT_FALSE(Spy().drawnModes.empty());
    EXPECT_EQ(Spy().drawnModes.front(), 5);  // mode 1 is drawn as 5
    EXPECT_GT(Spy().layoutCalls, 0);
    EXPECT_EQ(Doc()->textLength, 25000);
    EXPECT_EQ(Text(), text);
    for (std::int64_t length : BlockLengths()) EXPECT_LE(length, 10240);
}

TEST_F(InsertTextTest, BulkInsertionAtAPositionGoesThereAndClampsIt) {
    Put(u"abcdef");
    Put(u"XY", 2);
    Put(u"<", -7);
    Put(u">", 1000);
    EXPECT_EQ(Text(), u"<abXYcdef>");
}

TEST_F(InsertTextTest, BulkInsertionAtTheSelectionReplacesIt) {
    Put(u"abcdef");
    SetSelectionRanges({{1, 4}});
    Put(u"Z");
    EXPECT_EQ(Text(), u"aZef");
    EXPECT_EQ(Caret(), 2);
}

TEST_F(InsertTextTest, TypedBackspaceIsNeverInserted) {
    Put(u"ab");
    SetSelectionRanges({}, 2);
    Type(u"c\bd");
    const std::u16string text = Text();
    EXPECT_EQ(text.find(u'\b'), std::u16string::npos);
    EXPECT_EQ(text.front(), u'a');
    EXPECT_EQ(text.back(), u'd');
}

TEST_F(InsertTextTest, SmartQuotesFollowTheCharacterBeforeTheCaret) {
    struct Case {
        std::u16string before;
        char16_t typed;
        char16_t expected;
    };
    const Case cases[] = {
        {u"it", u'\'', 0x2019}, {u"a ", u'\'', 0x2018}, {u"", u'\'', 0x2018},
        {u"so", u'"', 0x201D},  {u"a ", u'"', 0x201C},  {u"a \u0301", u'\'', 0x2018},
    };
    for (const Case& c : cases) {
        const OffsetRange all{0, Doc()->textLength};
        DeleteRanges(DocRef(), &all, 0);
        Put(c.before, 0);
        SetSelectionRanges({}, Doc()->textLength);
        Doc()->attributes |= kAttrAutomaticFormatting;
        Type(std::u16string(1, c.typed));
        EXPECT_EQ(Text(), c.before + c.expected)
            << "after \"" << std::string(c.before.begin(), c.before.end()) << '"';
    }
}

TEST_F(InsertTextTest, WithoutAutomaticFormattingQuotesStayStraight) {
    Put(u"it");
    SetSelectionRanges({}, 2);
    Type(u"'\"");
    EXPECT_EQ(Text(), u"it'\"");
}

TEST_F(InsertTextTest, DrawModeZeroChangesTheTextWithoutLayout) {
    SpyOnHooks();
    EXPECT_EQ(Type(u"hello"), 0);
    Put(u" world", 5);
    EXPECT_EQ(Text(), u"hello world");
    EXPECT_EQ(Spy().layoutCalls, 0);
    EXPECT_TRUE(Spy().drawnModes.empty());
}

TEST_F(InsertTextTest, ADrawModeLaysTheChangeOutAndDrawsInThatMode) {
    struct Case {
        std::int64_t mode;
        std::int64_t drawMode;
        std::int64_t drawn;  // 5 for the line-by-line modes, else 0
    };
    const Case cases[] = {
        {kInsertBulk, kDrawDirectNoPages, 0},  // piece by piece, drawn in the given mode
        {kInsertBulk, kDrawPreferred, 5},      // one insertion with an immediate layout
        {kInsertTyped, kDrawPreferred, 5},
    };
    for (const Case& c : cases) {
        SpyOnHooks();
        Spy() = EditSpy{};
        InsertText(DocRef(), u"abc", 3, -1, c.mode, 0, c.drawMode);
        EXPECT_GT(Spy().layoutCalls, 0) << "mode " << c.mode;
        ASSERT_FALSE(Spy().drawnModes.empty()) << "mode " << c.mode;
        EXPECT_EQ(Spy().drawnModes.front(), c.drawn) << "mode " << c.mode << " draw mode " << c.drawMode;
    }
    EXPECT_EQ(Text(), u"abcabcabc");
}

TEST_F(InsertTextTest, RefusingTypingStillTakesBulkInsertions) {
    Doc()->attributes2 |= kAttr2RefusesTyping;
    EXPECT_EQ(Type(u"typed", kDrawPreferred), 0);
    EXPECT_EQ(Text(), u"");
    Put(u"pasted");
    EXPECT_EQ(Text(), u"pasted");
}

TEST_F(InsertTextTest, NothingToInsertAnswersZero) {
    EXPECT_EQ(InsertText(DocRef(), u"x", 0, -1, kInsertBulk, 0, kDrawPreferred), 0);
    EXPECT_EQ(InsertText(DocRef(), nullptr, 5, -1, kInsertTyped, 0, kDrawPreferred), 0);
    EXPECT_EQ(InsertText(nullptr, u"x", 1, -1, kInsertTyped, 0, kDrawPreferred), 0);
    EXPECT_EQ(Doc()->textLength, 0);
}

TEST_F(InsertTextTest, BufferedKeystrokesWaitForTheFlush) {
    EXPECT_EQ(InsertText(DocRef(), u"ab", 2, -1, kInsertBuffered, 0, kDrawPreferred), 0);
    EXPECT_EQ(InsertText(DocRef(), u"c", 1, -1, kInsertBuffered, 0, 3), 0);
    EXPECT_EQ(Text(), u"");
    EXPECT_EQ(Doc()->typedDrawMode, kDrawPreferred);
    EXPECT_EQ(FlushTypedKeys(DocRef()), 1);
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(Caret(), 3);
    EXPECT_EQ(Doc()->typedDrawMode, 0);
    EXPECT_EQ(FlushTypedKeys(DocRef()), 0);
}

TEST_F(InsertTextTest, EditingKeysModifiersAndDrawModeZeroAreNotBuffered) {
    struct Case {
        std::u16string units;
        std::int64_t options;
        std::int64_t drawMode;
    };
    const Case cases[] = {{u"a\x1C", 0, 1}, {u"b", 0x200, 1}, {u"c", 0, 0}};
    for (const Case& c : cases) {
        InsertText(DocRef(), c.units.data(), static_cast<std::int64_t>(c.units.size()), -1, kInsertBuffered,
                   c.options, c.drawMode);
        EXPECT_EQ(Doc()->typedDrawMode, 0);
    }
    EXPECT_EQ(Text(), u"bca") << "the left arrow after \"a\" put the caret before it";
}

TEST_F(InsertTextTest, AnInsertionFlushesTheBufferFirstAndReportsIt) {
    InsertText(DocRef(), u"ab", 2, -1, kInsertBuffered, 0, kDrawPreferred);
    EXPECT_EQ(InsertText(DocRef(), u"!", 1, 0, kInsertBulk, 0, 0), 1);
    EXPECT_EQ(Text(), u"!ab");
}

TEST_F(InsertTextTest, AStyledInsertionHandlerTakesTheWholeCall) {
    Doc()->styledInsertHandler = [](Document*, const char16_t*, std::int64_t count, std::int64_t,
                                    std::int64_t, std::int64_t, std::int64_t) -> std::int16_t {
        return static_cast<std::int16_t>(count + 40);
    };
    EXPECT_EQ(Put(u"ab"), 42);
    EXPECT_EQ(Doc()->textLength, 0);
    Doc()->styledInsertHandler = nullptr;
}

TEST_F(InsertTextTest, SmartQuotesAreTheDefaultFormatProcedure) {
    EXPECT_EQ(Globals()->defaultHooks.insertFormatProc, &DefaultSmartQuotes);
    char16_t unit = u'x';
    std::int64_t count = 1;
    EXPECT_EQ(DefaultSmartQuotes(Doc(), 0, 0x200000, &unit, &count), 0);  // no quote bit: left alone
    EXPECT_EQ(unit, u'x');
}

}  // namespace
}  // namespace TextEngine::Testing
