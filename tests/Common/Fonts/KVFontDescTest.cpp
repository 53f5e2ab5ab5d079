/*
 * Checks a font description: a KVFontSpec that also records which of its fields it names, with one
 * flag per field and a bit mask for the style word. The tests build descriptions through the
 * factories, the setters or a stream, then turn the flags into one Validity value, so that a
 * single comparison also shows flags that should have stayed off. Values are set without their
 * flags by calling the base class setters by qualified name. The last tests cover
 * KVFontDialogResult, which carries a description, and swap the process-wide dialog factory, which
 * has to be reset afterwards.
 */
#include "Common/Fonts/KVFontDesc.h"

#include <gtest/gtest.h>

#include <functional>

#include "Common/Fonts/KVFontDialogResult.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "tests/Common/Fonts/KVFontTestSupport.h"

namespace {

using kvfonttest::ReadBytes;
using kvfonttest::WriteBytes;

// The fields a description names, as one comparable value.
struct Validity {
    bool font, size;
    // A bit mask, not a flag: a set bit means the description names that bit of the style word,
    // whether the bit itself is on or off.
    std::int32_t styles;
    bool text, background, custom, adornment, tag;
    bool operator==(const Validity&) const = default;
};

// The values fill the aggregate by position, so their order must be that of the members of
// Validity. Two swapped bools would still compile and would make the failures below point at the
// wrong field.
Validity ValidityOf(const KVFontDesc& d) {
    return {d.IsFontValid(),
            d.IsSizeValid(),
            d.GetValidStyles(),
            d.IsTextColorValid(),
            d.IsBackgroundColorValid(),
            d.IsCustomStyleValid(),
            d.IsAdornmentStyleValid(),
            d.IsTagNumberValid()};
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Validity. std::hex sticks to the stream, hence the std::dec before anything else is printed.
void PrintTo(const Validity& v, std::ostream* os) {
    *os << "{" << v.font << v.size << " 0x" << std::hex << v.styles << std::dec << " " << v.text
        << v.background << v.custom << v.adornment << v.tag << "}";
}

constexpr Validity kNothing{false, false, 0, false, false, false, false, false};
// The full style mask has the low 28 bits set, not all 32: seven hex digits of F.
constexpr Validity kEverything{true, true, 0xFFFFFFF, true, true, true, true, true};

TEST(KVFontDesc, DefaultNamesNothing) {
    // Built before the application object exists, so there is no default font name to take and the
    // name is empty. The same constructor gives "Courier Korvel" once ScopedApp is in place, which
    // is why the order of these lines matters.
    KVFontDesc without;
    EXPECT_EQ("", without.GetName());
    kvfonttest::ScopedApp app;
    KVFontDesc desc;
    EXPECT_EQ(KVFontSpec("Courier Korvel", 12, 0, KVColor::Black, KVColor::White), desc);
    EXPECT_EQ(kNothing, ValidityOf(desc));
    EXPECT_FALSE(desc.HasAnyValid());
}

TEST(KVFontDesc, FromASpecEverythingIsValid) {
    // No two numeric fields share a value, so a field copied into the wrong place breaks the
    // comparison with the spec.
    KVFontSpec spec("Arial", 10, 0x3, KVColor::Blue, KVColor::Pink, 1, 2, 3);
    KVFontDesc desc(spec);
    EXPECT_EQ(spec, static_cast<const KVFontSpec&>(desc));
    EXPECT_EQ(kEverything, ValidityOf(desc));
}

TEST(KVFontDesc, EachFactorySetsExactlyOneThing) {
    struct Case {
        const char* label;
        KVFontDesc desc;
        Validity validity;
        std::int32_t style;
    };
    // Mask and style word are checked apart because they say different things. MakeStyles(0x2)
    // gives mask 0x2 and word 0x2, "turn this bit on"; MakeRemoveStyles(0x8000) gives mask 0x8000
    // and word 0, "turn this bit off"; MakeAllStyles(5) names the whole word and sets it to 5.
    const Case cases[] = {
        {"font", KVFontDesc::MakeFont("Arial"), {true, false, 0, false, false, false, false, false}, 0},
        {"size", KVFontDesc::MakeSize(14), {false, true, 0, false, false, false, false, false}, 0},
        {"all styles 0",
         KVFontDesc::MakeAllStyles(0),
         {false, false, 0xFFFFFFF, false, false, false, false, false},
         0},
        {"all styles 5",
         KVFontDesc::MakeAllStyles(5),
         {false, false, 0xFFFFFFF, false, false, false, false, false},
         5},
        {"styles", KVFontDesc::MakeStyles(0x2), {false, false, 0x2, false, false, false, false, false}, 0x2},
        {"remove",
         KVFontDesc::MakeRemoveStyles(0x8000),
         {false, false, 0x8000, false, false, false, false, false},
         0},
        {"text",
         KVFontDesc::MakeTextColor(KVColor::Red),
         {false, false, 0, true, false, false, false, false},
         0},
        {"background",
         KVFontDesc::MakeBackgroundColor(KVColor::Red),
         {false, false, 0, false, true, false, false, false},
         0},
        {"custom", KVFontDesc::MakeCustomStyle(4), {false, false, 0, false, false, true, false, false}, 0},
        {"adornment",
         KVFontDesc::MakeAdornmentStyle(4),
         {false, false, 0, false, false, false, true, false},
         0},
        {"tag", KVFontDesc::MakeTagNumber(9), {false, false, 0, false, false, false, false, true}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.validity, ValidityOf(c.desc)) << c.label;
        EXPECT_EQ(c.style, c.desc.GetStyle()) << c.label;
        EXPECT_TRUE(c.desc.HasAnyValid()) << c.label;
    }
    // The table looks only at flags and style, so a few of the other factories have their stored
    // value checked here.
    EXPECT_EQ("Arial", KVFontDesc::MakeFont("Arial").GetName());
    EXPECT_EQ(14, KVFontDesc::MakeSize(14).GetSize());
    EXPECT_EQ(KVColor::Red, KVFontDesc::MakeBackgroundColor(KVColor::Red).GetBackgroundColor());
    EXPECT_EQ(9, KVFontDesc::MakeTagNumber(9).GetTagNumber());
}

TEST(KVFontDesc, SettingAFlagKeepsTheValue) {
    KVFontDesc desc = KVFontDesc::MakeSize(30);
    // Clearing the flag only stops the description from naming the size; the 30 stays stored
    // behind it.
    desc.SetSizeValid(false);
    EXPECT_EQ(30, desc.GetSize());
    // The mask is set on its own: bit 0x4 is now named, but the style word stays 0, so the
    // description asks for that bit to be off.
    desc.SetValidStyles(0x4);
    EXPECT_EQ(0, desc.GetStyle());
}

TEST(KVFontDesc, CopyValuesToWritesEveryFieldValidOrNot) {
    KVFontDesc desc = KVFontDesc::MakeFont("Courier Prime");
    // The qualified call bypasses virtual dispatch, so the base setter stores the value and the
    // size flag stays off. A plain desc.SetSize(18) would also mark the size valid. Only the font
    // is named here, and the copy must still carry the other values.
    desc.KVFontSpec::SetSize(18);
    desc.KVFontSpec::SetStyle(0x5);
    desc.KVFontSpec::SetTextColor(KVColor::Red);
    desc.KVFontSpec::SetBackgroundColor(KVColor::Blue);
    desc.KVFontSpec::SetCustomStyle(3);
    desc.KVFontSpec::SetAdornmentStyle(2);
    desc.KVFontSpec::SetTagNumber(7);
    KVFontSpec spec;
    desc.CopyValuesTo(spec);
    EXPECT_EQ(static_cast<const KVFontSpec&>(desc), spec);
    EXPECT_EQ("Courier Prime", spec.GetName());
    EXPECT_EQ(7, spec.GetTagNumber());
    // Into a description, the values arrive through its setters: each becomes valid.
    KVFontDesc into;
    desc.CopyValuesTo(into);
    EXPECT_TRUE(into.IsFontValid());
    EXPECT_EQ(18, into.GetSize());
    EXPECT_TRUE(into.IsTagNumberValid());
}

TEST(KVFontDesc, EqualityComparesOnlyValidFields) {
    auto withSize = [](std::int32_t size, bool valid) {
        KVFontDesc d = KVFontDesc::MakeFont("Arial");
        // Stored through the base setter, so that the next line alone decides whether the size is
        // valid.
        d.KVFontSpec::SetSize(size);
        d.SetSizeValid(valid);
        return d;
    };
    auto styled = [](std::int32_t style, std::int32_t mask) {
        KVFontDesc d;
        d.KVFontSpec::SetStyle(style);
        d.SetValidStyles(mask);
        return d;
    };
    auto invalidColor = [](const KVColor& color) {
        KVFontDesc d = KVFontDesc::MakeTagNumber(1);
        d.KVFontSpec::SetTextColor(color);
        return d;
    };
    struct Case {
        const char* label;
        KVFontDesc a, b;
        bool equal;
    };
    // The mask works as a switch for the whole style word, not as a filter on its bits. With mask
    // 0x1 the words 0x1 and 0x3 agree in the named bit and still compare unequal; with mask 0 the
    // words are ignored. Different masks are unequal even when the words match.
    const Case cases[] = {
        {"invalid sizes differ", withSize(10, false), withSize(20, false), true},
        {"valid sizes differ", withSize(10, true), withSize(20, true), false},
        {"size valid on one side only", withSize(10, true), withSize(10, false), false},
        {"invalid colours differ", invalidColor(KVColor::Red), invalidColor(KVColor::Blue), true},
        {"mask 1, words 1 and 3", styled(0x1, 0x1), styled(0x3, 0x1), false},
        {"mask 0, words differ", styled(0x1, 0), styled(0x3, 0), true},
        {"masks differ", styled(0x1, 0x1), styled(0x1, 0x3), false},
        {"same style and mask", styled(0x5, 0x4), styled(0x5, 0x4), true},
        {"font name case", KVFontDesc::MakeFont("Arial"), KVFontDesc::MakeFont("ARIAL"), false},
        {"tag valid vs nothing", KVFontDesc::MakeTagNumber(0), KVFontDesc(), false},
        {"nothing vs nothing", KVFontDesc(), KVFontDesc::MakeRemoveStyles(0), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.equal, c.a == c.b) << c.label;
        // Checks != as well, so that it stays the exact opposite of == in each case.
        EXPECT_EQ(!c.equal, c.a != c.b) << c.label;
    }
}

TEST(KVFontDesc, SettersMarkTheFieldValidAndSetStyleSetsTheMask) {
    KVFontDesc desc;
    desc.SetName("Arial");
    desc.SetSize(9);
    desc.SetStyle(0x5);
    desc.SetTextColor(KVColor::Red);
    desc.SetBackgroundColor(KVColor::Blue);
    desc.SetCustomStyle(1);
    desc.SetAdornmentStyle(2);
    desc.SetTagNumber(3);
    // SetStyle(0x5) makes the mask 0x5 too: it names just the bits it turns on. Bits to be turned
    // off need MakeRemoveStyles or an explicit mask.
    EXPECT_EQ((Validity{true, true, 0x5, true, true, true, true, true}), ValidityOf(desc));
    // Through the base class too: the setters are virtual.
    KVFontDesc other;
    static_cast<KVFontSpec&>(other).SetTagNumber(4);
    EXPECT_TRUE(other.IsTagNumberValid());
}

TEST(KVFontDesc, WritesTheSpecThenTheFlagsInStreamOrder) {
    KVFontDesc desc = KVFontDesc::MakeAdornmentStyle(6);
    desc.SetName("A");
    desc.SetStyle(0x2);
    // The spec comes first: a length-prefixed name (5 bytes) and eleven 4-byte integers (44). The
    // flags follow as 2-byte values, except the 4-byte style mask (18), which makes 67 bytes.
    // Values that are not named are written too, such as the default size 0x0c = 12.
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 00 00 01 41  00 00 00 0c  00 00 00 02"
                                             "00 00 00 00 00 00 00 00 00 00 00 00"
                                             "00 00 ff ff 00 00 ff ff 00 00 ff ff"
                                             "00 00 00 00 00 00 00 06 00 00 00 00"
                                             "00 01  00 00  00 00 00 02"  // font, size, styles
                                             "00 00  00 00  00 00"        // text, background, custom
                                             "00 01  00 00")),            // adornment, tag
              kvtest::ToHex(WriteBytes(desc)));
}

