#pragma once
// KVFontDialogControls: what the font dialog's controls show of a description, and the
// description they make.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"

// The values of the window's controls, apart from the widgets: the window shows a row by
// filling them from the row's description (Show) and rebuilds the row's description from them
// after every change (MakeDesc). Style buttons have three states; the capitalisation choice is
// one of its three items or "Mixed".
struct KVFontDialogControls {
    enum class ButtonState { kOff = 0, kOn = 1, kMixed = -1 };
    enum class Capitalization { kAsTyped = 0, kAllCaps = 1, kAllLowercase = 2, kMixed = -1 };
    static constexpr std::int32_t kStrikeout = 0x800;
    // The style bits of the buttons, in order: bold, italic, underline, strikeout.
    static constexpr std::array<std::int32_t, 4> kButtonBits = {KVFontSpec::kBold, KVFontSpec::kItalic,
                                                                KVFontSpec::kUnderline, kStrikeout};
    // The bit of each capitalisation item (none for "As Typed").
    static constexpr std::array<std::int32_t, 3> kCapitalizationBits = {0, KVFontSpec::kUpperCase,
                                                                        KVFontSpec::kLowerCase};
    static constexpr std::int32_t kCapitalizationMask = KVFontSpec::kUpperCase | KVFontSpec::kLowerCase;
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 200;
    static constexpr const char* kSizeAlert = "Enter a font size between 1 and 200";
    static constexpr const char* kMixedTitle = "Mixed";
    static constexpr std::array<const char*, 3> kCapitalizationTitles = {"As Typed", "All Caps",
                                                                         "All Lowercase"};

    // The chosen family; empty when none is chosen.
    std::string fontName;
    // The size box's whole number; 0 when empty.
    int size = 0;
    KVColor textColor = KVColor::Black;
    KVColor backgroundColor = KVColor::White;
    std::array<ButtonState, 4> buttons{ButtonState::kOff, ButtonState::kOff, ButtonState::kOff,
                                       ButtonState::kOff};
    Capitalization capitalization = Capitalization::kAsTyped;

    // The controls showing a description: a style bit outside the valid mask is mixed, and so is
    // the capitalisation unless both of its bits are valid and at most one is set.
    static KVFontDialogControls Show(const KVFontDesc& desc);
    // The description the controls make, over the style word and mask of the row's edited
    // description (`edited`): a mixed button leaves its bit out of the mask, a "Mixed"
    // capitalisation both bits. A size of 0 stays not valid; a size outside 1 to 200 is
    // replaced by `targetSize` (the target's size now), which `snappedSize` then holds so that
    // the window puts it back in its box.
    KVFontDesc MakeDesc(const KVFontDesc& edited, int targetSize,
                        std::optional<int>* snappedSize = nullptr) const;
    // Whether OK may close the window with this size.
    static bool IsSizeAccepted(int size) { return size >= kMinSize && size <= kMaxSize; }
};
