// Style sheets: defining, setting, finding, applying, renaming and deleting entries, and the
// current style sheet.

#include "engine/format/TEStyleSheets.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TENamedStyles.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "tests/engine/support/TEEditFixture.h"
#include "tests/engine/support/TEFormatTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace TextEngine::Testing {
namespace {

// Builds style sheet entries from variations of the document's first style and paragraph records,
// and reads the results back through the entries, the named ids or the runs. Entry numbers start
// at 1 and named ids are separate from record indexes, so the helpers translate between them.
class StyleSheetsTest : public FormatFixture {
protected:
    StyleRecord SizedStyle(std::int64_t points) {
        StyleRecord style = Style(0);
        // Whole points go into the upper 16 bits of the fixed-point size.
        style.pointSize = points << 16;
        return style;
    }
    ParagraphRecord Indented(std::int64_t left) {
        ParagraphRecord paragraph = Paragraph(0);
        paragraph.leftIndent = left;
        return paragraph;
    }
    // Zero points or a zero indent leaves that half out of the entry by passing null. The result
    // is the entry's number.
    std::int64_t Define(const std::u16string& name, std::int64_t points, std::int64_t indent) {
        const StyleRecord style = SizedStyle(points);
        const ParagraphRecord paragraph = Indented(indent);
        return DefineStyleSheet(Doc(), name.c_str(), points ? &style : nullptr, nullptr,
                                indent ? &paragraph : nullptr);
    }
    StyleSheetEntry Entry(std::int64_t index) {
        StyleSheetEntry entry;
        // A missing entry is reported as a failure, but the test goes on with a default entry.
        EXPECT_TRUE(GetStyleSheetEntry(Doc(), index, &entry));
        return entry;
    }
    // Turns a named id into the index of its record in the style table, as Style() needs it.
    std::int64_t NamedIndex(std::int16_t id) {
        std::int64_t index = -1;
        EXPECT_TRUE(FindStyleByNamedId(Doc(), id, &index));
        return index;
    }
    std::int64_t StyleIndexAt(std::int64_t offset) {
        return FindStyleRun(Doc(), offset, nullptr).recordIndex;
    }
    std::int64_t ParagraphIndexAt(std::int64_t offset) {
        return FindParagraphRun(Doc(), offset, nullptr).recordIndex;
    }
};

TEST_F(StyleSheetsTest, DefineAddsBothNamedStylesAndPointsThemBackAtTheEntry) {
    EXPECT_EQ(Define(u"Body", 12, 36), 1);
    EXPECT_EQ(Define(u"Heading", 18, 0), 2);
    EXPECT_EQ(CountStyleSheets(Doc()), 2);

    const StyleSheetEntry body = Entry(1);
    EXPECT_EQ(std::u16string(body.name), u"Body");
    EXPECT_EQ(body.namedStyleId, 1);
    EXPECT_EQ(body.namedParagraphStyleId, 1);
    // "Heading" was defined without an indent, and id 0 stands for having no paragraph style.
    EXPECT_EQ(Entry(2).namedParagraphStyleId, 0);

    StyleRecord style;
    ParagraphRecord paragraph;
    FontRecord font;
    GetStyleSheetFormats(Doc(), 1, &style, &font, &paragraph);
    EXPECT_EQ(style.pointSize >> 16, 12);
    // The named records hold the number of their entry, which is how formatted text leads back to
    // its style sheet.
    EXPECT_EQ(style.styleSheetIndex, 1);
    EXPECT_EQ(paragraph.leftIndent, 36);
    EXPECT_EQ(paragraph.styleSheetIndex, 1);

    EXPECT_EQ(FindStyleSheet(Doc(), u"Heading"), 2);
    // Only the whole name matches; a mere beginning of it gives 0, which is no entry's number.
    EXPECT_EQ(FindStyleSheet(Doc(), u"Head"), 0);
    EXPECT_FALSE(GetStyleSheetEntry(Doc(), 0, nullptr));
    EXPECT_FALSE(GetStyleSheetEntry(Doc(), 3, nullptr));
}

TEST_F(StyleSheetsTest, SettingAnEntryAgainKeepsTheIdsGivenAsZero) {
    Define(u"Body", 12, 36);
    const StyleRecord bigger = SizedStyle(14);
    const std::int16_t other = AddNamedStyle(Doc(), &bigger, nullptr);
    // The name finds the existing entry, so its number 1 comes back and the count stays at 1. Only
    // the style id is replaced.
    EXPECT_EQ(SetStyleSheet(Doc(), u"Body", other, 0), 1);
    EXPECT_EQ(Entry(1).namedStyleId, other);
    EXPECT_EQ(Entry(1).namedParagraphStyleId, 1);
    EXPECT_EQ(CountStyleSheets(Doc()), 1);
}

TEST_F(StyleSheetsTest, ANamedStyleOutlivesAnEntrySetAgainAndAgain) {
    // Every setting used to give up one use of the named records without taking one, so the
    // named style fell to no use and was dropped by the next tidying of the tables.
    Define(u"Body", 12, 0);
    SetStyleSheet(Doc(), u"Body", 1, 0);
    SetStyleSheet(Doc(), u"Body", 1, 0);
    EXPECT_EQ(Style(NamedIndex(1)).useCount, 2);  // its own and the entry's

    // No run uses the named style here, so through the size changes below only its use count can
    // keep it.
    SetStyleRuns(10, {{0, 0}});
    SetPointSize(Doc(), 30, nullptr, false);
    const OffsetRange all{0, 10};
    SetPointSize(Doc(), 31, &all, false);
    EXPECT_TRUE(GetNamedStyle(Doc(), 1, nullptr));
}

TEST_F(StyleSheetsTest, CurrentStyleSheetIsStoredFromZero) {
    struct Case {
        std::int64_t set;
        std::int64_t stored;
    };
    // The number is given from 1 and stored from 0, so 3 becomes 2. Zero and negative numbers end
    // up as 0, the same as the first entry.
    for (const Case c : {Case{3, 2}, Case{1, 0}, Case{0, 0}, Case{-4, 0}}) {
        SetCurrentStyleSheet(Doc(), c.set);
        EXPECT_EQ(GetCurrentStyleSheet(Doc()), c.stored) << c.set;
    }
}

TEST_F(StyleSheetsTest, DeletingAnEntryMovesTheCurrentOneDown) {
    struct Case {
        std::int64_t current;  // as given to SetCurrentStyleSheet
        std::int64_t deleted;
        std::int64_t stored;
    };
    // The stored number drops only when an entry before it goes: 3 is stored as 2 and becomes 1
    // once entry 1 is deleted. Deleting the current entry itself, a later one or the absent entry
    // 9 leaves it as it was.
    const Case cases[] = {{3, 1, 1}, {3, 3, 2}, {2, 2, 1}, {1, 3, 0}, {2, 9, 1}};
    for (const Case& c : cases) {
        while (CountStyleSheets(Doc()) > 0) DeleteStyleSheet(Doc(), 1);
        Define(u"A", 10, 0);
        Define(u"B", 11, 0);
        Define(u"C", 12, 0);
        // Set only after the old entries are gone, because those deletions can move the current
        // number too.
        SetCurrentStyleSheet(Doc(), c.current);
        DeleteStyleSheet(Doc(), c.deleted);
        EXPECT_EQ(GetCurrentStyleSheet(Doc()), c.stored) << c.current << " " << c.deleted;
    }
}

TEST_F(StyleSheetsTest, DeletingKeepsTheOtherEntriesInOrder) {
    Define(u"A", 10, 0);
    Define(u"B", 11, 0);
    Define(u"C", 12, 0);
    DeleteStyleSheet(Doc(), 2);
    ASSERT_EQ(CountStyleSheets(Doc()), 2);
    // "C" moves from 3 to 2, so entry numbers held by a caller shift after a deletion.
    EXPECT_EQ(std::u16string(Entry(2).name), u"C");
    EXPECT_TRUE(GetNamedStyle(Doc(), 2, nullptr));  // the named records stay
}

TEST_F(StyleSheetsTest, RenamingKeepsAtMostSixtyThreeUnits) {
    Define(u"A", 10, 0);
    // Longer than a name may be: 63 of the 70 units are kept, followed by the terminator.
    const std::u16string longName(70, u'x');
    RenameStyleSheet(Doc(), 1, longName.c_str());
    EXPECT_EQ(std::u16string(Entry(1).name), std::u16string(63, u'x'));
    RenameStyleSheet(Doc(), 1, u"Short");
    EXPECT_EQ(std::u16string(Entry(1).name), u"Short");
    // "Short" ends at unit 5, so a 0 at unit 6 shows that the old letters are cleared behind the
    // terminator as well.
    EXPECT_EQ(Entry(1).name[6], u'\0');
}

TEST_F(StyleSheetsTest, ApplyingAParagraphOnlyEntryChangesOnlyParagraphs) {
    SetStyleRuns(20, {{0, 0}});
    SetParagraphRuns(20, {{0, 0}});
    const ParagraphRecord paragraph = Indented(72);
    const std::int64_t index = DefineStyleSheet(Doc(), u"Indented", nullptr, nullptr, &paragraph);
    const OffsetRange all{0, 20};
    EXPECT_TRUE(ApplyStyleSheet(Doc(), &all, index, 0));
    // The entry has no style half, so the run keeps record 0 while its paragraph moves to the
    // indented record.
    EXPECT_EQ(StyleIndexAt(5), 0);
    EXPECT_EQ(Paragraph(ParagraphIndexAt(5)).leftIndent, 72);
}

TEST_F(StyleSheetsTest, ApplyingBothStylesByName) {
    SetStyleRuns(20, {{0, 0}});
    SetParagraphRuns(20, {{0, 0}});
    Define(u"Body", 12, 0);
    const std::int64_t index = Define(u"Heading", 24, 18);
    const OffsetRange all{0, 20};
    EXPECT_EQ(ApplyStyleSheetByName(Doc(), &all, u"Heading", 0), index);
    EXPECT_EQ(Style(StyleIndexAt(5)).pointSize >> 16, 24);
    EXPECT_EQ(Paragraph(ParagraphIndexAt(5)).leftIndent, 18);
    // An unknown name gives 0, and the number 7, beyond the two entries, is refused.
    EXPECT_EQ(ApplyStyleSheetByName(Doc(), &all, u"Missing", 0), 0);
    EXPECT_FALSE(ApplyStyleSheet(Doc(), &all, 7, 0));

    char16_t name[kStyleSheetNameUnits];
    EXPECT_TRUE(GetStyleSheetName(Doc(), &all, name));
    EXPECT_EQ(std::u16string(name), u"Heading");
}

TEST_F(StyleSheetsTest, GetStyleSheetNameNeedsAPositiveId) {
    SetStyleRuns(20, {{0, 0}});
    SetParagraphRuns(20, {{0, 0}});
    Define(u"Body", 12, 36);
    // A nonempty start shows that the failing call empties the name.
    char16_t name[kStyleSheetNameUnits] = {u'z'};
    const OffsetRange all{0, 20};
    // The entry exists but was never applied, so the text's records name no style sheet.
    EXPECT_FALSE(GetStyleSheetName(Doc(), &all, name));
    EXPECT_EQ(name[0], u'\0');
}

TEST_F(StyleSheetsTest, TheSelectionsStyleSheetFallsBackToItsParagraphs) {
    SetStyleRuns(20, {{0, 0}});
    SetParagraphRuns(20, {{0, 0}});
    Define(u"One", 12, 36);
    Define(u"Two", 14, 0);
    const OffsetRange second{10, 20};
    const OffsetRange all{0, 20};
    ApplyStyleSheet(Doc(), &all, 1, 0);
    // "Two" has no paragraph half, so 10 to 20 takes its style but keeps the paragraphs of "One".
    // Over 0 to 20 the styles then disagree, while the paragraphs all say 1.
    ApplyStyleSheet(Doc(), &second, 2, 0);
    SetSelection(Doc(), 0, 20, 0, SelectionRedraw::kNo);
    // A null name asks for the style sheet of the selection.
    EXPECT_EQ(FindStyleSheet(Doc(), nullptr), 1);  // from the paragraphs

    SetSelection(Doc(), second.start, second.end, 0, SelectionRedraw::kNo);
    EXPECT_EQ(FindStyleSheet(Doc(), nullptr), 2);  // from the styles
}

// Redrawing, on a document whose text is laid out and drawn.
class StyleSheetDrawingTest : public EditFixture {
protected:
    std::int64_t LineByLineDrawings() {
        // Counts only the drawings recorded with mode 5 and ignores those of other modes.
        return std::count(Spy().drawnModes.begin(), Spy().drawnModes.end(), 5);
    }
};

TEST_F(StyleSheetDrawingTest, ApplyingBothStylesRedrawsOnce) {
    Put(u"0123456789");
    StyleRecord style = BaseStyle();
    style.pointSize = 14 << 16;
    ParagraphRecord paragraph = BaseParagraph();
    paragraph.leftIndent = 5;
    const std::int64_t index = DefineStyleSheet(DocRef(), u"Both", &style, nullptr, &paragraph);
    // Spying starts after the text and the entry are in place, so the count covers the applying
    // alone. Style and paragraph both change, yet they must share one drawing.
    SpyOnHooks();
    const OffsetRange all{0, 10};
    EXPECT_TRUE(ApplyStyleSheet(DocRef(), &all, index, 1));
    EXPECT_EQ(LineByLineDrawings(), 1);
}

TEST_F(StyleSheetDrawingTest, ChangingANamedStyleRedrawsOnlyWhenTextUsesIt) {
    Put(u"0123456789");
    StyleRecord style = BaseStyle();
    style.pointSize = 14 << 16;
    const std::int16_t unused = AddNamedStyle(DocRef(), &style, nullptr);
    style.pointSize = 16 << 16;
    const std::int16_t used = AddNamedStyle(DocRef(), &style, nullptr);
    const OffsetRange some{2, 5};
    ApplyNamedStyle(DocRef(), &some, used, 0);
    // An unused style gives an inverted range, from the text's length 10 down to 0, which no
    // offset can lie in.
    EXPECT_EQ(NamedStyleRange(DocRef(), NamedRuns::kStyles, unused).start, 10);
    EXPECT_EQ(NamedStyleRange(DocRef(), NamedRuns::kStyles, unused).end, 0);
    SpyOnHooks();
    style.pointSize = 18 << 16;
    ChangeNamedStyle(DocRef(), unused, &style, nullptr, 1);
    EXPECT_EQ(LineByLineDrawings(), 0);
    ChangeNamedStyle(DocRef(), used, &style, nullptr, 1);
    // The count runs on from the previous check, so 1 means that only this second change drew, for
    // the text at 2 to 5.
    EXPECT_EQ(LineByLineDrawings(), 1);
}

}  // namespace
}  // namespace TextEngine::Testing
