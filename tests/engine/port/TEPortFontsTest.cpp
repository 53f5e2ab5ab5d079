/*
 * Installs font records and styles on a document and checks the face, size and line metrics that
 * result. PortInstallFont finds a face through the font dictionary and makes it the current entry,
 * which FontMetrics and CurrentFontEntry then read, so an install has to come before either is
 * asked. The dictionary, the current entry and the application's font table are shared by the
 * whole process, which is why the fixture resets the dictionary around its tests. The later tests
 * feed fixed metrics straight into ApplyStyleMetrics, or check how font records and style slots
 * are normalised and read.
 */
#include "engine/port/detail/TEPortFonts.h"

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontTable.h"
#include "engine/document/TEDocument.h"
#include "engine/port/detail/TEFontFace.h"
#include "engine/port/detail/TELineCache.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/support/KVFreshProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine {
namespace {

using PortTest::NamedFont;
using PortTest::SizedStyle;

// Resets the dictionary both before and after a test, so that counts such as FontDictionarySize()
// and the `created` answers don't depend on which tests ran earlier in the process.
class PortFontsTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        ResetFontDictionary();
    }
    void TearDown() override { ResetFontDictionary(); }

    // Installs font at size (16.16) with the given style slots and answers the metrics.
    FontMetricsRecord Install(const FontRecord& font, Fixed size, int traits = 0) {
        StyleRecord style = SizedStyle(size);
        // A trait is a bit in the argument but a slot of its own in the style; a slot holding 1
        // turns it on.
        if (traits & kTraitBold) style.SetSlot(kSlotBold, 1);
        if (traits & kTraitItalic) style.SetSlot(kSlotItalic, 1);
        PortInstallFont(&mDoc, &style, &font);
        FontMetricsRecord metrics;
        // Takes no font: it measures the one PortInstallFont has just made current. If that
        // install fails, the entry before it is measured instead.
        FontMetrics(&mDoc, &metrics, ScaledMetrics::kUnscaled);
        return metrics;
    }

    Document mDoc;
    const FontRecord mCourier = NamedFont(u"Courier Korvel");
};

// ---- The screenplay face -------------------------------------------------------------------

class ScreenplayLineTest : public PortFontsTest, public ::testing::WithParamInterface<int> {};

// Ascent and descent are whole points that add up to the size with nothing left for leading, so
// lines set in this face stack at exactly the point size: 12 points gives 8 + 4 + 0.
TEST_P(ScreenplayLineTest, LineIsExactlyTheSize) {
    const int size = GetParam();
    // Sizes are 16.16 fixed point, so the whole number is multiplied by kFixedOne: 12 becomes 12 *
    // 65536.
    const FontMetricsRecord m = Install(mCourier, size * kFixedOne);
    EXPECT_EQ(m.ascent + m.descent + m.leading, size);
    EXPECT_EQ(m.leading, 0);
    EXPECT_GT(m.ascent, m.descent);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenplayLineTest, ::testing::Values(8, 10, 11, 12, 13, 14, 24));

TEST_F(PortFontsTest, ScreenplayFaceAtTwelvePointsFromItsOwnFile) {
    const FontMetricsRecord m = Install(mCourier, 12 * kFixedOne);
    EXPECT_EQ(m.ascent, 8);
    EXPECT_EQ(m.descent, 4);
    const PortFontEntry& entry = CurrentFontEntry();
    ASSERT_NE(entry.font, nullptr);
    EXPECT_EQ(entry.font->GetLocation().path,
              std::string(PortTest::kCourierPrimeFolder) + "Courier Prime.otf");
    EXPECT_TRUE(entry.font->IsScreenplayFace());
    // The file's own line is 15.6 points at 12: the port's 12 is forced.
    auto own = FontFace::OpenFile({"Courier Prime", 0}, entry.font->GetLocation(), 12);
    ASSERT_NE(own, nullptr);
    // The same file opened under its own family name is a plain face, so being the screenplay face
    // doesn't follow from the file alone.
    EXPECT_FALSE(own->IsScreenplayFace());
    EXPECT_NEAR(own->GetAscent() + own->GetDescent() + own->GetLeading(), 15.6, 0.05);
    // Compares addresses: the document points at the current entry itself, not at a copy.
    EXPECT_EQ(mDoc.port.currentFont, &entry);
}

