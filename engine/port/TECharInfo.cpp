/*
 * Classifies UTF-16 units into words of class bits, cut down to the bits a mask asks for, and
 * converts case through ICU. CharInfo answers with style and font at hand and picks one of three
 * ways: the unit's place in a character of several units, its Unicode category, or simple ranges
 * and special characters. CharInfoWithinRun takes the simple way only, and AsciiCharInfoWithinRun
 * keeps its answers in tables for each thread. Both class functions end in FinishClass, which adds
 * the last bits and may call the document's transform. The case functions stand apart from the
 * classes.
 */
#include "engine/port/detail/TECharInfo.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEHooks.h"
#include "engine/format/TECharClass.h"
#include "engine/format/TERunWalker.h"
#include "engine/port/detail/TEMeasure.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <string>
#include <vector>

namespace TextEngine {
namespace {

// Class words of the simple path.
constexpr std::uint32_t kSpaceClass = 0x0007;
constexpr std::uint32_t kWordClass = 0x0030;
constexpr std::uint32_t kPunctuationClass = 0x0034;
constexpr std::uint32_t kFontChangeClass = 0x0036;
constexpr std::uint32_t kSimplePunctuation = 0x0014;
constexpr std::uint32_t kHyphenClass = 0x0032;
// Class words of the units of a character of several units.
constexpr std::uint32_t kFirstUnitClass = 0x2000806;
constexpr std::uint32_t kLastUnitClass = 0x2001036;
constexpr std::uint32_t kMiddleUnitClass = 0x2002000;

// Masks.
constexpr std::uint32_t kMaskSimpleOnly = 0x700;
// A mask with no bits beyond these is answered with 0 early, unless it is exactly kCharIgnorable
// or CharInfo takes the Unicode way.
constexpr std::uint32_t kMaskEarlyZero = 0x1800;
constexpr std::uint32_t kMaskWordKinds = 0x26;
constexpr std::uint32_t kMaskUnicodeUpper = 0xC0F40000;
constexpr std::uint32_t kMaskControls = 0xC780;
constexpr std::uint32_t kMaskWords = 0x36;
constexpr std::uint32_t kPlainExcluded = 0x3C540000;
constexpr std::uint32_t kMaskTransform = 0x30006;
constexpr std::uint32_t kTransformExcluded = kCharSeveralUnits | kCharIgnorable;

constexpr std::int16_t kDevanagariApplicationClass = 0x88;
// Either of these style flags sends CharInfo to the unit's place class, even for a character of
// one unit, and makes PortClassifies answer false.
constexpr std::int64_t kHiddenClassFlags = 0x120;

// Carbon-numbered general categories (the numbering the port's tables use).
enum Category : int {
    // The numbers from here to kCatMath must stay without gaps and in step with kCategoryClasses,
    // which is indexed by category minus kFirstTabled: kCatUpper is 14, so it reads entry 9,
    // 0x4001.
    kCatNonSpacingMark = 5,
    kCatSpacingMark = 6,
    kCatEnclosingMark = 7,
    kCatDecimalDigit = 8,
    kCatLetterNumber = 9,
    kCatOtherNumber = 10,
    kCatSpace = 11,
    kCatLineSeparator = 12,
    kCatParagraphSeparator = 13,
    kCatUpper = 14,
    kCatLower = 15,
    kCatTitle = 16,
    kCatModifierLetter = 17,
    kCatOtherLetter = 18,
    kCatConnector = 19,
    kCatDash = 20,
    kCatOpen = 21,
    kCatClose = 22,
    kCatInitialQuote = 23,
    kCatFinalQuote = 24,
    kCatOtherPunctuation = 25,
    kCatMath = 26,
    kCatCurrency = 27,
    kCatModifierSymbol = 28,
    kCatOtherSymbol = 29,
};
constexpr int kFirstTabled = kCatNonSpacingMark;
constexpr int kLastTabled = kCatMath;

// Class words of categories 5 to 26.
constexpr std::uint16_t kCategoryClasses[kLastTabled - kFirstTabled + 1] = {
    0x0900,                                          // non-spacing mark
    0x0800,                                          // spacing combining mark
    0x0800,                                          // enclosing mark: a mark like the others
    0x0001, 0x0001, 0x0001,                          // numbers
    0x0001, 0x0001, 0x0001,                          // separators
    0x4001,                                          // upper-case letter
    0x0001, 0x0001, 0x0001, 0x0001,                  // other letters
    0x0001,                                          // connector punctuation
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,  // other punctuation
    0x0000,                                          // math symbol
};

// The special characters the document's engine settings name (the port's values without them),
// read when asked: a character needs only a few of them.
class Specials {
public:
    explicit Specials(const Document* doc) : mGlobals(doc ? doc->globals : nullptr) {}
    char16_t Return() const { return Setting(kSettingReturn, 13); }
    char16_t LineFeed() const { return Setting(kSettingLineFeed, 10); }
    char16_t Tab() const { return Setting(kSettingTab, 9); }
    char16_t FormFeed() const { return Setting(kSettingFormFeed, 12); }
    char16_t Unit14() const { return Setting(kSettingUnit14, 14); }
    char16_t Unit31() const { return Setting(kSettingUnit31, 31); }
    char16_t Delete() const { return Setting(kSettingDelete, 127); }
    char16_t Hyphen() const { return Special(kStringHyphen, 0x2D); }
    char16_t DecimalPoint() const { return Special(kStringDecimalPoint, 0x2E); }
    char16_t Apostrophe() const { return Special(kStringApostrophe, 0x27); }

private:
    // Without a document, or with one that has no globals, the fallback stands in; otherwise the
    // setting is used as it is, cut to 16 bits.
    char16_t Setting(int index, char16_t fallback) const {
        return mGlobals ? static_cast<char16_t>(mGlobals->engineSettings[index]) : fallback;
    }
    char16_t Special(int index, char16_t fallback) const {
        if (!mGlobals) return fallback;
        const SpecialChars& chars = mGlobals->specialStrings[index];
        // Only the first unit of the string counts, and an empty string means the fallback.
        return chars.length > 0 ? chars.units[0] : fallback;
    }
    const EngineGlobals* mGlobals;
};

// What CharInfo works on.
struct CharContext {
    Document* doc;
    RunWalker* walker;
    const char16_t* chars;
    // Offset of chars[0] in the document's text; a negative value means it is not known, and then
    // nothing is asked about the style run's end or start.
    std::int64_t textOffset;
    std::int64_t count;
    std::int64_t index;
    std::uint32_t mask;
    Specials specials;
};

// Compares the font of the given style with the walker's current font. A missing table or a style
// index out of range counts as no difference, so callers need not check first.
bool FontValue4Differs(const RunWalker* walker, std::int64_t styleIndex) {
    const Document* doc = walker->doc;
    if (!doc || !doc->styles || !doc->fonts || !walker->styles || !walker->fonts || !walker->font)
        return false;
    if (styleIndex < 0 || styleIndex >= GetRecordCount(doc->styles)) return false;
    const std::int64_t fontIndex =
        SafeRecordIndex(walker->styles[styleIndex].fontIndex, GetRecordCount(doc->fonts));
    return walker->fonts[fontIndex].fontValue4 != walker->font->fontValue4;
}

// True when the style run ends after this character and the next run's font is of another kind.
bool FontKindChangesAt(const CharContext& c) {
    return c.textOffset >= 0 && FontKindChangesAfter(c.walker, c.textOffset + c.index);
}

// The code point at index (a pair read as one; a lone or trailing surrogate as itself).
char32_t CodePointAt(const char16_t* chars, std::int64_t count, std::int64_t index) {
    // Either unit of a pair gives the whole character: for D83D DE00, index 0 and index 1 both
    // give 1F600, so both halves get the same category. Only a surrogate without its partner comes
    // back as itself.
    const char16_t unit = chars[index];
    if (U16_IS_LEAD(unit) && index + 1 < count && U16_IS_TRAIL(chars[index + 1]))
        return U16_GET_SUPPLEMENTARY(unit, chars[index + 1]);
    if (U16_IS_TRAIL(unit) && index > 0 && U16_IS_LEAD(chars[index - 1]))
        return U16_GET_SUPPLEMENTARY(chars[index - 1], unit);
    return unit;
}

bool IsWordKind(std::uint16_t value) {
    return (value & 0x0001) != 0;
}

std::uint32_t UnitPlaceClass(const CharContext& c, std::int64_t units) {
    // The place is counted from the start of the style run when that is known, else from the start
    // of chars. With 3 units to a character, text offset 100, index 5 and a run starting at 98, it
    // is 7, and 7 % 3 = 1 is a middle unit. A run start beyond the unit would give a negative
    // place, so the index is kept then.
    std::int64_t place = c.index;
    if (c.textOffset >= 0 && c.walker && c.walker->styleRun) {
        const std::int64_t fromRun = c.textOffset + c.index - c.walker->styleRunStart;
        if (fromRun >= 0) place = fromRun;
    }
    place %= units;
    if (place == 0) return kFirstUnitClass;
    if (place == units - 1) return kLastUnitClass;
    return kMiddleUnitClass;
}

std::uint32_t ControlClass(char16_t ch, const CharContext& c) {
    const Specials& s = c.specials;
    // The finer control classes are worked out only when the mask asks for one of their bits. The
    // order of the tests matters when the settings give two controls the same value: the first
    // match wins.
    if (c.mask & kMaskControls) {
        if (ch == s.Return()) return 0x0147;
        if (ch == s.LineFeed()) return 0x0247;
        if (ch == s.Tab()) return 0x0447;
        if (ch == s.Unit14()) return 0x4047;
        if (ch == s.FormFeed()) return 0x8047;
        if (ch == s.Unit31()) return 0x00F9;
        return 0x00C6;
    }
    return ch == s.Unit31() ? 0x0079 : 0x0046;
}

std::uint32_t SimpleClass(const CharContext& c) {
    const char16_t ch = c.chars[c.index];
    const Specials& s = c.specials;
    if (ch == 0x20) return kSpaceClass;
    if (ch < 0x20) return ControlClass(ch, c);
    if (ch == s.Delete()) return kCharDelete;
    std::uint32_t result = 0;
    // A change of font kind after this character comes before the punctuation and word tests, so
    // it decides the class even for a punctuation mark.
    if (FontKindChangesAt(c)) {
        // The hyphen, decimal point and apostrophe lie below the digits by default but are held
        // back here for the word tests. The apostrophe then falls through to the word class, which
        // keeps "don't" in one piece, while the decimal point becomes punctuation and the hyphen
        // gets a class of its own.
        result = kFontChangeClass;
    } else if (ch < u'0' && ch != s.Hyphen() && ch != s.DecimalPoint() && ch != s.Apostrophe()) {
        result = kSimplePunctuation;
    } else if (ch == 0x201C || ch == 0x201D) {
        result = kSimplePunctuation;
    } else if (c.mask & kMaskWords) {
        if (ch == s.DecimalPoint() || (ch >= u':' && ch <= u'@')) {
            result = kSimplePunctuation;
        } else if (ch == s.Hyphen()) {
            result = kHyphenClass;
        } else {
            result = kWordClass;
        }
    }
    // The upper-case bit is added on top of whatever class was chosen, and the ICU lookup is made
    // only when the mask wants it.
    if ((c.mask & kCharUpperCase) && u_isupper(CodePointAt(c.chars, c.count, c.index)))
        result |= kCharUpperCase;
    return result;
}

std::uint32_t UnicodeClass(const CharContext& c) {
    const int category = GeneralCategory(CodePointAt(c.chars, c.count, c.index));
    const std::uint16_t value = GeneralCategoryClass(category);
    // Three bits of the class word mark the combining categories: 0x0900 and 0x0800 both give 4
    // here, while 0x4001 gives 0.
    const bool combining = ((value >> 9) & 7) == 4;
    std::uint32_t result = 0;
    if (combining && (c.mask & kCharIgnorable)) {
        result = kCharMiddleUnit;
    } else if (c.mask & kMaskWordKinds) {
        result = IsWordKind(value) ? kWordClass : kPunctuationClass;
        // A word boundary shows on the last unit before the change of kind, so the next unit has
        // to be looked at; the last unit of chars gets no such bit. On the first half of a
        // surrogate pair the next unit yields the same character, so the boundary waits for the
        // second half.
        if ((c.mask & kCharWordSeparator) && c.index + 1 < c.count) {
            const std::uint16_t next =
                GeneralCategoryClass(GeneralCategory(CodePointAt(c.chars, c.count, c.index + 1)));
            if (IsWordKind(next) != IsWordKind(value)) result |= kPunctuationClass;
        }
        if (FontKindChangesAt(c)) result |= kFontChangeClass;
    }
    if (category == kCatUpper && (c.mask & kMaskUnicodeUpper)) result |= kCharUpperCase;
    // This bit goes on every answer of the Unicode way, even when no other class applied; the
    // caller's mask decides whether it is seen.
    return result | kCharUnicode;
}

std::uint32_t QuoteBits(char16_t ch, const Specials& s) {
    // The apostrophe is tested first because it is a setting: a document that names 0x2019 as its
    // apostrophe gets the apostrophe's bits for it, not those of the closing quote.
    if (ch == s.Apostrophe()) return 0xC000000;
    switch (ch) {
        case 0x22:
            return 0x4000000;
        case 0x2018:
            return 0x18000000;
        case 0x2019:
            return 0x28000000;
        case 0x201C:
            return 0x10000000;
        case 0x201D:
            return 0x20000000;
        default:
            return 0;
    }
}

// Steps after the class proper: decimal point, quotes, the plain bit and the document's
// transform.
std::uint32_t FinishClass(const CharContext& c, std::uint32_t result, std::int64_t units) {
    const char16_t ch = c.chars[c.index];
    // Set without asking the mask, since the callers cut the result to the mask at the end.
    if (ch == c.specials.DecimalPoint()) result |= kCharDecimalPoint;
    if (c.mask & kCharQuoteBits) result |= QuoteBits(ch, c.specials);
    // This must follow the quote step, because quote bits rule out the plain bit: 0x22 adds
    // 0x4000000, which lies within kPlainExcluded.
    if ((c.mask & kCharPlain) && !(result & kPlainExcluded)) result |= kCharPlain;
    // Without a document nothing transforms; the default transform keeps the class, so it is not
    // called, for speed.
    const auto transform = c.doc ? c.doc->hooks.charTransformProc : &KeepCharClass;
    if ((c.mask & kMaskTransform) && !(result & kTransformExcluded) && transform != &KeepCharClass) {
        const StyleRecord* style = c.walker ? c.walker->style : nullptr;
        const FontRecord* font = c.walker ? c.walker->font : nullptr;
        // The transform's answer replaces the class instead of adding to it, and style and font
        // may be null when there is no walker.
        result = transform(c.doc, ch, units, style, font, result);
    }
    return result;
}

}  // namespace

int GeneralCategory(char32_t character) {
    // ICU numbers its categories in another order, so each one is mapped by name and not by
    // arithmetic. The results 0 to 4 lie below the table and get the default class word in
    // GeneralCategoryClass.
    switch (u_charType(static_cast<UChar32>(character))) {
        case U_CONTROL_CHAR:
            return 1;
        case U_FORMAT_CHAR:
            return 2;
        case U_SURROGATE:
            return 3;
        case U_PRIVATE_USE_CHAR:
            return 4;
        case U_NON_SPACING_MARK:
            return kCatNonSpacingMark;
        case U_COMBINING_SPACING_MARK:
            return kCatSpacingMark;
        case U_ENCLOSING_MARK:
            return kCatEnclosingMark;
        case U_DECIMAL_DIGIT_NUMBER:
            return kCatDecimalDigit;
        case U_LETTER_NUMBER:
            return kCatLetterNumber;
        case U_OTHER_NUMBER:
            return kCatOtherNumber;
        case U_SPACE_SEPARATOR:
            return kCatSpace;
        case U_LINE_SEPARATOR:
            return kCatLineSeparator;
        case U_PARAGRAPH_SEPARATOR:
            return kCatParagraphSeparator;
        case U_UPPERCASE_LETTER:
            return kCatUpper;
        case U_LOWERCASE_LETTER:
            return kCatLower;
        case U_TITLECASE_LETTER:
            return kCatTitle;
        case U_MODIFIER_LETTER:
            return kCatModifierLetter;
        case U_OTHER_LETTER:
            return kCatOtherLetter;
        case U_CONNECTOR_PUNCTUATION:
            return kCatConnector;
        case U_DASH_PUNCTUATION:
            return kCatDash;
        case U_START_PUNCTUATION:
            return kCatOpen;
        case U_END_PUNCTUATION:
            return kCatClose;
        case U_INITIAL_PUNCTUATION:
            return kCatInitialQuote;
        case U_FINAL_PUNCTUATION:
            return kCatFinalQuote;
        case U_OTHER_PUNCTUATION:
            return kCatOtherPunctuation;
        case U_MATH_SYMBOL:
            return kCatMath;
        case U_CURRENCY_SYMBOL:
            return kCatCurrency;
        case U_MODIFIER_SYMBOL:
            return kCatModifierSymbol;
        case U_OTHER_SYMBOL:
            return kCatOtherSymbol;
        default:
            return 0;  // unassigned
    }
}

bool FontKindChangesAfter(const RunWalker* walker, std::int64_t offset) {
    if (!walker || offset < 0 || !walker->nextStyleRun) return false;
    // The next run must begin right behind the character: for offset 41 only a run starting at 42
    // counts. A run without a style record has no font to compare and answers false.
    if (walker->nextStyleRunStart != offset + 1) return false;
    if (walker->nextStyleRun->recordIndex == kNoRecord) return false;
    return FontValue4Differs(walker, walker->nextStyleRun->recordIndex);
}

// True when the style uses this port's CharInfo and nothing about the style or document bends its
// answer: no special flags, one unit to a character, no text being hidden, and the default
// transform. A missing document, walker or style answers false.
bool PortClassifies(const Document* doc, const RunWalker* walker) {
    const StyleRecord* style = walker ? walker->style : nullptr;
    if (!doc || !style || style->procs.charInfo != &CharInfo) return false;
    if ((style->classFlags & kHiddenClassFlags) || style->charUnitsMinusOne != 0) return false;
    if ((doc->attributes & kAttrHideHidden) && style->Slot(kSlotHidden) != 0) return false;
    return doc->hooks.charTransformProc == &KeepCharClass;
}

bool CharInfoNeedsOnlyText(const Document* doc, const RunWalker* walker) {
    if (!PortClassifies(doc, walker) || walker->style->procs.measure != &MeasureRun) return false;
    // A missing font is accepted, as CharInfo then takes both font values as 0. A font that could
    // lead to the Unicode way is not, because CharInfoWithinRun knows only the simple one.
    const FontRecord* font = walker->font;
    return !(font && (font->fontValue4 != 0 || font->fontValue6 == kDevanagariApplicationClass));
}

std::uint32_t CharInfoWithinRun(Document* doc, const char16_t* chars, std::int64_t count, std::int64_t index,
                                std::uint32_t mask) {
    if (!chars || index < 0 || index >= count) return 0;
    if (mask != kCharIgnorable && (mask & ~kMaskEarlyZero) == 0) return 0;
    // A question for the space bit alone needs no class: the space and every control unit below it
    // count, as in CharInfo.
    if (mask == kCharSpace) return chars[index] <= 0x20 ? std::uint32_t{kCharSpace} : 0u;
    // No walker: nothing about the run's end is asked, and the transform is the default one.
    const CharContext c{doc, nullptr, chars, -1, count, index, mask, Specials(doc)};
    return FinishClass(c, SimpleClass(c), 1) & mask;
}

namespace {

// CharInfoWithinRun's answers for the units below 128 under one mask and one choice of the
// special characters. A few are kept: the line computation asks under two masks in turn.
struct AsciiClassTable {
    // The ten special characters, packed so that comparing them takes three compares.
    struct Key {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::uint32_t third = 0;
        bool operator==(const Key&) const = default;
    };
    Key key{};
    std::uint32_t mask = 0;
    // Tells a filled table from a fresh one, whose zero key and mask could otherwise pass for a
    // match.
    bool made = false;
    std::uint32_t bits[kAsciiClassCount] = {};
};

std::uint64_t Pack(char16_t a, char16_t b, char16_t c, char16_t d) {
    // The first argument takes the lowest 16 bits: 13, 10, 9 and 12 pack to 0x000C0009000A000D, so
    // no two different sets share a value.
    return std::uint64_t{a} | std::uint64_t{b} << 16 | std::uint64_t{c} << 32 | std::uint64_t{d} << 48;
}

// Each special character that Specials offers has to be in the key, or a document with another
// setting would be given the wrong table. The document's transform is not in it, so callers need
// to know that it is the default one, as PortClassifies tells.
AsciiClassTable::Key SpecialsKey(const Specials& s) {
    return {Pack(s.Return(), s.LineFeed(), s.Tab(), s.FormFeed()),
            Pack(s.Unit14(), s.Unit31(), s.Delete(), s.Hyphen()),
            static_cast<std::uint32_t>(s.DecimalPoint()) | static_cast<std::uint32_t>(s.Apostrophe()) << 16};
}

}  // namespace

const std::uint32_t* AsciiCharInfoWithinRun(Document* doc, std::uint32_t mask) {
    constexpr int kTables = 4;
    // The tables belong to the thread, so no locking is needed. They are refilled in turn, which
    // limits how long an answered pointer holds: four later calls that each find no match
    // overwrite its table.
    thread_local AsciiClassTable tables[kTables];
    thread_local int nextTable = 0;
    const AsciiClassTable::Key key = SpecialsKey(Specials(doc));
    for (const AsciiClassTable& table : tables) {
        if (table.made && table.mask == mask && table.key == key) return table.bits;
    }
    AsciiClassTable& table = tables[nextTable];
    nextTable = (nextTable + 1) % kTables;
    // All units are laid out as one text so that each can be asked for by its index. Neighbours do
    // not affect the answers, since none of these units is a surrogate.
    char16_t units[kAsciiClassCount];
    for (int ch = 0; ch < kAsciiClassCount; ++ch) units[ch] = static_cast<char16_t>(ch);
    for (int ch = 0; ch < kAsciiClassCount; ++ch)
        table.bits[ch] = CharInfoWithinRun(doc, units, kAsciiClassCount, ch, mask);
    table.key = key;
    table.mask = mask;
    table.made = true;
    return table.bits;
}

std::uint16_t GeneralCategoryClass(int category) {
    // Categories outside the table, such as currency signs, other symbols and unassigned
    // characters, count as word characters.
    if (category < kFirstTabled || category > kLastTabled) return 0x0001;
    return kCategoryClasses[category - kFirstTabled];
}

std::uint32_t CharInfo(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t textOffset,
                       std::int64_t count, std::int64_t index, std::uint32_t mask) {
    if (!chars || index < 0 || index >= count) return 0;
    const StyleRecord* style = walker ? walker->style : nullptr;
    const FontRecord* font = walker ? walker->font : nullptr;
    // Hidden text answers 0 whatever the mask asks, before any other rule.
    if (doc && (doc->attributes & kAttrHideHidden) && style && style->Slot(kSlotHidden) != 0) return 0;
    const char16_t ch = chars[index];

    const std::int16_t fontValue4 = font ? font->fontValue4 : 0;
    const std::int16_t fontClass = font ? font->fontValue6 : 0;
    // The Unicode way needs a font with a nonzero fontValue4 and a mask that asks for more than
    // the simple-only bits; the ignorable bit asked alone also takes it for the one application
    // class. It bypasses the early zero below.
    const bool unicode = (fontValue4 != 0 && (mask & ~kMaskSimpleOnly) != 0) ||
                         (mask == kCharIgnorable && fontClass == kDevanagariApplicationClass);
    if (!unicode && mask != kCharIgnorable && (mask & ~kMaskEarlyZero) == 0) return 0;

    CharContext c{doc, walker, chars, textOffset, count, index, mask, Specials(doc)};
    // A stored value of 0 means one unit and 2 means three; the lower limit of 1 keeps a negative
    // value from reaching the modulo in UnitPlaceClass.
    const std::int64_t units = style ? std::max<std::int64_t>(1, style->charUnitsMinusOne + 1) : 1;
    std::uint32_t result = 0;
    // The order of the cases matters: the place within a character of several units wins over any
    // reading of the unit itself, and control units go to the simple way even in a Unicode font,
    // since only that way knows the special characters.
    if (style && ((style->classFlags & kHiddenClassFlags) || units > 1)) {
        result = UnitPlaceClass(c, units);
    } else if (unicode && ch >= 0x20) {
        result = UnicodeClass(c);
    } else if (mask == kCharSpace) {
        // Answered at once, so neither the extra bits nor the transform apply here.
        return ch <= 0x20 ? std::uint32_t{kCharSpace} : 0u;
    } else {
        result = SimpleClass(c);
    }
    return FinishClass(c, result, units) & mask;
}

// ---- Case ----------------------------------------------------------------------------------

namespace {

std::u16string CaseOf(const char16_t* chars, std::int64_t count, CaseForm form) {
    if (!chars || count <= 0) return {};
    // Eight spare units cover most mappings that grow. When they do not suffice, ICU reports the
    // length needed and the second attempt uses exactly that; a result that fills the buffer
    // without a terminator is only a warning to ICU, not a failure.
    std::u16string out(static_cast<std::size_t>(count) + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        auto* dest = reinterpret_cast<UChar*>(out.data());
        const auto* src = reinterpret_cast<const UChar*>(chars);
        const auto room = static_cast<std::int32_t>(out.size());
        const auto length = static_cast<std::int32_t>(count);
        const std::int32_t needed = form == CaseForm::kUpper
                                        ? u_strToUpper(dest, room, src, length, "", &status)
                                        : u_strToLower(dest, room, src, length, "", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<std::size_t>(needed), u'\0');
            continue;
        }
        // When ICU fails for another reason, the text comes back unchanged, so callers always have
        // units to show.
        if (U_FAILURE(status)) return std::u16string(chars, static_cast<std::size_t>(count));
        out.resize(static_cast<std::size_t>(needed));
        return out;
    }
    return std::u16string(chars, static_cast<std::size_t>(count));
}

constexpr char16_t kFirstNonAscii = 0x80;

// A basic Latin unit in the form: the root locale maps these letters one to one and leaves every
// other unit of the block as it is.
char16_t AsciiCase(char16_t unit, CaseForm form) {
    // The two cases lie 32 apart: 'a' (0x61) becomes 'A' (0x41), while '[' or '7' stays as it is.
    if (form == CaseForm::kUpper) return unit >= u'a' && unit <= u'z' ? unit - (u'a' - u'A') : unit;
    return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit;
}

// Converts the units in place of the general mapping when every one of them is basic Latin (most
// of what a script's all-caps styles show): no conversion call and no copies.
bool ConvertAsciiCase(const char16_t* chars, std::int64_t count, char16_t* out, CaseForm form) {
    // All units are checked before the first is written. out may be chars itself, and after a
    // false answer the general mapping still needs the original text.
    for (std::int64_t i = 0; i < count; ++i)
        if (chars[i] >= kFirstNonAscii) return false;
    for (std::int64_t i = 0; i < count; ++i) out[i] = AsciiCase(chars[i], form);
    return true;
}

}  // namespace

