// What the font dialog's controls show of a description and the description they make.

#include "dialogs/Font/KVFontDialogControls.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Controls = KVFontDialogControls;
using Button = Controls::ButtonState;
using Caps = Controls::Capitalization;

constexpr std::int32_t kUpper = KVFontSpec::kUpperCase;
constexpr std::int32_t kLower = KVFontSpec::kLowerCase;

// The mask says which bits of the style mean anything. A bit left out of it is undecided, whatever
// its value in the style, and that is how a partly bold selection is described.
KVFontDesc Styled(std::int32_t style, std::int32_t mask) {
    KVFontDesc desc;
    desc.SetStyle(style);
    desc.SetValidStyles(mask);
    return desc;
}

// Expects the state of button 0, which is bold, and the capitalisation.
struct ShowCase {
    std::int32_t style;
    std::int32_t mask;
    Button bold;
    Caps caps;
};

TEST(KVFontDialogControls, ShowsEachStyleBitOnOffOrMixed) {
    // Capitalisation is read from two bits together. It shows a definite choice only when both are
    // valid and at most one is set; both set, or either undecided, gives mixed.
    const ShowCase cases[] = {
        {KVFontSpec::kBold, KVFontDesc::kAllStylesMask, Button::kOn, Caps::kAsTyped},
        {0, KVFontDesc::kAllStylesMask, Button::kOff, Caps::kAsTyped},
        // A selection bold in part: bold is not valid.
        {0, KVFontDesc::kAllStylesMask & ~KVFontSpec::kBold, Button::kMixed, Caps::kAsTyped},
        {kUpper, KVFontDesc::kAllStylesMask, Button::kOff, Caps::kAllCaps},
        {kLower, KVFontDesc::kAllStylesMask, Button::kOff, Caps::kAllLowercase},
        {kUpper | kLower, KVFontDesc::kAllStylesMask, Button::kOff, Caps::kMixed},
        {kUpper, KVFontDesc::kAllStylesMask & ~kLower, Button::kOff, Caps::kMixed},
    };
    for (const ShowCase& c : cases) {
        const Controls controls = Controls::Show(Styled(c.style, c.mask));
        EXPECT_EQ(c.bold, controls.buttons[0]) << c.style << "/" << c.mask;
        EXPECT_EQ(c.caps, controls.capitalization) << c.style << "/" << c.mask;
    }
}

TEST(KVFontDialogControls, AClickOnMixedBoldSetsBoldForTheWholeSelection) {
    const KVFontDesc mixed = Styled(0, KVFontDesc::kAllStylesMask & ~KVFontSpec::kBold);
    Controls controls = Controls::Show(mixed);
    ASSERT_EQ(Button::kMixed, controls.buttons[0]);
    // Plays the user's click. MakeDesc reads the public fields, so no event is needed.
    controls.buttons[0] = Button::kOn;
    const KVFontDesc made = controls.MakeDesc(mixed, 12);
    // The bit has to be valid as well as set, since a style bit outside the mask has no effect.
    EXPECT_TRUE(made.GetValidStyles() & KVFontSpec::kBold);
    EXPECT_TRUE(made.GetStyle() & KVFontSpec::kBold);
    // Left mixed, the bit stays out of the description.
    controls.buttons[0] = Button::kMixed;
    EXPECT_FALSE(controls.MakeDesc(mixed, 12).GetValidStyles() & KVFontSpec::kBold);
}

TEST(KVFontDialogControls, CapitalisationSetsOneBitAndClearsTheOtherOrLeavesBothAlone) {
    Controls controls = Controls::Show(Styled(kLower, KVFontDesc::kAllStylesMask));
    controls.capitalization = Caps::kAllCaps;
    KVFontDesc made = controls.MakeDesc(Styled(kLower, KVFontDesc::kAllStylesMask), 12);
    EXPECT_EQ(kUpper, made.GetStyle() & (kUpper | kLower));
    // Both bits are valid although just one is set: that is what switches lowercase off instead of
    // leaving it as it was.
    EXPECT_EQ(kUpper | kLower, made.GetValidStyles() & (kUpper | kLower));
    controls.capitalization = Caps::kMixed;
    made = controls.MakeDesc(Styled(kLower, KVFontDesc::kAllStylesMask), 12);
    // Mixed takes both bits out of the mask even though the description passed in had them valid.
    EXPECT_EQ(0, made.GetValidStyles() & (kUpper | kLower));
}

struct SizeCase {
    int typed;
    bool valid;
    int size;
    std::optional<int> snapped;
};

TEST(KVFontDialogControls, ASizeOutsideOneToTwoHundredSnapsBackToTheTargets) {
    // Zero stands for no size: nothing is made valid and nothing snaps. Other values outside the
    // range are replaced by the size passed to MakeDesc, here 14, and reported through the
    // optional. So 201 gives 14 and 200 stays 200.
    const SizeCase cases[] = {
        {0, false, 0, std::nullopt}, {1, true, 1, std::nullopt}, {200, true, 200, std::nullopt},
        {201, true, 14, 14},         {500, true, 14, 14},        {-3, true, 14, 14},
    };
    for (const SizeCase& c : cases) {
        Controls controls;
        controls.size = c.typed;
        std::optional<int> snapped;
        const KVFontDesc made = controls.MakeDesc(KVFontDesc(), 14, &snapped);
        EXPECT_EQ(c.valid, made.IsSizeValid()) << c.typed;
        if (c.valid) {
            EXPECT_EQ(c.size, made.GetSize()) << c.typed;
        }
        EXPECT_EQ(c.snapped, snapped) << c.typed;
        // Zero isn't accepted as a size either, although MakeDesc doesn't snap it.
        EXPECT_EQ(c.typed >= 1 && c.typed <= 200, Controls::IsSizeAccepted(c.typed));
    }
}

TEST(KVFontDialogControls, TheChosenFamilyAndColoursBecomeValid) {
    Controls controls;
    controls.fontName = "Courier Korvel";
    controls.textColor = KVColor(0xFFFF, 0, 0);
    const KVFontDesc made = controls.MakeDesc(KVFontDesc(), 12);
    EXPECT_TRUE(made.IsFontValid());
    EXPECT_EQ("Courier Korvel", made.GetName());
    EXPECT_TRUE(made.IsTextColorValid());
    // The background colour was not set above and still becomes valid; of these attributes the
    // family alone depends on having been chosen.
    EXPECT_TRUE(made.IsBackgroundColorValid());
    Controls none;
    EXPECT_FALSE(none.MakeDesc(KVFontDesc(), 12).IsFontValid());
}

}  // namespace