TEST_F(PortFontsTest, TraitsChooseTheFace) {
    // Bold and italic together have a file of their own, and the face must report both traits.
    Install(mCourier, 12 * kFixedOne, kTraitBold | kTraitItalic);
    ASSERT_NE(CurrentFontEntry().font, nullptr);
    EXPECT_EQ(CurrentFontEntry().font->GetLocation().path,
              std::string(PortTest::kCourierPrimeFolder) + "Courier Prime Bold Italic.otf");
    EXPECT_EQ(CurrentFontEntry().font->GetTraits(), kTraitBold | kTraitItalic);
}

TEST_F(PortFontsTest, ScaledMetricsUseTheDocumentsScaleFactor) {
    // The factor packs a ratio, numerator in the high 16 bits and denominator in the low 16; a
    // negative value turns the ratio round. The 12-point line thus measures 12 * 2 = 24 here and
    // 12 / 2 = 6 below.
    mDoc.scaling.factor = (2 << 16) | 1;  // 2:1
    Install(mCourier, 12 * kFixedOne);
    FontMetricsRecord scaled;
    FontMetrics(&mDoc, &scaled, ScaledMetrics::kScaled);
    EXPECT_EQ(scaled.ascent + scaled.descent, 24);
    mDoc.scaling.factor = -((2 << 16) | 1);  // 1:2
    // The font isn't installed again after the factor changes, so the scale has to be applied when
    // the metrics are asked for, not when the font is installed.
    FontMetrics(&mDoc, &scaled, ScaledMetrics::kScaled);
    EXPECT_EQ(scaled.ascent + scaled.descent, 6);
}

// ---- The dictionary ------------------------------------------------------------------------

// Regression: fonts were kept under the whole-number size, so 10.5 points measured as 10.
TEST_F(PortFontsTest, DictionaryKeysOnTheExactSize) {
    StyleRecord ten = SizedStyle(10 * kFixedOne);
    StyleRecord tenAndAHalf = SizedStyle(10 * kFixedOne + kFixedOne / 2);
    bool created = false;
    auto a = LookupFont(&mDoc, &mCourier, &ten, &created);
    EXPECT_TRUE(created);
    auto b = LookupFont(&mDoc, &mCourier, &tenAndAHalf, &created);
    EXPECT_TRUE(created);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetSize(), 10.0);
    EXPECT_EQ(b->GetSize(), 10.5);
    EXPECT_EQ(LookupFont(&mDoc, &mCourier, &ten, &created), a);
    // `created` was still true from the call for 10.5 points, so this also shows that a lookup
    // that finds its font writes false rather than leaving the flag alone.
    EXPECT_FALSE(created);
    EXPECT_EQ(FontDictionarySize(), 2u);
}

TEST_F(PortFontsTest, ZeroSizeMeansTwelvePoints) {
    StyleRecord style = SizedStyle(0);
    // The `created` argument is optional; null is passed when the caller doesn't need the answer.
    auto face = LookupFont(&mDoc, &mCourier, &style, nullptr);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->GetSize(), 12.0);
}

TEST_F(PortFontsTest, IdentifierReusesTheSavedEntry) {
    StyleRecord first = SizedStyle(12 * kFixedOne);
    // The identifier under which the entry is saved. The 20-point install below displaces the
    // entry as the current one, and the third style brings it back by the same number.
    first.procValue1 = 7;
    PortInstallFont(&mDoc, &first, &mCourier);
    const auto font12 = CurrentFontEntry().font;
    StyleRecord other = SizedStyle(20 * kFixedOne);
    PortInstallFont(&mDoc, &other, &mCourier);
    EXPECT_EQ(CurrentFontEntry().font->GetSize(), 20.0);
    StyleRecord again = SizedStyle(12 * kFixedOne);
    again.procValue1 = 7;
    // Only this style sets a colour, so the check at the end shows that a reused entry keeps its
    // face but takes the new style's colour. The 16-bit 0xFFFF becomes 1, and the last component
    // comes out as 1 although 0 is given here.
    again.textColor = Color{0xFFFF, 0, 0, 0};
    PortInstallFont(&mDoc, &again, &mCourier);
    EXPECT_EQ(CurrentFontEntry().font, font12);
    EXPECT_EQ(CurrentFontEntry().identifier, 7);
    EXPECT_EQ(CurrentFontEntry().textColor, (PortColor{1, 0, 0, 1}));
}

