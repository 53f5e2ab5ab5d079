/*
 * Translates between a font description and the values of the dialog's controls, in both
 * directions. Show turns the style word and its valid mask into three-state buttons and a
 * capitalisation choice. MakeDesc starts from the row's edited style and mask and lays the
 * controls over them, so a style bit that no control stands for passes through unchanged. Neither
 * keeps state between calls.
 */
#include "dialogs/Font/KVFontDialogControls.h"

KVFontDialogControls KVFontDialogControls::Show(const KVFontDesc& desc) {
    KVFontDialogControls controls;
    controls.fontName = desc.GetName();
    controls.size = desc.GetSize();
    controls.textColor = desc.GetTextColor();
    controls.backgroundColor = desc.GetBackgroundColor();
    const std::int32_t style = desc.GetStyle();
    const std::int32_t mask = desc.GetValidStyles();
    // The mask is tested before the style: a bold bit set in the style but absent from the mask
    // shows as mixed, not as on.
    for (std::size_t i = 0; i < kButtonBits.size(); ++i) {
        const std::int32_t bit = kButtonBits[i];
        controls.buttons[i] = (mask & bit) == 0    ? ButtonState::kMixed
                              : (style & bit) != 0 ? ButtonState::kOn
                                                   : ButtonState::kOff;
    }
    const std::int32_t caps = style & kCapitalizationMask;
    if ((mask & kCapitalizationMask) != kCapitalizationMask || caps == kCapitalizationMask)
        controls.capitalization = Capitalization::kMixed;
    else if (caps == kCapitalizationBits[1])
        controls.capitalization = Capitalization::kAllCaps;
    else if (caps == kCapitalizationBits[2])
        controls.capitalization = Capitalization::kAllLowercase;
    else
        controls.capitalization = Capitalization::kAsTyped;
    return controls;
}

KVFontDesc KVFontDialogControls::MakeDesc(const KVFontDesc& edited, int targetSize,
                                          std::optional<int>* snappedSize) const {
    std::int32_t style = edited.GetStyle();
    std::int32_t mask = edited.GetValidStyles();
    for (std::size_t i = 0; i < kButtonBits.size(); ++i) {
        const std::int32_t bit = kButtonBits[i];
        switch (buttons[i]) {
            case ButtonState::kOn:
                style |= bit;
                mask |= bit;
                break;
            case ButtonState::kOff:
                style &= ~bit;
                mask |= bit;
                break;
            case ButtonState::kMixed:
                // Only the mask loses the bit. The style word keeps its old value there, which
                // Show ignores while the mask lacks it.
                mask &= ~bit;
                break;
        }
    }
    if (capitalization == Capitalization::kMixed) {
        mask &= ~kCapitalizationMask;
    } else {
        mask |= kCapitalizationMask;
        // Both bits go before one is set: changing All Caps to All Lowercase would otherwise leave
        // both on, which Show reads as mixed. "As Typed" is index 0 and adds no bit; kMixed is -1
        // and must not reach this index.
        style &= ~kCapitalizationMask;
        style |= kCapitalizationBits[static_cast<std::size_t>(capitalization)];
    }
    KVFontDesc desc;
    desc.SetStyle(style);
    desc.SetValidStyles(mask);
    if (!fontName.empty()) desc.SetName(fontName);
    if (snappedSize) snappedSize->reset();
    if (size != 0) {
        if (IsSizeAccepted(size)) {
            desc.SetSize(size);
        } else {
            // With a target size of 12, a typed 250 gives a description of size 12 and a
            // snappedSize of 12.
            desc.SetSize(targetSize);
            if (snappedSize) *snappedSize = targetSize;
        }
    }
    desc.SetTextColor(textColor);
    desc.SetBackgroundColor(backgroundColor);
    return desc;
}
