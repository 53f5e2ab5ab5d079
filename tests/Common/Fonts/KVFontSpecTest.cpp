/*
 * Checks the plain character format: its stream layout, its equality, its style test and the
 * default font name it gets from the application. Most tests start from SampleSpec and change or
 * re-read it, so a field that was lost, swapped or left alone shows up in one comparison. Reading
 * overwrites an existing object field by field, and data that ends early leaves the remaining
 * fields as they were.
 */
#include "Common/Fonts/KVFontSpec.h"

#include <gtest/gtest.h>

#include "tests/Common/Fonts/KVFontTestSupport.h"

namespace {

using kvfonttest::ReadBytes;
using kvfonttest::WriteBytes;

KVFontSpec SampleSpec() {
    // The colour parts and the last three numbers all differ, so two fields exchanged in writing
    // or comparing cannot cancel out.
    return KVFontSpec("Arial", 12, 0x8001, KVColor(0x1111, 0x2222, 0x3333), KVColor::White, 5, 6, 7);
}

TEST(KVFontSpec, WritesTheNameThenElevenBigEndianInt32) {
    KVFontSpec spec = SampleSpec();
    // After the name come size, style, three parts for each of the two colours, then custom style,
    // adornment style and tag number: 2 + 6 + 3 = 11 integers, or 44 bytes after the 9 of the
    // name.
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 00 00 05 41 72 69 61 6c"           // "Arial"
                                             "00 00 00 0c 00 00 80 01"              // size, style
                                             "00 00 11 11 00 00 22 22 00 00 33 33"  // text colour
                                             "00 00 ff ff 00 00 ff ff 00 00 ff ff"  // background
                                             "00 00 00 05 00 00 00 06 00 00 00 07")),
              kvtest::ToHex(WriteBytes(spec)));
}

TEST(KVFontSpec, ReadsBackWhatItWrote) {
    KVFontSpec written = SampleSpec();
    KVFontSpec read;
    ReadBytes(read, WriteBytes(written));
    EXPECT_EQ(written, read);
}

TEST(KVFontSpec, DefaultGuiFontStandsForTheInterfaceFont) {
    const KVFontSpec& gui = KVFontSpec::kDefaultGuiFont;
    EXPECT_EQ(KVFontSpec("DefaultGuiFont", -1, 0, KVColor::Black, KVColor::White, 0, 0, 0), gui);
}

TEST(KVFontSpec, EveryFieldTakesPartInEquality) {
    const KVFontSpec base = SampleSpec();
    struct Case {
        const char* label;
        void (*change)(KVFontSpec&);
    };
    const Case cases[] = {
        {"name case", [](KVFontSpec& s) { s.SetName("arial"); }},
        {"size", [](KVFontSpec& s) { s.SetSize(13); }},
        {"style", [](KVFontSpec& s) { s.SetStyle(0x8000); }},
        {"text colour", [](KVFontSpec& s) { s.SetTextColor(KVColor::Red); }},
        {"background", [](KVFontSpec& s) { s.SetBackgroundColor(KVColor::Yellow); }},
        {"custom style", [](KVFontSpec& s) { s.SetCustomStyle(0); }},
        {"adornment style", [](KVFontSpec& s) { s.SetAdornmentStyle(0); }},
        {"tag number", [](KVFontSpec& s) { s.SetTagNumber(8); }},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so that exactly one field differs from base.
        KVFontSpec changed = base;
        c.change(changed);
        EXPECT_NE(base, changed) << c.label;
    }
    EXPECT_EQ(base, SampleSpec());
}

TEST(KVFontSpec, HasStyleNeedsEveryGivenBit) {
    KVFontSpec spec = SampleSpec();
    spec.SetStyle(KVFontSpec::kUpperCase);
    struct Case {
        std::int32_t bits;
        bool expected;
    };
    // All the given bits must be set, so asking for upper and lower case together fails when only
    // one is on. Asking for no bits is trivially true.
    const Case cases[] = {
        {0, true},
        {KVFontSpec::kUpperCase, true},
        {KVFontSpec::kUpperCase | KVFontSpec::kLowerCase, false},
        {KVFontSpec::kBold, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, spec.HasStyle(c.bits)) << c.bits;
}

TEST(KVFontSpec, DefaultFontNameComesFromTheApplication) {
    // Without an application object the name is empty, so this must run before ScopedApp is made.
    EXPECT_EQ("", KVFontSpec::GetDefaultFontName());
    kvfonttest::ScopedApp app;
    EXPECT_EQ("Courier Korvel", KVFontSpec::GetDefaultFontName());
}

TEST(KVFontSpec, ShortDataReadsWhatIsThereAndKeepsTheRest) {
    // An older or cut record: name and size only.
    KVFontSpec spec = SampleSpec();
    // Eleven bytes: a length of 3, "Foo", and the size 0x18 = 24. The data ends there, so the
    // style and everything after it keep the values of SampleSpec.
    ReadBytes(spec, kvtest::HexBytes("00 00 00 03 46 6f 6f 00 00 00 18"));
    EXPECT_EQ(KVFontSpec("Foo", 24, 0x8001, KVColor(0x1111, 0x2222, 0x3333), KVColor::White, 5, 6, 7), spec);
}

}  // namespace