// Before, the identifier alone chose the saved entry: a second document giving the identifier a
// document had given "Courier Korvel" to another family got Courier Korvel's face.
TEST_F(PortFontsTest, AnIdentifierGivesNoOtherFontTheFaceSavedUnderIt) {
    StyleRecord first = SizedStyle(12 * kFixedOne);
    first.procValue1 = 7;
    PortInstallFont(&mDoc, &first, &mCourier);
    const FontRecord sans = NamedFont(u"DejaVu Sans");
    // 12 points is the size already saved under identifier 7, so only the family differs; 14
    // differs in size as well. Neither may bring back the Courier Korvel face.
    for (const Fixed size : {12 * kFixedOne, 14 * kFixedOne}) {
        StyleRecord other = SizedStyle(size);
        other.procValue1 = 7;
        PortInstallFont(&mDoc, &other, &sans);
        ASSERT_NE(CurrentFontEntry().font, nullptr);
        EXPECT_EQ(CurrentFontEntry().font->GetFamily(), "DejaVu Sans");
        EXPECT_FALSE(CurrentFontEntry().font->IsScreenplayFace());
        // Same font and identifier, one point larger: the identifier must not hold on to the
        // earlier size either. The passes install 12 then 13 points, and 14 then 15.
        StyleRecord larger = SizedStyle(size + kFixedOne);
        larger.procValue1 = 7;
        PortInstallFont(&mDoc, &larger, &sans);
        EXPECT_EQ(CurrentFontEntry().font->GetSize(), (size + kFixedOne) / static_cast<double>(kFixedOne));
    }
}

// With the platform's installed families known, a font with no name or a missing one maps to the
// screenplay family (in a fresh process, as the installed families are read once a run). Before,
// the face was Courier Korvel's file measured as a plain face (a 15.6-point line, 7.2-point
// advances shaped one by one), and the class of an unnamed record depended on whether a document
// had been read before the font was in use.
TEST_F(PortFontsTest, AFamilyMappedToTheScreenplayFamilyMeasuresAsIt) {
    kvtest::ExpectInFreshProcess([this] {
        KVFontTable::SetFamilyLister(
            [](std::vector<std::string>& families) { families = {"Courier Korvel"}; });
        // Measured first, under the proper name, as the reference the mapped names are compared
        // with.
        const FontMetricsRecord screenplay = Install(mCourier, 12 * kFixedOne);
        const std::int16_t screenplayClass = GetFontClass(CurrentFontEntry(), nullptr);
        // Neither the empty name nor "Courier New" is in the list the lister gives, so both have
        // to be mapped.
        for (const std::u16string& name : {std::u16string(), std::u16string(u"Courier New")}) {
            SCOPED_TRACE(std::string(name.begin(), name.end()));
            FontRecord record = NamedFont(name);
            ClassifyFontFamily(&record);  // as reading a document prepares its fonts
            const FontMetricsRecord metrics = Install(record, 12 * kFixedOne);
            ASSERT_NE(CurrentFontEntry().font, nullptr);
            EXPECT_TRUE(CurrentFontEntry().font->IsScreenplayFace());
            EXPECT_EQ(CurrentFontEntry().font->GetResolvedFamily(), "Courier Korvel");
            EXPECT_EQ(metrics.ascent, screenplay.ascent);
            EXPECT_EQ(metrics.descent, screenplay.descent);
            EXPECT_EQ(metrics.leading, screenplay.leading);
            EXPECT_EQ(GetFontClass(CurrentFontEntry(), nullptr), screenplayClass);
            // The class stored in the record when it was prepared must agree with the one worked
            // out from the installed entry.
            EXPECT_EQ(record.fontValue6, screenplayClass);
        }
        KVFontTable::SetFamilyLister(nullptr);
    });
}