TEST(KVFontDesc, RoundTripKeepsEveryFlag) {
    KVFontDesc written(KVFontSpec("Arial", 10, 0x3, KVColor::Blue, KVColor::Pink, 1, 2, 3));
    KVFontDesc read;
    ReadBytes(read, WriteBytes(written));
    EXPECT_EQ(kEverything, ValidityOf(read));
    // The cast limits this comparison to the stored values; the flags were compared in the line
    // before.
    EXPECT_EQ(static_cast<const KVFontSpec&>(written), static_cast<const KVFontSpec&>(read));

    KVFontDesc partial = KVFontDesc::MakeRemoveStyles(0x8000);
    // Starts with every field valid, so the test passes only if reading turns flags off as well as
    // on.
    KVFontDesc partialRead(KVFontSpec("X", 1, 1, KVColor::Red, KVColor::Red, 1, 1, 1));
    ReadBytes(partialRead, WriteBytes(partial));
    EXPECT_EQ(partial, partialRead);
    EXPECT_EQ(ValidityOf(partial), ValidityOf(partialRead));
}

TEST(KVFontDesc, ARecordWithoutFlagsKeepsTheFlags) {
    // A spec record read as a description: the flags are not in the record.
    KVFontSpec spec("Arial", 10, 0, KVColor::Black, KVColor::White);
    KVMemObject block;
    {
        KVOStream out(block);
        // WriteObject puts the spec in a record of its own, and ReadObject below reads from that
        // record, so the description finds its end right after the spec's fields.
        out.WriteObject(spec);
    }
    KVFontDesc desc = KVFontDesc::MakeSize(20);
    KVIStream in(block);
    in.ReadObject(desc);
    EXPECT_EQ(10, desc.GetSize());
    // The size went from 20 to 10, yet the flags are still those of MakeSize: reading a value does
    // not mark its field valid, unlike calling a setter.
    EXPECT_EQ((Validity{false, true, 0, false, false, false, false, false}), ValidityOf(desc));
}

