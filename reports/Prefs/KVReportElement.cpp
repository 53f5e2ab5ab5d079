/*
 * Builds, changes and compares the styled elements that reports write with. The constructors start
 * from one fully specified default font, so a kind 0 element is usable without further setup.
 */
#include "reports/Prefs/KVReportElement.h"

#include "Common/Graphics/KVColor.h"
#include "reports/Framework/KVReportText.h"

namespace {

KVFontSpec DefaultFont() {
    KVFontSpec font;
    font.SetName(KVFontSpec::GetDefaultFontName());
    font.SetSize(12);
    font.SetStyle(0);
    font.SetTextColor(KVColor::Black);
    font.SetBackgroundColor(KVColor::White);
    font.SetCustomStyle(0);
    font.SetAdornmentStyle(0);
    font.SetTagNumber(0);
    return font;
}

}  // namespace

KVReportElement::KVReportElement() : mFont(DefaultFont()) {}

KVReportElement::KVReportElement(int kind, const KVParagraphDesc& paragraph, const KVFontSpec& font)
    : mKind(kind), mFont(DefaultFont()) {
    if (kind == 0) return;
    mParagraph = paragraph;
    mFont = font;
    // Applied after the copy, so a font passed in with a coloured background still ends up white.
    if (!(mFont.GetBackgroundColor() == KVColor::White)) mFont.SetBackgroundColor(KVColor::White);
}

void KVReportElement::SetFontSpec(const KVFontSpec& font) {
    if (!(font == mFont)) mFont = font;
}

void KVReportElement::MergeParagraphDesc(const KVParagraphDesc& desc) {
    // Fields not valid in the description keep the element's current values, so partial
    // descriptions can be layered one after another.
    KVReportText::MergeValidFields(mParagraph, desc);
}

bool KVReportElement::operator==(const KVReportElement& other) const {
    return mKind == other.mKind && mParagraph.Matches(other.mParagraph) && mFont == other.mFont;
}