// A name looked up before the application's faces were registered resolved to whatever the
// system had, and kept that face for the rest of the process.
TEST_F(PortFontsTest, ANameResolvesAsTheApplicationsFontTableAnswersNow) {
    KVAppFonts& table = KVAbstractSingleton<KVAppFonts>::GetInstance();
    // A copy, because Clear() empties the table; the loop below puts the same faces back, which
    // later tests in the process need too.
    const std::vector<KVAppFonts::FaceFile> faces = table.GetFaces();
    table.Clear();
    StyleRecord style = SizedStyle(12 * kFixedOne);
    const std::shared_ptr<const FontFace> before = LookupFont(&mDoc, &mCourier, &style, nullptr);
    for (const KVAppFonts::FaceFile& face : faces) table.Add(face);
    // The dictionary isn't reset between the two lookups. The font and style are the same, so a
    // face remembered from the first lookup would show up here.
    const std::shared_ptr<const FontFace> after = LookupFont(&mDoc, &mCourier, &style, nullptr);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->IsScreenplayFace());
    EXPECT_EQ(table.Find(KVAppFonts::kScreenplayFamily, KVAppFonts::Face::kRegular)->path,
              after->GetLocation().path);
    // The first lookup may have found nothing at all, and then there is no earlier face to
    // compare.
    if (before) {
        EXPECT_NE(before, after);
    }
}

TEST_F(PortFontsTest, AFontThatCannotBeHadLeavesTheCurrentEntry) {
    Install(mCourier, 12 * kFixedOne);
    const auto before = CurrentFontEntry().font;
    StyleRecord style = SizedStyle(12 * kFixedOne);
    // Registers a family whose file doesn't exist, so the name is known to the table but the face
    // can't be opened.
    KVAbstractSingleton<KVAppFonts>::GetInstance().Add(
        {"Broken Korvel", KVAppFonts::Face::kRegular, "/nonexistent/Broken.otf", 0, "Broken"});
    const FontRecord broken = NamedFont(u"Broken Korvel");
    // Starts as true so that the false expected below proves that a failed lookup writes the flag.
    bool created = true;
    EXPECT_EQ(LookupFont(&mDoc, &broken, &style, &created), nullptr);
    EXPECT_FALSE(created);
    PortInstallFont(&mDoc, &style, &broken);
    // A failed install leaves the 12-point screenplay font current, so drawing and measuring still
    // have a face to work with.
    EXPECT_EQ(CurrentFontEntry().font, before);
}

// ---- Style measurements --------------------------------------------------------------------

struct ShiftCase {
    // GoogleTest finds this friend by argument-dependent lookup and uses it to describe a failing
    // case in words instead of raw bytes.
    friend void PrintTo(const ShiftCase& c, std::ostream* os) {
        *os << "superscript " << c.superscript << ", subscript " << c.subscript
            << (c.inPercent != 0 ? ", in percent" : ", in points");
    }
    std::int16_t superscript;
    std::int16_t subscript;
    // Zero means the two shifts are in points; otherwise they are percentages of ascent plus
    // descent.
    std::int16_t inPercent;
    // The ascent and descent expected after the shift, starting from 9 and 3.
    std::int64_t ascent;
    std::int64_t descent;
};

class StyleShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(StyleShiftTest, RaisesAscentAndLowersDescent) {
    const ShiftCase& c = GetParam();
    Document doc;
    StyleRecord style;
    style.SetSlot(kSlotSuperscript, c.superscript);
    style.SetSlot(kSlotSubscript, c.subscript);
    style.shiftInPercent = c.inPercent;
    FontRecord font;
    ApplyStyleMetrics(&doc, &style, &font, {9, 3, 0, 1});
    EXPECT_EQ(style.ascent, c.ascent);
    EXPECT_EQ(style.descent, c.descent);
    // Shifts never go into the leading: the 1 passed in comes out unchanged in all the cases.
    EXPECT_EQ(style.leading, 1);
}

