#include "engine/edit/TEInsertStyled.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/edit/TEInsertText.h"
#include "tests/engine/support/TEEditFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace TextEngine::Testing {
namespace {

class InsertStyledTest : public EditFixture {
protected:
    Status Styled(const std::u16string& text, const StyleRecord* style, const ParagraphRecord* paragraph) {
        return InsertStyledText(DocRef(), text.data(), static_cast<std::int64_t>(text.size()), nullptr, style,
                                paragraph, 0);
    }

    Status Bytes(const std::string& bytes, std::int64_t offset = -1) {
        return InsertBytes(DocRef(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                           static_cast<std::int64_t>(bytes.size()), offset, kInsertBulk, 0, 0);
    }
};

TEST_F(InsertStyledTest, AParagraphFormatCoversTheWholeParagraphOfTheInsertedText) {
    Put(u"abcdef\rghij");
    SetSelectionRanges({}, 3);
    ParagraphRecord indented = BaseParagraph();
    indented.leftIndent = 20;
    Styled(u"XYZ", nullptr, &indented);
    EXPECT_EQ(Text(), u"abcXYZdef\rghij");
    EXPECT_EQ(ParagraphRunOffsets(), (std::vector<std::int64_t>{0, 10}));
    const std::vector<std::uint16_t> indexes = ParagraphRunIndexes();
    ASSERT_EQ(indexes.size(), 2u);
    EXPECT_NE(indexes[0], 0);
    EXPECT_EQ(indexes[1], 0);
    ExpectRunsConsistent();
}

TEST_F(InsertStyledTest, AStyleCoversOnlyTheInsertedText) {
    Put(u"abcdef");
    SetSelectionRanges({}, 3);
    StyleRecord large = BaseStyle();
    large.pointSize = std::int64_t{24} << 16;
    Styled(u"XYZ", &large, nullptr);
    EXPECT_EQ(Text(), u"abcXYZdef");
    EXPECT_EQ(StyleOf(2), 0);
    EXPECT_NE(StyleOf(3), 0);
    EXPECT_EQ(StyleOf(5), StyleOf(3));
    EXPECT_EQ(StyleOf(6), 0);
    ExpectRunsConsistent();
}

TEST_F(InsertStyledTest, AFontGivesTheInsertedTextAStyleInThatFont) {
    Put(u"abcdef");
    SetSelectionRanges({}, 6);
    FontRecord font;
    const std::u16string name = u"Other Face";
    font.name[0] = static_cast<std::uint16_t>(name.size());
    std::copy(name.begin(), name.end(), font.name + 1);
    InsertStyledText(DocRef(), u"XY", 2, &font, nullptr, nullptr, 0);
    EXPECT_EQ(Text(), u"abcdefXY");
    ASSERT_NE(StyleOf(6), 0);
    StyleRecord style;
    GetRecord(Doc()->styles, StyleOf(6), &style);
    ASSERT_GE(style.fontIndex, 0);
    FontRecord stored;
    GetRecord(Doc()->fonts, style.fontIndex, &stored);
    EXPECT_EQ(std::u16string(stored.name + 1, stored.name + 1 + stored.name[0]), name);
    ExpectRunsConsistent();
}

TEST_F(InsertStyledTest, ASelectedRangeIsReplacedAndNothingIsAnEmptyInsertion) {
    Put(u"abcdef");
    SetSelectionRanges({{1, 4}});
    EXPECT_EQ(Styled(u"", nullptr, nullptr), 0);
    EXPECT_EQ(Text(), u"abcdef");
    Styled(u"Q", nullptr, nullptr);
    EXPECT_EQ(Text(), u"aQef");
    EXPECT_EQ(Caret(), 2);
}

TEST_F(InsertStyledTest, BytesGoInThroughTheInsertionStylesConversion) {
    Put(u"<>");
    EXPECT_EQ(Bytes("plain", 1), 0);
    EXPECT_EQ(Text(), u"<plain>");
    {
        MemoryLock styles(Doc()->styles);
        styles.As<StyleRecord>()[0].procs.bytesToChars = [](Document*, StyleRecord*, const void* in,
                                                            std::int64_t count, void* out, std::int64_t,
                                                            std::int64_t) -> std::int64_t {
            const auto* bytes = static_cast<const std::uint8_t*>(in);
            auto* chars = static_cast<char16_t*>(out);
            for (std::int64_t i = 0; i < count; ++i) chars[i] = static_cast<char16_t>(std::toupper(bytes[i]));
            return count;
        };
    }
    Bytes("up", 0);
    EXPECT_EQ(Text(), u"UP<plain>");
}

// Regression: running out of memory answered 0, the answer of a successful insertion, so the
// bytes were lost without a word.
TEST_F(InsertStyledTest, BytesThatCannotBeConvertedAnswerTheFailureAndInsertNothing) {
    Put(u"kept");
    Status answer = 0;
    {
        const AllocationLimit none(0);
        answer = Bytes("lost?", 2);
    }
    EXPECT_EQ(answer, kOutOfMemory);
    EXPECT_EQ(Text(), u"kept");
    EXPECT_EQ(Bytes("", 0), 0);
}

TEST_F(InsertStyledTest, HighCharactersMapThroughTheTableOrBecomeTheSubstitute) {
    std::array<char16_t, 128> table{};
    table[0x80 - 128] = u'\u00C4';
    table[0xFF - 128] = u'\u02C7';
    std::u16string units = {u'a', 0x80, 0x7F, 0xFF, 0x100, 0x90};
    MapHighCharacters(Globals(), units.data(), static_cast<std::int64_t>(units.size()), table.data());
    const char16_t substitute = Globals()->bulletString.units[0];
    EXPECT_EQ(units, (std::u16string{u'a', u'\u00C4', 0x7F, u'\u02C7', 0x100, substitute}));
}

}  // namespace
}  // namespace TextEngine::Testing
