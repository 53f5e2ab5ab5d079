/*
 * Reads and changes font descriptions over ranges of a small text with two style runs. A
 * description marks each property as valid only where it is uniform, and applying one touches only
 * the properties marked valid. The tests build a fresh text each time, apply a description to a
 * range, and compare both the reported change and the description read back. The last test does
 * the same for the insertion format, which belongs to the caret and not to any stored character.
 */
#include "FolioText/Text/KVFolioText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Utils/KVStyleAttributes.h"
#include "tests/FolioText/support/FTTextFixture.h"

using FolioTesting::InsertText;
using Undo = KVFolioText::UndoRecording;

namespace {

class KVFolioTextFormatsTest : public FolioTesting::FTTextFixture {
protected:
    // "abcdefgh" with "efgh" bold: two style runs.
    static std::unique_ptr<KVFolioText> TwoRunText() {
        auto text = std::make_unique<KVFolioText>();
        InsertText(text->GetEngineRef(), "abcdefgh");
        // Offsets 4 to 8 cover "efgh", so 4 is the border between the runs: {0, 4} and {4, 8} lie
        // in one run each, while {2, 6} spans both. The style is set on the engine directly, so
        // this setup does not rely on the ApplyFontDesc under test.
        const TextEngine::OffsetRange bold{4, 8};
        KVFolioUtils::ApplyStyleChangeToRange(
            text->GetEngineRef(), bold, KVFolioUtils::StyleBitsChange(KVFontSpec::kBold, KVFontSpec::kBold),
            0);
        return text;
    }
};

TEST_F(KVFolioTextFormatsTest, ReadsWhatIsTheSameThroughoutTheRange) {
    const auto text = TwoRunText();
    const KVFontDesc plain = text->GetFontDesc(KVRangeSpec(0, 4));
    EXPECT_TRUE(plain.IsFontValid());
    EXPECT_EQ("Courier Korvel", plain.GetName());
    EXPECT_TRUE(plain.IsSizeValid());
    // All style bits are valid in a single run. A valid bit that is clear means "not bold", which
    // differs from a bit that is not valid.
    EXPECT_EQ(KVFontDesc::kAllStylesMask, plain.GetValidStyles() & KVFontDesc::kAllStylesMask);
    EXPECT_EQ(0, plain.GetStyle() & KVFontSpec::kBold);

    const KVFontDesc both = text->GetFontDesc(KVRangeSpec(2, 6));
    EXPECT_TRUE(both.IsSizeValid());
    // Characters 2 and 3 are plain and 4 and 5 are bold, so the bold bit loses its validity. The
    // size and the tag are the same in both runs and stay valid.
    EXPECT_EQ(0, both.GetValidStyles() & KVFontSpec::kBold);
    EXPECT_TRUE(both.IsTagNumberValid());
}

struct ApplyCase {
    const char* what;
    KVGenericRange<int> range;
    // Receives the description read from the range before the change, so the "same" cases can hand
    // back the current value without knowing the defaults.
    std::function<KVFontDesc(const KVFontDesc& current)> make;
    // The expected return value of ApplyFontDesc.
    bool changed;
    // May be null when there is nothing more to check than the return value.
    std::function<bool(const KVFontDesc& after)> holds;
};

TEST_F(KVFolioTextFormatsTest, ApplyingReportsWhetherAnythingChanged) {
    // Two rows go against intuition. Giving a range of two runs the size it already has still
    // reports a change, whereas in one run it does not. A size of -18 is stored as 18. The last
    // row has no valid property and reports no change even though its range covers both runs. The
    // rows that pass 0 for custom style, tag and adornment rely on 0 being what a new text holds.
    const ApplyCase cases[] = {
        {"same size, one run",
         {0, 4},
         [](const KVFontDesc& c) { return KVFontDesc::MakeSize(c.GetSize()); },
         false,
         nullptr},
        {"same size, two runs",
         {2, 6},
         [](const KVFontDesc& c) { return KVFontDesc::MakeSize(c.GetSize()); },
         true,
         nullptr},
        {"new size",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeSize(20); },
         true,
         [](const KVFontDesc& a) { return a.GetSize() == 20; }},
        {"negative size",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeSize(-18); },
         true,
         [](const KVFontDesc& a) { return a.GetSize() == 18; }},
        {"bold over bold",
         {4, 8},
         [](const KVFontDesc&) { return KVFontDesc::MakeStyles(KVFontSpec::kBold); },
         false,
         nullptr},
        {"bold over plain",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeStyles(KVFontSpec::kBold); },
         true,
         [](const KVFontDesc& a) { return a.HasStyle(KVFontSpec::kBold); }},
        {"same name",
         {0, 4},
         [](const KVFontDesc& c) { return KVFontDesc::MakeFont(c.GetName()); },
         false,
         nullptr},
        {"new name",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeFont("Serif Korvel"); },
         true,
         [](const KVFontDesc& a) { return a.GetName() == "Serif Korvel"; }},
        {"same text colour",
         {0, 4},
         [](const KVFontDesc& c) { return KVFontDesc::MakeTextColor(c.GetTextColor()); },
         false,
         nullptr},
        {"new text colour",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeTextColor(KVColor::White); },
         true,
         [](const KVFontDesc& a) { return a.GetTextColor() == KVColor::White; }},
        {"same custom style",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeCustomStyle(0); },
         false,
         nullptr},
        {"new custom style",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeCustomStyle(4); },
         true,
         [](const KVFontDesc& a) { return a.GetCustomStyle() == 4; }},
        {"same tag", {0, 4}, [](const KVFontDesc&) { return KVFontDesc::MakeTagNumber(0); }, false, nullptr},
        {"new tag",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeTagNumber(7); },
         true,
         [](const KVFontDesc& a) { return a.GetTagNumber() == 7; }},
        {"same adornment",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeAdornmentStyle(0); },
         false,
         nullptr},
        {"new adornment",
         {0, 4},
         [](const KVFontDesc&) { return KVFontDesc::MakeAdornmentStyle(3); },
         true,
         [](const KVFontDesc& a) { return a.GetAdornmentStyle() == 3; }},
        {"nothing valid", {0, 8}, [](const KVFontDesc&) { return KVFontDesc(); }, false, nullptr},
    };
    for (const ApplyCase& c : cases) {
        // Each case starts from a new text, so a change made by one row cannot turn a later "same"
        // row into a real change.
        const auto text = TwoRunText();
        const KVRangeSpec range(c.range);
        // The description is read first, because make may need the range's current values.
        const KVFontDesc desc = c.make(text->GetFontDesc(range));
        EXPECT_EQ(c.changed, text->ApplyFontDesc(desc, range, Undo::kNone)) << c.what;
        if (c.holds) {
            EXPECT_TRUE(c.holds(text->GetFontDesc(range))) << c.what;
        }
    }
}