// From 9 and 3, a superscript of 50 percent adds half of 12, giving 15. The share is cut to a
// whole number: 33 percent of 12 is 3.96, which adds 3. The superscript is applied first and the
// subscript works on the raised line, so 50 and 50 give 9 + 6 = 15, then 3 + half of 18 = 12. A
// negative superscript lowers the ascent, 9 - 3 = 6.
INSTANTIATE_TEST_SUITE_P(Shifts, StyleShiftTest,
                         ::testing::Values(ShiftCase{0, 0, 0, 9, 3}, ShiftCase{3, 0, 0, 12, 3},
                                           ShiftCase{50, 0, 1, 15, 3}, ShiftCase{0, 3, 0, 9, 6},
                                           ShiftCase{0, 50, 1, 9, 9}, ShiftCase{50, 50, 1, 15, 12},
                                           ShiftCase{-3, 0, 0, 6, 3}, ShiftCase{33, 0, 1, 12, 3}));

TEST(StyleMetricsTest, UnderlineExtraGoesToAscentOrLeading) {
    Document doc;
    FontRecord font;
    StyleRecord style;
    // This underline kind adds 2 to the leading, 1 + 2 = 3, and leaves the ascent alone.
    style.SetSlot(kSlotUnderlineKindA, 1);
    ApplyStyleMetrics(&doc, &style, &font, {9, 3, 0, 1});
    EXPECT_EQ(style.leading, 3);
    EXPECT_EQ(style.ascent, 9);
    // Kind A is still set, but with D present the extra 2 moves to the ascent, 9 + 2 = 11. The
    // leading is back at 1 because each call starts from the metrics passed in, not from the
    // style's last result.
    style.SetSlot(kSlotUnderlineKindD, 1);
    ApplyStyleMetrics(&doc, &style, &font, {9, 3, 0, 1});
    EXPECT_EQ(style.ascent, 11);
    EXPECT_EQ(style.leading, 1);
    // Under estimated layout the ascent gets no underline extra, even with kind D set.
    doc.attributes = kAttrEstimatedLayout;
    ApplyStyleMetrics(&doc, &style, &font, {9, 3, 0, 1});
    EXPECT_EQ(style.ascent, 9);
}

TEST(StyleMetricsTest, NoLeadingAttributeAndFontClassFlags) {
    Document doc;
    doc.attributes = kAttrNoLeading;
    StyleRecord style;
    // Two of these flags are derived from the font and are worked out anew by each call; 0x1
    // stands for an unrelated flag that has to survive.
    style.classFlags = kClassRightToLeft | kClassFontValue4 | 0x1;
    style.styleReserved9 = 5;
    FontRecord font;
    ApplyStyleMetrics(&doc, &style, &font, {9, 3, 0, 4});
    EXPECT_EQ(style.leading, 0);
    EXPECT_EQ(style.classFlags, 0x1);
    EXPECT_EQ(style.styleReserved9, 0);
    // A positive value sets kClassFontValue4 alone; the negative one below sets kClassRightToLeft
    // as well. With the untouched font record above, both were cleared.
    font.fontValue4 = 5;
    ApplyStyleMetrics(&doc, &style, &font, {9, 3, 0, 4});
    EXPECT_EQ(style.classFlags, 0x1 | kClassFontValue4);
    font.fontValue4 = -5;
    ApplyStyleMetrics(&doc, &style, &font, {9, 3, 0, 4});
    EXPECT_EQ(style.classFlags, 0x1 | kClassFontValue4 | kClassRightToLeft);
}

TEST_F(PortFontsTest, StyleInitSetsDrawingBitsAndTheFontsMeasures) {
    StyleRecord style = SizedStyle(12 * kFixedOne);
    style.SetSlot(kSlotBold, 1);
    style.SetSlot(4, 1);  // bit 3: cleared from the drawing bits
    style.SetSlot(kSlotUnderline, 1);
    StyleInit(&mDoc, &style, &mCourier);
    // The bit for slot 4, 0x08, is dropped, leaving bold and plain underline: 0x05.
    EXPECT_EQ(style.drawingStyleBits, 0x01 | 0x04);
    EXPECT_EQ(style.ascent + style.descent + style.leading, 12);
    style.SetSlot(kSlotUnderlineKindA, 1);  // an underline kind: bit 2 is not drawn as plain underline
    StyleInit(&mDoc, &style, &mCourier);
    // The plain underline slot is still set, yet 0x04 gives way to 0x80, so the bits are rebuilt
    // from the slots by each call: 0x81.
    EXPECT_EQ(style.drawingStyleBits, 0x01 | 0x80);
}

