// The shown text of a board item's text field: the formatter, and the ellipsis that shortens an
// idle text to the field's width.
#include "panes/Edit/KVItemControlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Lists/KVAttributeControlSpec.h"

namespace {

using KVItemControlText::DisplayText;
using KVItemControlText::FitToWidth;

// Every character, the ellipsis too, is 10 points wide.
double FixedWidth(const std::u16string& text) {
    // The size counts UTF-16 units, so a surrogate pair measures 20 points here, twice a plain
    // letter.
    return 10.0 * static_cast<double>(text.size());
}

TEST(KVItemControlTextTest, FitsTheTextToTheWidthWithOneEllipsis) {
    struct Case {
        const char* label;
        std::u16string text;
        double width;
        std::u16string fitted;
    };
    const std::vector<Case> cases = {
        {"a text that fits stays", u"abcdef", 60, u"abcdef"},
        {"four characters fit: three and the ellipsis", u"abcdef", 40, u"abc\u2026"},
        {"room for a part of a character counts for none", u"abcdef", 45, u"abc\u2026"},
        {"the last character alone is replaced", u"abcdef", 59, u"abcd\u2026"},
        {"only the ellipsis is left", u"abcdef", 10, u"\u2026"},
        {"nothing fits: still the ellipsis", u"abcdef", 5, u"\u2026"},
        {"a width of 1 gives nothing", u"abcdef", 1, u""},
        {"a width below 1 gives nothing", u"abcdef", -3, u""},
        {"an empty text stays empty", u"", 100, u""},
        {"one character is never shortened", u"W", 5, u"W"},
        {"a surrogate pair is one character", u"\U0001F600", 5, u"\U0001F600"},
        {"a surrogate pair is never split", u"a\U0001F600bc", 30, u"a\u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(FitToWidth(c.text, c.width, FixedWidth), c.fitted);
    }
}

TEST(KVItemControlTextTest, TheResultIsThatOfRemovingOneCharacterAtATime) {
    // Widths that grow unevenly: character i is i % 7 + 3 points wide, the ellipsis 5.
    const auto uneven = [](const std::u16string& text) {
        double width = 0;
        // The width hangs on a character's place, not on its letter, so longer beginnings are
        // wider but by uneven steps of 3 to 9 points.
        for (std::size_t i = 0; i < text.size(); ++i)
            width += text[i] == KVItemControlText::kEllipsis ? 5.0 : static_cast<double>(i % 7 + 3);
        return width;
    };
    const std::u16string text = u"A long title of a beat on the board";
    // The 35 characters take five rounds of 3 + ... + 9 = 42, thus 210 points, so the range runs
    // from less than the ellipsis to well past a full fit. It starts at 2 because a width of 1
    // gives an empty text, which the loop below never reaches.
    for (int width = 2; width < 260; ++width) {
        std::u16string expected = text;
        if (uneven(expected) > width) {
            // The ellipsis takes the last place first, then the character before it goes until the
            // text fits or the ellipsis stands alone. At width 205: 210 is too wide, 201 + 5 = 206
            // still is, and 193 + 5 = 198 fits.
            expected.back() = KVItemControlText::kEllipsis;
            while (expected.size() > 1 && uneven(expected) > width) expected.erase(expected.size() - 2, 1);
        }
        EXPECT_EQ(FitToWidth(text, width, uneven), expected) << width;
    }
}

TEST(KVItemControlTextTest, AShownTextIsFormattedAndShortenedOnlyWhileIdle) {
    KVAttributeControlSpec spec;
    spec.rectangle = {0, 0, 40, 20};
    spec.formatter = [](const KVString& stored) {
        KVString shown("<");
        shown += stored;
        shown += ">";
        return shown;
    };
    // Idle, but fitting has not been asked for: the 80 points stay whole in the 40-point field.
    EXPECT_EQ(DisplayText(KVString("abcdef"), spec, true, FixedWidth), u"<abcdef>");
    spec.fitToWidth = true;
    // The formatter runs before the shortening, so its "<" uses up one of the three places and its
    // ">" is cut off.
    EXPECT_EQ(DisplayText(KVString("abcdef"), spec, true, FixedWidth), u"<ab\u2026");
    EXPECT_EQ(DisplayText(KVString("abcdef"), spec, false, FixedWidth), u"<abcdef>");
    // Without a formatter the stored text itself is what gets shortened.
    spec.formatter = nullptr;
    EXPECT_EQ(DisplayText(KVString("abcdef"), spec, true, FixedWidth), u"abc\u2026");
}

}  // namespace