TEST_F(KVFolioTextFormatsTest, AFormatChangeStaysInsideItsRange) {
    const auto text = TwoRunText();
    const int size = text->GetFontDesc(KVRangeSpec(0, 8)).GetSize();
    // Adding 6 to the size just read makes the new size differ whatever the default is.
    text->SetFontDesc(KVFontDesc::MakeSize(size + 6), KVRangeSpec(2, 4), Undo::kRecord);
    EXPECT_EQ(size, text->GetFontDesc(KVRangeSpec(0, 2)).GetSize());
    EXPECT_EQ(size + 6, text->GetFontDesc(KVRangeSpec(2, 4)).GetSize());
    EXPECT_EQ(size, text->GetFontDesc(KVRangeSpec(4, 8)).GetSize());
    // Over the whole text there are now two sizes, so the size is no longer valid for that range.
    EXPECT_FALSE(text->GetFontDesc(KVRangeSpec(0, 8)).IsSizeValid());
}

}  // namespace

namespace {

// Reads the bit without looking at its validity, so it suits single positions and uniform ranges.
bool IsBold(const KVFontDesc& desc) {
    return (desc.GetStyle() & KVFontSpec::kBold) != 0;
}

}  // namespace

// The insertion format is what typing at the caret takes: read again after a format given at the
// caret (which changes no text) and after the caret moves into another run; a selection's is read
// as GetFontDesc reads it.
TEST_F(KVFolioTextFormatsTest, TheInsertionFormatIsWhatTypingAtTheCaretTakes) {
    const auto text = TwoRunText();
    text->SetSelection(KVRangeSpec(2), KVFolioText::CaretDisplay::kShown);
    EXPECT_FALSE(IsBold(text->GetInsertionFontDesc()));
    // The selection is empty here. The format is kept for the next insertion, and the characters
    // around the caret stay plain.
    text->ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(text->GetSelection()),
                        Undo::kNone);
    EXPECT_TRUE(IsBold(text->GetInsertionFontDesc()));
    text->SetText(KVString("x"), KVSelectionRangeSpec());
    // The letter went in at 2, so the range 2 to 3 is exactly that letter.
    EXPECT_TRUE(IsBold(text->GetFontDesc(KVRangeSpec(2, 3))));
    // The text is now "abxcdefgh", with bold at 2 to 3 and 5 to 9. Caret 7 lies inside the second
    // bold run and caret 1 between two plain letters. Going back to 1 shows that the format is
    // read anew after each move and that neither the bold run nor the earlier caret format
    // lingers.
    const std::pair<int, bool> carets[] = {{1, false}, {7, true}, {1, false}};
    for (const auto& [caret, bold] : carets) {
        text->SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
        EXPECT_EQ(bold, IsBold(text->GetInsertionFontDesc())) << caret;
    }
    text->SetSelection(KVRangeSpec(0, 9), KVFolioText::CaretDisplay::kShown);
    EXPECT_TRUE(text->GetFontDesc(KVRangeSpec(0, 9)) == text->GetInsertionFontDesc());
}