TEST_F(PortFontsTest, StyleInstallFontLeavesTheStyleAndCopiesItOut) {
    StyleRecord style = SizedStyle(12 * kFixedOne);
    StyleRecord out;
    // Besides filling `out`, the call makes the font current, as the entry checked below shows.
    StyleInstallFont(&mDoc, &style, &mCourier, &out, 0);
    EXPECT_EQ(out.pointSize, style.pointSize);
    ASSERT_NE(CurrentFontEntry().font, nullptr);
    EXPECT_EQ(CurrentFontEntry().font->GetSize(), 12.0);
}

// ---- Font records --------------------------------------------------------------------------

TEST_F(PortFontsTest, PrepareFontRecordNormalisesAndClassifies) {
    FontRecord font = NamedFont(u"Courier Korvel");
    // Together 0xAA. Preparing clears 0x20, 0x08 and 0x02, keeps 0x80 and adds 0x04, which gives
    // 0x84.
    font.fontFlags = 0x20 | 0x02 | 0x08 | 0x80;
    // These units lie well past the 14 characters of the name. They must be zeroed without
    // disturbing the text, which still reads back whole below.
    font.name[63] = 'x';
    font.name[64] = 'y';
    PrepareFontRecord(&mDoc, &font);
    EXPECT_EQ(font.fontFlags, 0x80 | 0x04);
    EXPECT_EQ(font.platformValues[0], 3);
    EXPECT_EQ(font.name[63], 0);
    EXPECT_EQ(font.name[64], 0);
    EXPECT_EQ(font.fontValue6, 0x86);
    EXPECT_EQ(FontRecordName(font), "Courier Korvel");
    // A value already set here survives a second preparation; the default of 3 doesn't replace it.
    font.platformValues[0] = 0x10000001;
    PrepareFontRecord(&mDoc, &font);
    EXPECT_EQ(font.platformValues[0], 0x10000001);
}

TEST(FontRecordNameTest, ReadsBothFormsAndCutsLongLengths) {
    FontRecord counted = NamedFont(u"Arial");
    EXPECT_EQ(FontRecordName(counted), "Arial");
    // In the counted form the first unit holds the length and the text follows it, so at most
    // kFontNameUnits - 1 characters can be read.
    counted.name[0] = 500;  // a stored length past the field's room
    EXPECT_EQ(FontRecordName(counted).size(),
              static_cast<std::size_t>(kFontNameUnits - 1));  // the field's room
    FontRecord terminated;
    // With this flag the text starts at the first unit and runs to a zero; there is no length in
    // front.
    terminated.fontFlags = kFontNameTerminated;
    terminated.name[0] = u'A';
    terminated.name[1] = u'b';
    EXPECT_EQ(FontRecordName(terminated), "Ab");
}

TEST(StyleValuesTest, TraitsSizeAndScale) {
    StyleRecord style;
    EXPECT_EQ(StyleTraits(style), 0);
    style.SetSlot(kSlotItalic, 1);
    EXPECT_EQ(StyleTraits(style), 1);
    // Any nonzero slot counts as on, negative ones too. Italic contributes 1 and bold 2, hence 3.
    style.SetSlot(kSlotBold, -1);
    EXPECT_EQ(StyleTraits(style), 3);
    // No size was set on this style, so it reads as the default of 12 points.
    EXPECT_EQ(StylePointSize(style), 12 * kFixedOne);
    Document doc;
    EXPECT_EQ(ScaleMultiplier(&doc), 1.0);
    doc.scaling.factor = (3 << 16) | 2;
    EXPECT_EQ(ScaleMultiplier(&doc), 1.5);
    doc.scaling.factor = -((3 << 16) | 2);
    // The negated factor turns 3:2 into 2:3. That has no exact binary form, so this check allows
    // for rounding where the others compare exactly.
    EXPECT_DOUBLE_EQ(ScaleMultiplier(&doc), 2.0 / 3.0);
    doc.scaling.factor = (3 << 16);  // no denominator counts as 1
    EXPECT_EQ(ScaleMultiplier(&doc), 3.0);
}

}  // namespace
}  // namespace TextEngine