char16_t UpperCaseChar(char16_t character) {
    if (character < kFirstNonAscii) return AsciiCase(character, CaseForm::kUpper);
    const std::u16string upper = CaseOf(&character, 1, CaseForm::kUpper);
    // Only the first unit of a longer mapping is kept, so the sharp s (0x00DF), whose upper case
    // is "SS", gives a single 'S'.
    return upper.empty() ? character : upper[0];
}

char16_t LowerCaseChar(char16_t character) {
    if (character < kFirstNonAscii) return AsciiCase(character, CaseForm::kLower);
    const std::u16string lower = CaseOf(&character, 1, CaseForm::kLower);
    return lower.empty() ? character : lower[0];
}

void ConvertCase(const char16_t* chars, std::int64_t count, char16_t* out, CaseForm form) {
    if (!chars || !out || count <= 0) return;
    if (ConvertAsciiCase(chars, count, out, form)) return;
    const std::u16string converted = CaseOf(chars, count, form);
    const auto n = static_cast<std::size_t>(count);
    // Starting from a copy of the input leaves the original units wherever the mapping comes out
    // shorter. A longer one is cut at count: a sharp s followed by 'a' maps to "SSA", of which
    // "SS" is kept and the 'A' is lost.
    std::vector<char16_t> result(chars, chars + n);
    for (std::size_t i = 0; i < n && i < converted.size(); ++i) result[i] = converted[i];
    std::copy(result.begin(), result.end(), out);
}

}  // namespace TextEngine