// Counts the Font dialogs shown.
class CountingDialogFactory : public KVCommonDialogFactory {
public:
    // Keeps a reference to the caller's counter, which must therefore outlive the factory.
    explicit CountingDialogFactory(int& shown) : mShown(shown) {}
    bool DoFontDialog() override {
        ++mShown;
        return true;
    }

private:
    int& mShown;
};

TEST(KVFontDialogResult, FromADescriptionIsChanged) {
    KVFontDesc desc = KVFontDesc::MakeSize(18);
    KVFontDialogResult result(desc);
    EXPECT_TRUE(result.WasChanged());
    EXPECT_EQ(desc, result.GetFontDesc());
    KVFontDialogResult none;
    EXPECT_FALSE(none.WasChanged());
    EXPECT_EQ(KVFontDesc(), none.GetFontDesc());
}

TEST(KVFontDialogResult, RunningTheDialogShowsItOnceAndChangesNothing) {
    int shown = 0;
    KVAbstractSingleton<KVCommonDialogFactory>::SetInstance(std::make_unique<CountingDialogFactory>(shown));
    // The second argument makes the constructor run the dialog. Although the factory answers true,
    // the result stays unchanged and its description is empty, so the size 18 passed in is not
    // handed back.
    KVFontDialogResult result(KVFontDesc::MakeSize(18), true);
    EXPECT_EQ(1, shown);
    EXPECT_FALSE(result.WasChanged());
    EXPECT_EQ(KVFontDesc(), result.GetFontDesc());
    // The factory refers to the local counter, so it must be gone before this test returns.
    KVAbstractSingleton<KVCommonDialogFactory>::Reset();
}

TEST(KVFontDialogResult, WithoutADialogFactoryNothingIsShown) {
    // Drops a factory that may be left from elsewhere; the constructor must then cope with having
    // no dialog to run.
    KVAbstractSingleton<KVCommonDialogFactory>::Reset();
    KVFontDialogResult result(KVFontDesc::MakeSize(18), true);
    EXPECT_FALSE(result.WasChanged());
}

}  // namespace
